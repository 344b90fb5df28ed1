#pragma once

// The titles of a vehicle's costing formula: each line that owes or is owed money on the vehicle's sale (factory
// bonuses, commissions, reserve funds) becomes a payable or a receivable title, posted to accounting. A per-bonus
// line writes one title per group of the vehicle module's bonus records.

#include <QString>

#include <vector>

class TExecucaoIntegracao;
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
    TTitulosFormula(TExecucaoIntegracao& execucao, TVeiculoCompartilhado& veiculos)
        : m_execucao(execucao), m_veiculos(veiculos)
    {}

    /// The formula titles of the run's billed vehicle note.
    void GeraTitulosFormulaVeiculo();
    /// The formula titles of a direct sale on a vehicle proposal, under a new financial operation of `usuario`.
    void PegaInformacaoFormulaVD(int proposta, int usuario);

private:
    TExecucaoIntegracao& m_execucao;
    TVeiculoCompartilhado& m_veiculos;
};
