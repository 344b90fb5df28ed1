#pragma once

// A customer's credit for a sale on terms. The queries gather figures; one pure decision turns them into the code that
// billing acts on. A customer of a group is judged with the whole group when the dealership bills groups against one
// limit. Titles that come from vehicle sales never count. The checks only read.

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class TdmConexaoServer;

/// The answers of the credit checks. They carry no texts: each caller words its own refusal.
namespace CodigoCredito {
inline constexpr int SemRestricao = 0;
/// `SITUACAO_CREDITO` "0" and "1" with a sale on terms.
inline constexpr int Situacao0 = 1;
inline constexpr int Situacao1 = 2;
inline constexpr int LimiteExcedido = 3;
inline constexpr int TitulosVencidos = 4;
inline constexpr int ChequesDevolvidos = 8;
/// A workshop customer who has not come in for longer than the dealership allows.
inline constexpr int SemMovimento = 9;
/// `BLOQUEIO_CREDITO` "2" to "5" give 10 to 13.
inline constexpr int Bloqueio2 = 10;
/// The exposure on terms is above the limit.
inline constexpr int ExposicaoAcimaDoLimite = 14;
} // namespace CodigoCredito

/// What the credit checks read of a customer.
namespace LeiturasCredito {
/// The customer's group, 0 when it has none.
int GrupoDoCliente(const TdmConexaoServer& conexao, int cliente);

/// The credit standing of the customer, or of its group when `grupo` is above 0.
struct TRegistroCredito
{
    QString situacao;
    QString bloqueio;
    double limite = 0;
};
TRegistroCredito LeRegistroCredito(const TdmConexaoServer& conexao, int cliente, int grupo);
} // namespace LeiturasCredito

/// What the rule-based check weighs.
struct TFigurasCredito
{
    /// 1 to 4: what kind of check the caller asks for.
    int status = 1;
    QString bloqueio;
    QString situacao;
    double limite = 0;
    /// The sale has a payment on terms.
    bool vendaAPrazo = false;
    /// One per instalment month, in order; outside monthly mode the one whole figure.
    std::vector<double> exposicoes;
    /// -1 when overdue days block nothing.
    int limiteDias = -1;
    /// Days since the oldest overdue title fell due; none without overdue titles.
    std::optional<int> maiorAtraso;
    bool chequeDevolvido = false;
    /// Whether the customer is barred for coming in too seldom.
    bool semMovimento = false;
};

/// Amounts are compared to the cent, so that sums of cents never exceed a limit that they reach.
bool AcimaDoLimite(double valor, double limite);

/// Later findings overrule earlier ones: block, situation, limit, overdue days, returned cheques (unless overdue),
/// missing movement. A block "0", or none, lets only the missing movement count.
int DecideCredito(const TFigurasCredito& figuras);

/// Whether a workshop customer has gone longer without movement than the dealership allows its kind of person
/// ("F", "J"). A limit of 0 allows any time; a customer never seen counts as gone too long.
bool SemMovimentoRecente(const QString& fisJur, std::optional<int> diasSemMovimento, int limitePF, int limitePJ);

/// The instalments of a sale, a line each: days, "||", value. Only the days count. Throws on a line that is not so.
std::vector<int> DiasDasParcelas(const QString& parcelas);

struct TVendaCredito
{
    int Empresa = 0;
    int Revenda = 0;
    /// The attendance.
    int Contato = 0;
    /// With `Contato`, the sale's payment lines.
    int Contador = 0;
    /// Below 1 for a sale without a work order.
    int Nro_OS = 0;
    int Cliente = 0;
    int Status = 1;
    QString Tipo_Servico_OS;
    QDateTime DataProcessamento;
    /// See `DiasDasParcelas`.
    QString pParcelas;
};

/// The exposure check's two amounts.
struct TExposicaoCredito
{
    /// Titles still to fall due, sales not yet billed and what partly paid titles still owe.
    double dPfTotPrazo = 0;
    double dPfTotVencido = 0;
};

/// The exposure check's own verdict, before the rule-based check has its say.
struct TFigurasExposicao
{
    int status = 1;
    QString bloqueio;
    double limite = 0;
    double prazo = 0;
};

/// 14 when the block is not "0" and the exposure exceeds the limit.
int DecideExposicao(const TFigurasExposicao& figuras);
/// Whether the rule-based check runs after the exposure check answered `codigo`.
bool ConsultaRegras(int codigo, int status);
/// The rule-based code replaces the exposure's when it finds overdue titles of a status 4 check, or when the exposure
/// found nothing.
int CombinaCodigos(int codigoExposicao, int codigoRegras, int status);

/// Which open sales count against the limit.
struct TNaoFaturados
{
    int pCliente = 0;
    /// Not 0: every customer of the group instead.
    int pGrupo = 0;
    /// The attendance being decided.
    int pcontato = 0;
    /// False leaves `pcontato` out, when it is 1 or more.
    bool pConsideraContatoAtual = true;
};

class TCreditoCliente
{
public:
    explicit TCreditoCliente(TdmConexaoServer& conexao) : m_conexao(conexao) {}

    /// The rule-based check, with the sale's company and dealership settings. Throws when a query fails.
    int VerificaCreditoClienteA(const TVendaCredito& venda) const;
    /// The exposure on terms against the limit, with the current dealership's settings; then the rule-based check,
    /// whose code may replace it. Throws when a query fails.
    int VerificaCreditoClienteB(const TVendaCredito& venda, TExposicaoCredito& exposicao,
                                bool pConsideraContatoAtual) const;
    /// The client's names of the two above.
    int VerificaCreditoCliente(const TVendaCredito& venda) const { return VerificaCreditoClienteA(venda); }
    int VerificaCreditoCliente(const TVendaCredito& venda, TExposicaoCredito& exposicao,
                               bool pConsideraContatoAtual) const
    {
        return VerificaCreditoClienteB(venda, exposicao, pConsideraContatoAtual);
    }
    /// What the customer owes in counter attendances, work orders and valid budgets not yet billed, in every company.
    /// Which of them count, and how far, the current dealership's settings say.
    double BuscaValoresNaoFaturados(const TNaoFaturados& pedido) const;

private:
    TdmConexaoServer& m_conexao;
};

/// The rule-based check on a connection that its caller hands over, as the customer classification runs it.
using TdmIntegracaoZavorGVXGeral = TCreditoCliente;
