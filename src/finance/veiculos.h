#pragma once

// The purchase titles of the dealership's new vehicles as the vehicles move: the financial index of a purchase, the
// due dates that follow a sale (calendar or business days, or the instalments of a commercialization policy, which
// replace the policy's title), and the due date of a used vehicle's bank guarantee.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Parameters;
class TExecucaoIntegracao;

namespace Financeiro {

/// The rule by which a sold vehicle's purchase title falls due.
struct TRegraVencimentoVeiculo
{
    int dias = 0;
    /// "U" business days, any other calendar days.
    QString tipo;
    int carencia = 0;
};

/// `dias` after the sale, business days counted by `ehDiaUtil` for kind "U", and never before the purchase document
/// date plus the grace days.
QDate VencimentoVeiculo(const TRegraVencimentoVeiculo& regra, QDate venda, QDate documentoCompra,
                        const std::function<bool(QDate)>& ehDiaUtil);

/// The instalments of `total` by the percentages of a condition's rows, each rounded to cents and the last taking
/// what the others left.
std::vector<double> ParcelasPolitica(double total, const std::vector<double>& percentuais);

} // namespace Financeiro

class TTitulosVeiculo
{
public:
    explicit TTitulosVeiculo(TExecucaoIntegracao& execucao) : m_execucao(execucao) {}

    void AtualizaIndiceTitulosVeiculo(int empresa, int revenda, int fatOperacao);
    void AtualizaVencimentoTitulosVeiculo(int empresa, int revenda, int fatOperacao);
    void AtualizaVencimentoGarantiaVeiculo(int empresa, int revenda, int contato);
    /// Sets the run's `condicaoPolitica` to the policy's condition for a vehicle `dias` in stock; false for none.
    bool BuscaCondicaoPoliticaDias(int empresa, int revenda, int politica, int dias);
    /// Replaces the operation's one open title of the policy's origins by the instalments of the run's
    /// `condicaoPolitica`, due from the processing date; the replaced title is archived.
    void TransfereTitulosPoliticaComercializacao(int empresa, int revenda, int operacao, int politica);

private:
    /// Runs an update of the titles; a refusal fails the run.
    void Atualiza(const QString& sql, const Parameters& valores);

    TExecucaoIntegracao& m_execucao;
};
