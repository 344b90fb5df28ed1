#pragma once

// The purchase titles of the dealership's new vehicles as the vehicles move: the financial index of a purchase, the
// due dates that follow a sale (calendar or business days, or the instalments of a commercialization policy, which
// replace the policy's title), and the due date of a used vehicle's bank guarantee.

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Database;
class Parameters;
class TArmazemTitulos;
class TErroExecucao;
class TLinha;
class TParametrosRevenda;
struct TContadoresCondicao;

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

/// Reads the loaded notes, the processing date and the dealership's parameters; changes the titles, the policy's
/// condition among the counters, and the error.
class TTitulosVeiculo
{
public:
    TTitulosVeiculo(Database& banco, const std::vector<TLinha>& notas, QDate dataAtual, TParametrosRevenda& parametros,
                    TContadoresCondicao& contadores, TArmazemTitulos& titulos, TErroExecucao& erro)
        : m_banco(banco),
          m_notas(notas),
          m_dataAtual(dataAtual),
          m_parametros(parametros),
          m_contadores(contadores),
          m_titulos(titulos),
          m_erro(erro)
    {}

    void AtualizaIndiceTitulosVeiculo(int empresa, int revenda, int fatOperacao);
    void AtualizaVencimentoTitulosVeiculo(int empresa, int revenda, int fatOperacao);
    void AtualizaVencimentoGarantiaVeiculo(int empresa, int revenda, int contato);
    /// Sets the counters' `condicaoPolitica` to the policy's condition for a vehicle `dias` in stock; false for none.
    bool BuscaCondicaoPoliticaDias(int empresa, int revenda, int politica, int dias);
    /// Replaces the operation's one open title of the policy's origins by the instalments of the counters'
    /// `condicaoPolitica`, due from the processing date; the replaced title is archived.
    void TransfereTitulosPoliticaComercializacao(int empresa, int revenda, int operacao, int politica);

private:
    /// Runs an update of the titles; a refusal fails the run.
    void Atualiza(const QString& sql, const Parameters& valores);

    Database& m_banco;
    const std::vector<TLinha>& m_notas;
    const QDate m_dataAtual;
    TParametrosRevenda& m_parametros;
    TContadoresCondicao& m_contadores;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
};
