#pragma once

// What the item-tax and write-back stages of the consolidation both read of a run, and the item rules they share.

#include "services/general/nota_entrada/consolidacao.h"

class Dataset;
struct TAplicacao;
namespace Impostos {
class TTributos;
}

struct TEtapaItens
{
    TEtapaItens(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);

    /// The IPI enters the ICMS base: the note adds it and the item has no anticipated ICMS.
    bool IPINaBase(const RItemLista& it) const { return n.SOMA_IPI_BASE_ICMS && it.Calcula_icms_antecipado != "S"; }
    /// The value the PIS/COFINS are taken on: the net value (the gross one on a gross-ST note of the "RENA" brand)
    /// less the relief the note discounts and, where the transaction type says so, the item's ICMS (`icms`, in
    /// currency), deferred ICMS, FCP and Simples credit. Never below 0.
    double BasePisCofins(const RItemLista& it, double icms) const;

    TEstadoNotaEntrada& e;
    TOpcoesNotaEntrada& o;
    const TParametrosNotaEntrada& n;
    TSomasNotaEntrada& s;
    TRecursosNotaEntrada& r;
    Dataset& nota;
    const Impostos::TTributos& tributos;
    Database& banco;
    const TAplicacao& aplicacao;
    const bool importada;
    const bool somenteXml;
    const bool desoneradoNaNota;
    const bool brutoRena;
};
