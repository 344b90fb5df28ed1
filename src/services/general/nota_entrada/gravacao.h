#pragma once

// The write-back stage of the consolidation, one class over the run whose steps lie in three files: the header and
// the retained ICMS to refund (gravacao.cpp), the item rows (gravacao_itens.cpp), and the checks, the remaining
// differences and the header's re-total (gravacao_totais.cpp).

#include "platform/data/dataset.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/nota_entrada/etapa_itens.h"

#include <cmath>

namespace NotaEntrada {

/// A value that is not a number counts 0.
inline double Numero(double valor)
{
    return std::isfinite(valor) ? valor : 0;
}

/// The remaining differences of the note, in the order the item rows take them.
struct TDiferenca
{
    const char* coluna;
    double valor = 0;
    /// How the row qualifies: 0 always, 1 the column is not 0, 2 the column is above 0.
    int qualifica = 0;
    /// What the row's average cost does: 0 unchanged, +1 adds the difference, -1 subtracts it.
    int custo = 0;
    /// The cost moves only on a note that is not imported.
    bool custoSoNacional = false;
};

class TGravacao : TEtapaItens
{
public:
    TGravacao(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos);

    bool Grava();

private:
    /// The record of the current item row; null when it has none.
    RItemLista* Registro();

    void Poe(Dataset& d, const char* coluna, const Value& valor) { d[coluna].Set(valor); }
    double Le(Dataset& d, const char* coluna) const { return d[coluna].AsFloat(); }

    bool GravaICMSOperProp() const { return s.GravaICMSOperProp; }

    // Steps 1 and 2 (gravacao.cpp).
    void GravaCapa();
    void ICMSRetidoARessarcir();

    // Step 3, each item row in turn (gravacao_itens.cpp).
    void GravaItens();
    void ColunasICMS(RItemLista& it);
    void ColunasFreteEOutras(const RItemLista& it);
    void FCPARecolher(const RItemLista& it);
    void ReformaTributaria(const RItemLista& it);
    void ReescrevePisCofins(RItemLista& it);
    void Conferencia();
    void EncargosImportacao(const RItemLista& it);
    void ValoresInformadosMantidos(const RItemLista& it);
    void CreditoSimples(const RItemLista& it);
    void PisCofinsAdicao(RItemLista& it);
    /// The item's average cost in cents, with and without the retained amounts.
    void CustoMedio(RItemLista& it);
    void ColunasFinais(const RItemLista& it);
    /// In record mode: the retained ICMS the row carries, or else what the stock holds per unit of the item.
    void RetidoUnitario();

    // Steps 4 to 10 (gravacao_totais.cpp).
    bool ConfereCustoMedio();
    /// Step 6's import-declaration check: the PIS/COFINS informed per addition against the calculated ones. False
    /// when refused; `conferidos` when accepted.
    bool ConfereImportacao(bool& conferidos);
    void AplicaDiferencas(bool pisCofinsConferidos);
    double SomaItens(const char* coluna);
    void Totaliza();
    void DiferencialICMS();

    Dataset& itens;
    bool m_creditoSimples = false;
    double m_retencaoPis = 0;
    double m_retencaoCofins = 0;
    /// The addition of the import declaration that the last item found.
    int m_adicao = 0;
    /// In cents; 0 while no item's cost is negative.
    double m_primeiroCustoNegativo = 0;
    struct
    {
        double despesas = 0, afrmm = 0, servico = 0, suframa = 0, importacao = 0, baseIPI = 0;
        double creditoSimples = 0, menosBaseICMS = 0, menosICMS = 0;
    } m_somas;
};

} // namespace NotaEntrada
