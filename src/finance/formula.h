#pragma once

// The titles of a vehicle's costing formula: each line that owes or is owed money on the vehicle's sale (factory
// bonuses, commissions, reserve funds) becomes a payable or a receivable title, posted to accounting. A per-bonus
// line writes one title per group of the vehicle module's bonus records.

#include "finance/execucao.h"

#include <QString>

#include <vector>

class TVeiculoCompartilhado;

namespace Financeiro {

struct TGrupoBonus
{
    double valor = 0;
    /// The factory communications of the group, separated by ", ".
    QString comunicados;
};

/// The titles of a bonus answer: consecutive records of one key make one group; a record without a key is a group
/// of its own. A group closed by the next key is written whatever its sum; the last one only when it is not 0.
std::vector<TGrupoBonus> GruposBonus(const QString& resposta);

} // namespace Financeiro

class TTitulosFormula
{
public:
    /// The instalment numbers and the invoice of the titles written are kept in `contadores`.
    TTitulosFormula(const TNotasEmEscrita& nota, Database& banco, TContadoresCondicao& contadores,
                    TArmazemTitulos& titulos, TErroExecucao& erro, TVeiculoCompartilhado& veiculos)
        : m_nota(nota), m_banco(banco), m_contadores(contadores), m_titulos(titulos), m_erro(erro), m_veiculos(veiculos)
    {}

    /// The formula titles of the run's billed vehicle note.
    void GeraTitulosFormulaVeiculo();
    /// The formula titles of a direct sale on a vehicle proposal, under a new financial operation of `usuario`.
    void PegaInformacaoFormulaVD(int proposta, int usuario);

private:
    /// Hands each formula row, or each bonus group of a per-bonus row, to the writer of its kind.
    void EscreveLinhas(const std::vector<TLinha>& linhas, bool vendaDireta, int fatOperacao);

    const TNotasEmEscrita m_nota;
    Database& m_banco;
    TContadoresCondicao& m_contadores;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
    TVeiculoCompartilhado& m_veiculos;
};
