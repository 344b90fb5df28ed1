#include "services/general/pagamento_online.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "services/general/menus_web.h"
#include "utils/json/json.h"

namespace {

/// Which payment conditions of the contact: the counter's, or those of the work order.
struct TCondicoes
{
    QString tabela;
    QString filtro;
    Parameters parametros;
};

/// Nothing for a kind that is neither a counter sale nor a work order. Without `nroOS`, the contact's order.
std::optional<TCondicoes> Condicoes(int empresa, int revenda, int contato, const QString& tipoAtendimento,
                                    std::optional<int> nroOS, const std::optional<QString>& tipoServicoOS)
{
    const QChar tipo = tipoAtendimento.isEmpty() ? QChar() : tipoAtendimento.at(0);
    if (tipo == u'B')
        return TCondicoes{.tabela = "OFI_FORMA_PAGAMENTO",
                          .filtro = " FP.EMPRESA = ? and FP.REVENDA = ? and FP.CONTATO = ? and FP.ORIGEM = 'P'",
                          .parametros = {empresa, revenda, contato}};
    if (tipo != u'O')
        return std::nullopt;
    TCondicoes c{.tabela = "OFI_FORMA_PAGAMENTO_OS",
                 .filtro = " FP.EMPRESA = ? and FP.REVENDA = ? and FP.ORIGEM = 'G'"};
    std::vector<Value> valores{empresa, revenda};
    if (nroOS) {
        c.filtro += " and FP.NRO_OS = ?";
        valores.push_back(*nroOS);
    } else {
        c.filtro += " and FP.NRO_OS in (select NRO_OS from OFI_ORDEM_SERVICO where EMPRESA = ? and REVENDA = ?"
                    " and CONTATO = ?)";
        valores.insert(valores.end(), {empresa, revenda, contato});
    }
    if (tipoServicoOS) {
        c.filtro += " and FP.TIPO_SERVICO_OS = ?";
        valores.push_back(*tipoServicoOS);
    }
    c.parametros = Parameters(std::move(valores));
    return c;
}

/// The card-terminal predicate of a row `FP`: its three values come first among the statement's parameters.
constexpr auto EhCondicaoVelpar =
    "((? = 'S' and FP.CONDICAO in (?, ?)) or exists (select 1 from FIN_REF_PAGTO_CARTAO R"
    " where R.EMPRESA = FP.EMPRESA and R.REVENDA = FP.REVENDA and R.CONDICAO = FP.CONDICAO))";

struct TTerminal
{
    QString usa;
    int credito = -1;
    int debito = -1;
};

TTerminal Terminal(TdmConexao& conexao, int empresa, int revenda)
{
    Cursor r =
        conexao.Consulta("select coalesce(USA_VELPAR, 'N'), coalesce(CONDICAO_PAGCRE_VELPAR, -1),"
                         " coalesce(CONDICAO_PAGDEB_VELPAR, -1) from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                         {empresa, revenda});
    if (!r.Next())
        return {};
    return {.usa = r[0].AsString().trimmed(), .credito = r[1].AsInteger(), .debito = r[2].AsInteger()};
}

/// The terminal's values, then the conditions' own.
Parameters Juntos(const std::vector<Value>& antes, const TCondicoes& c)
{
    std::vector<Value> todos = antes;
    for (const Value& valor : c.parametros.Positional())
        todos.push_back(valor);
    return Parameters(std::move(todos));
}

/// A browser already open takes the page over from the one started, which then ends at once.
constexpr qint64 entregaDaPagina = 3000;

/// While the browser runs, and until the user ends the wait when it handed the page over.
void EsperaPagina(const std::function<bool()>& aberto)
{
    const QDateTime inicio = Clock::Now();
    std::optional<qint64> fim;
    Prompts::Current().Wait(
        {.kind = MessageKind::Information,
         .text = "Aguardando o pagamento na página do navegador. Clique em OK ao concluir.",
         .buttons = {Button::Ok}},
        [&] {
            if (!fim && !aberto())
                fim = inicio.msecsTo(Clock::Now());
            return fim && *fim >= entregaDaPagina;
        },
        std::chrono::milliseconds(300));
}

} // namespace

QString TPagamentoOnline::DadosPagamento(const TPedidoPagamentoOnline& p) const
{
    int departamento = 0;
    if (p.contato > 0) {
        const Value valor = m_conexao.Escalar(
            "select coalesce(DEPARTAMENTO, 0) from CAC_CONTATO where EMPRESA = ? and REVENDA = ? and CONTATO = ?",
            {p.empresa, p.revenda, p.contato});
        departamento = valor.IsNull() ? -1 : valor.AsInteger();
    }
    const QString tipo = p.TipoAtendimento.trimmed();
    const IJsonNode dados = TJsonNameTable({{"Empresa", p.empresa},
                                            {"Revenda", p.revenda},
                                            {"Contato", p.contato},
                                            {"Cliente", p.cliente},
                                            {"TipoAtendimento", tipo.isEmpty() ? QString(QChar()) : tipo.left(1)},
                                            {"TipoServicoOS", p.TipoServicoOS},
                                            {"SolicitacoesOs", p.sPfSolicitacoesOs},
                                            {"Tipo", "Q"},
                                            {"Subtipo", "Q"},
                                            {"Valor", p.valorCond},
                                            {"Departamento", departamento},
                                            {"Usuario", m_conexao.Contexto().Usuario},
                                            {"ValorTotal", p.valorTotal}},
                                           JsonOrder::Insertion);
    return dados.AsJSon();
}

bool TPagamentoOnline::PagamentOnline(const TPedidoPagamentoOnline& p)
{
    if (p.valorCond < 0) {
        Prompts::Current().Show(
            {.kind = MessageKind::Warning, .text = "Valor inválido! Verifique os valores da condição do tipo Q."});
        return false;
    }
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString token = TokenExternalLogin(p.empresa, p.revenda, aplicacao.DadosUsuario, "meios-de-pagamento",
                                             JsonParse(DadosPagamento(p).toUtf8()));
    const QString endereco = aplicacao.DadosRevenda.URLZavorGVX + "/#/externallogin?token=" + token;
    // The pointer stays as it is: a service leaves it to the windows, and the waiting prompt tells the user.
    // A browser that does not start leaves nothing to wait for: what the database holds is the answer.
    if (EnderecoWeb(endereco))
        if (const std::function<bool()> aberto = Launcher::Current().Follow(PaginaNoNavegador(aplicacao, endereco)))
            EsperaPagina(aberto);
    if (p.pFrenteCaixa)
        return CondicoesVelparPagamentoCompleto(p.empresa, p.revenda, p.contato, p.TipoAtendimento, p.TipoServicoOS);
    return m_conexao.ExecutaSQLInteger("select STATUS from FAT_PAGTO_QRZAVOR_ITEM where EMPRESA = ? and REVENDA = ?"
                                       " and CONTATO = ? and STATUS in (3, 5)",
                                       {p.empresa, p.revenda, p.contato})
           > 0;
}

bool TPagamentoOnline::ConfiguracaoMicrosoftOAuth2()
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString endereco = aplicacao.DadosRevenda.URLZavorGVX + "/#/externallogin?token="
                             + TokenExternalLogin(aplicacao.Empresa, aplicacao.Revenda, aplicacao.DadosUsuario,
                                                  "mnt-email-microsoft-oauth2", IJsonNode(TJsonType::stNull));
    return EnderecoWeb(endereco) && Launcher::Current().Start(PaginaNoNavegador(aplicacao, endereco));
}

double TPagamentoOnline::ValorCondicoesNaoSaoCondicoesVelpar(int pEmpresa, int pRevenda, int pContato,
                                                             const QString& pTipoAtendimento,
                                                             const QString& pTiposervicoOS) const
{
    Q_UNUSED(pTiposervicoOS);
    const std::optional<TCondicoes> c =
        Condicoes(pEmpresa, pRevenda, pContato, pTipoAtendimento, std::nullopt, std::nullopt);
    if (!c)
        return 0;
    // The terminal's two conditions are left out even where the terminal is not in use.
    const TTerminal t = Terminal(m_conexao, pEmpresa, pRevenda);
    const double soma =
        m_conexao
            .Escalar("select sum(FP.VALOR) from " + c->tabela
                         + " FP where FP.CONDICAO not in (?, ?) and not exists (select 1 from FIN_REF_PAGTO_CARTAO R"
                           " where R.EMPRESA = FP.EMPRESA and R.REVENDA = FP.REVENDA and R.CONDICAO = FP.CONDICAO)"
                           " and"
                         + c->filtro,
                     Juntos({t.credito, t.debito}, *c))
            .AsFloat();
    return soma > 0 ? soma : 0;
}

double TPagamentoOnline::ValorCondicoesVelpar(int pEmpresa, int pRevenda, int pContato, double pValTorTotal,
                                              const QString& pTipoAtendimento, int pNroOS,
                                              const QString& pTipoServicoOS) const
{
    const std::optional<TCondicoes> c =
        Condicoes(pEmpresa, pRevenda, pContato, pTipoAtendimento, pNroOS, pTipoServicoOS);
    if (!c)
        return pValTorTotal;
    const TTerminal t = Terminal(m_conexao, pEmpresa, pRevenda);
    // Each row is a payment of its own: two equal card payments both count.
    Cursor linhas =
        m_conexao.Consulta("select FP.VALOR from " + c->tabela + " FP where " + EhCondicaoVelpar + " and" + c->filtro,
                           Juntos({t.usa, t.credito, t.debito}, *c));
    bool alguma = false;
    double soma = 0;
    while (linhas.Next()) {
        alguma = true;
        soma += linhas[0].AsFloat();
    }
    return alguma ? soma : pValTorTotal;
}

bool TPagamentoOnline::CondicoesVelparPagamentoCompleto(int pEmpresa, int pRevenda, int pContato,
                                                        const QString& pTipoAtendimento,
                                                        const QString& pTipoServicoOS) const
{
    const std::optional<TCondicoes> c =
        Condicoes(pEmpresa, pRevenda, pContato, pTipoAtendimento, std::nullopt, pTipoServicoOS);
    if (!c)
        return false;
    const bool balcao = c->tabela == u"OFI_FORMA_PAGAMENTO";
    const QString ligacao =
        balcao
            ? " left join FAT_MEIOSPAGAMENTO_TITULO MP on MP.EMP_FORMPAG = FP.EMPRESA and MP.REV_FORMPAG = FP.REVENDA"
              " and MP.CONTATO_FORMPAG = FP.CONTATO and MP.CONTADOR_FORMPAG = FP.CONTADOR"
              " and MP.CONDICAO_FORMPAG = FP.CONDICAO and MP.NRO_DIAS_FORMPAG = FP.NRO_DIAS"
            : " left join FAT_MEIOSPAGAMENTO_TITULO MP on MP.EMP_FORMPAG_OS = FP.EMPRESA"
              " and MP.REV_FORMPAG_OS = FP.REVENDA and MP.NRO_OS = FP.NRO_OS"
              " and MP.TIPO_SERVICO_OS = FP.TIPO_SERVICO_OS and MP.CONDICAO_FORMPAG_OS = FP.CONDICAO"
              " and MP.ORIGEM_OS = FP.ORIGEM and MP.NRO_DIAS_FORMPAG_OS = FP.NRO_DIAS";
    try {
        const TTerminal t = Terminal(m_conexao, pEmpresa, pRevenda);
        Cursor pendentes = m_conexao.Consulta(
            "select distinct FP.CONDICAO, FP.NRO_DIAS from " + c->tabela + " FP" + ligacao
                + " left join FAT_PAGTO_QRZAVOR_ITEM QR on QR.EMPRESA = MP.EMP_QRZAVOR and QR.REVENDA = MP.REV_QRZAVOR"
                  " and QR.CONTATO = MP.CONTATO_QRZAVOR and QR.SEQUENCIA = MP.SEQUENCIA_QRZAVOR where "
                + EhCondicaoVelpar + " and coalesce(QR.STATUS, 0) not in (3, 5) and" + c->filtro,
            Juntos({t.usa, t.credito, t.debito}, *c));
        return !pendentes.Next();
    } catch (const Error&) {
        return false;
    }
}

bool TPagamentoOnline::CondicaoReferenciaPagtoCartao(int pEmpresa, int pRevenda, int pCondicao) const
{
    return m_conexao.ExecutaSQLInteger(
               "select CONDICAO from FIN_REF_PAGTO_CARTAO where EMPRESA = ? and REVENDA = ? and CONDICAO = ?",
               {pEmpresa, pRevenda, pCondicao})
           != -1;
}
