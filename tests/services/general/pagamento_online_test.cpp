// The online payment page and the split of a contact's payment conditions by the card terminal.

#include "services/general/pagamento_online.h"
#include "services/support/test_services.h"
#include "support/seams.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// A browser whose page is paid while it is open, that runs for some seconds of the clock, or that cannot start.
class PaginaDePagamento : public Launcher
{
public:
    explicit PaginaDePagamento(FixedClock& relogio) : m_relogio(relogio) {}

    std::function<void()> enquantoAberta;
    QList<Command> iniciados;
    int segundosAberta = 10;
    bool inicia = true;
    /// How often the wait asked whether the browser still runs.
    int perguntas = 0;

    bool Start(const Command& command) override
    {
        iniciados << command;
        return true;
    }
    bool Run(const Command& command, std::chrono::milliseconds) override { return Start(command); }
    std::function<bool()> Follow(const Command& command) override
    {
        iniciados << command;
        if (!inicia)
            return {};
        if (enquantoAberta)
            enquantoAberta();
        return [this] {
            ++perguntas;
            m_relogio.now = m_relogio.now.addSecs(1);
            return segundosAberta-- > 0;
        };
    }
    bool Open(const QUrl&) override { return false; }

private:
    FixedClock& m_relogio;
    Override m_override{*this};
};

struct PagamentoOnline : Test, TestServices
{
    PagamentoOnline()
    {
        LogIn();
        aplicacao.DadosRevenda.URLZavorGVX = "https://gvx/ZavorGVXPrincipal";
        aplicacao.Usuario = 7;
        db.Run(R"(
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE, DEPARTAMENTO) values (1, 1, 55, 900, 3);
            update GER_REVENDA set USA_VELPAR = 'S', CONDICAO_PAGCRE_VELPAR = 11, CONDICAO_PAGDEB_VELPAR = 12
                where EMPRESA = 1 and REVENDA = 1;
            insert into FIN_REF_PAGTO_CARTAO (EMPRESA, REVENDA, CONDICAO) values (1, 1, 13);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, ORIGEM, CONDICAO, NRO_DIAS, VALOR)
                values (1, 1, 55, 1, 'P', 11, 0, 100);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, ORIGEM, CONDICAO, NRO_DIAS, VALOR)
                values (1, 1, 55, 2, 'P', 13, 30, 50);
            insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, ORIGEM, CONDICAO, NRO_DIAS, VALOR)
                values (1, 1, 55, 3, 'P', 20, 0, 25.5);
            insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO) values (1, 1, 4001, 56);
            insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, ORIGEM, CONDICAO, NRO_DIAS,
                    VALOR)
                values (1, 1, 4001, 'E', 'G', 12, 0, 80);
            insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, ORIGEM, CONDICAO, NRO_DIAS,
                    VALOR)
                values (1, 1, 4001, 'G', 'G', 20, 0, 40);
        )");
    }

    TPedidoPagamentoOnline Pedido() const
    {
        return {.empresa = 1,
                .revenda = 1,
                .contato = 55,
                .cliente = 900,
                .TipoAtendimento = "B",
                .valorTotal = 175.5,
                .valorCond = 150};
    }

    /// The payment of the counter's condition with that number of days, in that status.
    void Paga(int contador, int condicao, int dias, int status)
    {
        db->Execute("insert into FAT_PAGTO_QRZAVOR_ITEM (EMPRESA, REVENDA, CONTATO, SEQUENCIA, STATUS, VALOR)"
                    " values (1, 1, 55, ?, ?, 0)",
                    {contador, status});
        db->Execute("insert into FAT_MEIOSPAGAMENTO_TITULO (EMP_FORMPAG, REV_FORMPAG, CONTATO_FORMPAG,"
                    " CONTADOR_FORMPAG, CONDICAO_FORMPAG, NRO_DIAS_FORMPAG, EMP_QRZAVOR, REV_QRZAVOR,"
                    " CONTATO_QRZAVOR, SEQUENCIA_QRZAVOR) values (1, 1, 55, ?, ?, ?, 1, 1, 55, ?)",
                    {contador, condicao, dias, contador});
    }

    FixedClock relogio{QDateTime(QDate(2026, 1, 5), QTime(10, 0))};
    PaginaDePagamento navegador{relogio};
    ScriptedPrompts avisos;
    TPagamentoOnline& pagamento = geral.PagamentoOnline();
};

TEST_F(PagamentoOnline, ThePageGetsThePaymentRequestInTheFrontEndsOrder)
{
    EXPECT_EQ(pagamento.DadosPagamento(Pedido()),
              R"({"Empresa":1,"Revenda":1,"Contato":55,"Cliente":900,"TipoAtendimento":"B","TipoServicoOS":"",)"
              R"("SolicitacoesOs":"","Tipo":"Q","Subtipo":"Q","Valor":150,"Departamento":3,"Usuario":7,)"
              R"("ValorTotal":175.5})");
    TPedidoPagamentoOnline semContato = Pedido();
    semContato.contato = 0;
    semContato.TipoAtendimento = "  ";
    const IJsonNode dados = JsonParse(pagamento.DadosPagamento(semContato).toUtf8());
    EXPECT_EQ(dados.GetI("Departamento"), 0);
    EXPECT_EQ(dados.GetS("TipoAtendimento"), QString(QChar()));
    semContato.contato = 99;
    EXPECT_EQ(JsonParse(pagamento.DadosPagamento(semContato).toUtf8()).GetI("Departamento"), -1);
}

TEST_F(PagamentoOnline, ThePaymentIsReadFromTheDatabaseOnceTheBrowserIsClosed)
{
    aplicacao.Instalacao.NavegadorPadrao = "chromium";
    EXPECT_FALSE(pagamento.PagamentOnline(Pedido()));
    ASSERT_EQ(navegador.iniciados.size(), 1);
    const Command& pagina = navegador.iniciados[0];
    EXPECT_EQ(pagina.program, "chromium");
    ASSERT_EQ(pagina.arguments.size(), 1);
    const QString prefixo = "--app=https://gvx/ZavorGVXPrincipal/#/externallogin?token=";
    ASSERT_TRUE(pagina.arguments[0].startsWith(prefixo));
    const IJsonNode login = JsonParse(QByteArray::fromBase64(pagina.arguments[0].mid(prefixo.size()).toLatin1()));
    EXPECT_EQ(login.GetS("pathFrontend"), "meios-de-pagamento");
    EXPECT_EQ(login.GetD("data.Valor"), 150);
    // The wait lasted while the browser ran, and ended by itself when it closed.
    EXPECT_EQ(navegador.perguntas, 11);
    EXPECT_THAT(avisos.TakeTexts(),
                ElementsAre("Aguardando o pagamento na página do navegador. Clique em OK ao concluir."));

    navegador.segundosAberta = 10;
    navegador.enquantoAberta = [this] { Paga(1, 11, 0, 5); };
    EXPECT_TRUE(pagamento.PagamentOnline(Pedido()));
}

TEST_F(PagamentoOnline, ABrowserThatHandsThePageOverLeavesTheWaitToTheUser)
{
    // With no browser set, the desktop's default one, which ends at once when another window takes the page.
    navegador.segundosAberta = 0;
    navegador.enquantoAberta = [this] { Paga(1, 11, 0, 5); };
    avisos.answers = {Button::Ok};
    EXPECT_TRUE(pagamento.PagamentOnline(Pedido()));
    ASSERT_EQ(navegador.iniciados.size(), 1);
    EXPECT_EQ(navegador.iniciados[0].program, "xdg-open");
    EXPECT_TRUE(
        navegador.iniciados[0].arguments.value(0).startsWith("https://gvx/ZavorGVXPrincipal/#/externallogin?token="));
    EXPECT_TRUE(avisos.answers.isEmpty());

    // The user may also end the wait while the browser still runs.
    navegador.segundosAberta = 1000;
    avisos.answers = {Button::Ok};
    EXPECT_TRUE(pagamento.PagamentOnline(Pedido()));
    EXPECT_TRUE(avisos.answers.isEmpty());
}

TEST_F(PagamentoOnline, ABrowserThatCannotStartLeavesTheAnswerToTheDatabase)
{
    navegador.inicia = false;
    EXPECT_FALSE(pagamento.PagamentOnline(Pedido()));
    Paga(1, 11, 0, 3);
    EXPECT_TRUE(pagamento.PagamentOnline(Pedido()));
    EXPECT_EQ(navegador.iniciados.size(), 2);
    EXPECT_TRUE(avisos.TakeTexts().isEmpty());
}

TEST_F(PagamentoOnline, ANegativeValueOpensNothing)
{
    TPedidoPagamentoOnline pedido = Pedido();
    pedido.valorCond = -1;
    EXPECT_FALSE(pagamento.PagamentOnline(pedido));
    EXPECT_THAT(avisos.TakeTexts(), ElementsAre("Valor inválido! Verifique os valores da condição do tipo Q."));
    EXPECT_TRUE(navegador.iniciados.isEmpty());
}

TEST_F(PagamentoOnline, AtTheCashierEveryCardConditionMustBePaid)
{
    TPedidoPagamentoOnline pedido = Pedido();
    pedido.pFrenteCaixa = true;
    navegador.enquantoAberta = [this] { Paga(1, 11, 0, 3); };
    EXPECT_FALSE(pagamento.PagamentOnline(pedido));
    EXPECT_EQ(navegador.perguntas, 11);
    Paga(2, 13, 30, 4);
    EXPECT_FALSE(pagamento.CondicoesVelparPagamentoCompleto(1, 1, 55, "B", ""));
    db.Run("update FAT_PAGTO_QRZAVOR_ITEM set STATUS = 5 where SEQUENCIA = 2");
    EXPECT_TRUE(pagamento.CondicoesVelparPagamentoCompleto(1, 1, 55, "B", ""));
    // Without any card condition, nothing is owed to the terminal.
    EXPECT_TRUE(pagamento.CondicoesVelparPagamentoCompleto(1, 1, 77, "B", ""));
    EXPECT_FALSE(pagamento.CondicoesVelparPagamentoCompleto(1, 1, 55, "X", ""));
    EXPECT_FALSE(pagamento.CondicoesVelparPagamentoCompleto(1, 1, 56, "O", "E"));
    EXPECT_TRUE(pagamento.CondicoesVelparPagamentoCompleto(1, 1, 56, "O", "G"));
}

TEST_F(PagamentoOnline, TheConditionsSplitByTheCardTerminal)
{
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 55, 999, "B", 0, ""), 150);
    EXPECT_EQ(pagamento.ValorCondicoesNaoSaoCondicoesVelpar(1, 1, 55, "B", ""), 25.5);
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 56, 999, "O", 4001, "E"), 80);
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 56, 999, "O", 4001, "G"), 999);
    // The order is the one passed, never the contact's: order 0 has no conditions.
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 56, 999, "O", 0, "E"), 999);
    EXPECT_EQ(pagamento.ValorCondicoesNaoSaoCondicoesVelpar(1, 1, 56, "O", ""), 40);
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 55, 999, "V", 0, ""), 999);
    EXPECT_EQ(pagamento.ValorCondicoesNaoSaoCondicoesVelpar(1, 1, 55, "V", ""), 0);

    // Without the terminal its conditions are no card conditions, but they are still not counted as the others.
    db.Run("update GER_REVENDA set USA_VELPAR = null");
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 55, 999, "B", 0, ""), 50);
    EXPECT_EQ(pagamento.ValorCondicoesNaoSaoCondicoesVelpar(1, 1, 55, "B", ""), 25.5);

    // Two equal card payments, apart from their counter, are two payments; so are two equal ones of an order.
    db.Run(R"(
        insert into OFI_FORMA_PAGAMENTO (EMPRESA, REVENDA, CONTATO, CONTADOR, ORIGEM, CONDICAO, NRO_DIAS, VALOR)
            values (1, 1, 55, 4, 'P', 13, 30, 50);
        insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, ORIGEM, CONDICAO, NRO_DIAS, VALOR)
            values (1, 1, 4001, 'E', 'G', 13, 0, 80);
        insert into OFI_FORMA_PAGAMENTO_OS (EMPRESA, REVENDA, NRO_OS, TIPO_SERVICO_OS, ORIGEM, CONDICAO, NRO_DIAS, VALOR)
            values (1, 1, 4001, 'E', 'G', 13, 0, 80);
    )");
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 55, 999, "B", 0, ""), 100);
    EXPECT_EQ(pagamento.ValorCondicoesVelpar(1, 1, 56, 999, "O", 4001, "E"), 160);

    EXPECT_TRUE(pagamento.CondicaoReferenciaPagtoCartao(1, 1, 13));
    EXPECT_FALSE(pagamento.CondicaoReferenciaPagtoCartao(1, 1, 11));
}

TEST_F(PagamentoOnline, TheOAuthPageOpensWithTheExternalLogin)
{
    EXPECT_TRUE(pagamento.ConfiguracaoMicrosoftOAuth2());
    ASSERT_EQ(navegador.iniciados.size(), 1);
    const QString argumento = navegador.iniciados[0].arguments.value(0);
    const IJsonNode login = JsonParse(QByteArray::fromBase64(argumento.section("token=", 1).toLatin1()));
    EXPECT_EQ(login.GetS("pathFrontend"), "mnt-email-microsoft-oauth2");
    EXPECT_EQ(login.GetO("data").DataType(), TJsonType::stNull);
}

} // namespace
