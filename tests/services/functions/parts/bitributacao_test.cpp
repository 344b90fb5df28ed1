// Parts under two taxations: the back end's client on loopback, exit references and workshop postings.

#include "platform/data/dataset.h"
#include "platform/files.h"
#include "services/functions/parts/pecas.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"
#include "utils/json/json.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>

using namespace testing;

namespace {

TEST(CamposDetalhe, AmountsAreProratedToTheQuantityTaken)
{
    const TCamposDetalhe valores{.ValorICMS_Outros = 10,
                                 .AliqICMS_Outros = 18,
                                 .Outros = -3,
                                 .AliqICMS = 18,
                                 .BaseICMS = 1000.01,
                                 .CustoSemICMSret = 7};
    const std::array<QString, 16> textos = GeraCamposParaTabelaDetalhe(4, 1, valores);
    EXPECT_EQ(textos[0], "2.50");
    EXPECT_EQ(textos[1], "18.00") << "rates are not prorated";
    EXPECT_EQ(textos[3], "0.00") << "a negative amount";
    EXPECT_EQ(textos[6], "18.00");
    EXPECT_EQ(textos[7], "250.00");
    EXPECT_EQ(textos[15], "1.75");
    EXPECT_THROW(GeraCamposParaTabelaDetalhe(0, 1, valores), Error);
}

TEST(RetornoBitributacao, TheAnswerCarriesItsLinesAndPendingNotes)
{
    const TRetornoBitributacao retorno = TRetornoBitributacao::FromJSON(R"({"Codigo":0,"Mensagem":"",
        "ItensNota":[{"Empresa":1,"ItemEstoque":10,"ItemEstoquePublico":"A10","NumeroNotaFiscal":5001,
                      "DataHoraEntradaSaida":"2026-12-01T10:30:00.000","AliquotaIcms":18,"QuantidadeSaldo":2.5}],
        "ItensNotaEntradaReferenciada":[{"NumeroNotaFiscal":100,"OrdemItemNf":2},{"NumeroNotaFiscal":101}],
        "ItensComMovimentacao":"none",
        "PermiteCancelarExcluirNota":true,
        "NotasPendentes":[{"NumeroNotaFiscal":7,"SerieNotaFiscal":"1","TipoNota":"S",
                           "DataEntradaSaida":"2026-12-02T00:00:00.000"}]})");
    EXPECT_EQ(retorno.Codigo, 0);
    EXPECT_TRUE(retorno.PermiteCancelarExcluirNota);
    ASSERT_THAT(retorno.ItensNota, SizeIs(1));
    const TPecPecaDuasTributacoes& linha = retorno.ItensNota[0];
    EXPECT_EQ(linha.ItemEstoquePublico, "A10");
    EXPECT_EQ(linha.NumeroNotaFiscal, 5001);
    EXPECT_EQ(linha.DataHoraEntradaSaida, QDateTime(QDate(2026, 12, 1), QTime(10, 30)));
    EXPECT_DOUBLE_EQ(linha.AliquotaIcms, 18);
    EXPECT_DOUBLE_EQ(linha.QuantidadeSaldo, 2.5);
    ASSERT_THAT(retorno.ItensNotaEntradaReferenciada, SizeIs(2));
    EXPECT_EQ(retorno.ItensNotaEntradaReferenciada[0].OrdemItemNf, 2);
    EXPECT_THAT(retorno.ItensComMovimentacao, IsEmpty());
    ASSERT_THAT(retorno.NotasPendentes, SizeIs(1));
    EXPECT_EQ(retorno.NotasPendentes[0].TipoNota, "S");
    EXPECT_EQ(retorno.NotasPendentes[0].DataEntradaSaida.date(), QDate(2026, 12, 2));

    TNFRequest_bitributacao nota;
    nota.DataEmissaoInicio = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    const IJsonNode enviado = JsonParse(nota.AsJSON());
    EXPECT_TRUE(enviado.GetS("DataEmissaoInicio").startsWith("2026-12-01T00:00:00.000"));
    EXPECT_EQ(enviado.GetS("DataEmissaoFim"), "1899-12-30T00:00:00.000");
}

struct DuasTributacoes : Test, TestServices
{
    HttpServer server;
    ScriptedPrompts prompts;
    TDuasTributacoes& duas = geral.Pecas().DuasTributacoes();

    DuasTributacoes()
    {
        LogIn();
        aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
        aplicacao.Parametros.Bitributacao = true;
        db.Run(R"(
            insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB) values (1, 10, 'A10');
            insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, DATA_HORA_ENTRADA_SAIDA, OPERACAO_ENTRADA_SAIDA,
                QTDE_SALDO, STATUS, NFE_CHAVE_ACESSO, CODTRIBUTACAO_ITEM, CODFISCAL_OPERACAO)
                values (1, 1, 100, '1', 'E01', 1, 10, 2, '2026-11-01 10:00', 'E', 2, 'F', 'CH100', 60, 1102);
            insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, DATA_HORA_ENTRADA_SAIDA, OPERACAO_ENTRADA_SAIDA,
                QTDE_SALDO, STATUS) values (1, 1, 101, '1', 'E01', 1, 10, 1, '2026-12-01 10:00', 'E', 5, 'F');
            insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, DATA_HORA_ENTRADA_SAIDA, OPERACAO_ENTRADA_SAIDA,
                QTDE_SALDO, STATUS) values (1, 1, 99, '1', 'E01', 1, 10, 1, '2026-10-01 10:00', 'E', 0, 'F');
            insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, SUBTIPO_TRANSACAO, UTILIZA_OFICINA) values ('S01', 'N', 'S');
        )");
    }

    double Saldo(int nota)
    {
        return db->Scalar("select QTDE_SALDO from PEC_PECA_DUAS_TRIBUTACOES where NUMERO_NOTA_FISCAL = ?", {nota})
            .AsFloat();
    }
};

TEST_F(DuasTributacoes, ANoteIsRegisteredAndARefusalWarned)
{
    server.GrantToken();
    server.Answer("/Pecas/PecPecaDuasTributacoes/GravaNotaPecPecaDuasTributacoes", R"({"Codigo":0,"Mensagem":"ok"})");
    duas.ChamaGravaNotaPecPecaDuasTributacoes(1, 1, 5001, "1", "S01", 3);
    const ReceivedRequest& pedido = server.requests.last();
    EXPECT_EQ(pedido.method, "POST");
    EXPECT_THAT(pedido.body.toStdString(), AllOf(HasSubstr(R"("TipoAtendimento":"O")"), HasSubstr(R"("Contador":3)"),
                                                 HasSubstr(R"("NumeroNotaFiscal":5001)")));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    server.Answer("/Pecas/PecPecaDuasTributacoes/GravaNotaPecPecaDuasTributacoes",
                  R"({"Codigo":1,"Mensagem":"Nota sem itens"})");
    duas.ChamaGravaNotaPecPecaDuasTributacoes(1, 1, 5001, "1", "XX", 3);
    EXPECT_THAT(server.requests.last().body.toStdString(), HasSubstr(R"("TipoAtendimento":"P")"));
    QStringList avisos = prompts.TakeTexts();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(
        "Ocorreu algum erro na inclusão da tabela da BiTributação!\r\nVeja detalhes no arquivo de log: "));
    EXPECT_TRUE(avisos[0].endsWith(" - \r\nNota sem itens")) << avisos[0].toStdString();

    // An HTTP error without a message is warned with the text at hand.
    server.Answer("/Pecas/PecPecaDuasTributacoes/GravaNotaPecPecaDuasTributacoes", "", 500);
    duas.ChamaGravaNotaPecPecaDuasTributacoes(1, 1, 5001, "1", "S01", 3);
    avisos = prompts.TakeTexts();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].endsWith(" - \r\nCódigo Erro:500O servidor recusou a requisição (HTTP 500).}"))
        << avisos[0].toStdString();
    EXPECT_EQ(QDir(aplicacao.JuntoAoExecutavel("BitributacaoErrors")).entryList(QDir::Files).size(), 1);
}

TEST_F(DuasTributacoes, TheClientAnswersFailuresAsText)
{
    server.GrantToken();
    TBitributacaoMetodos web(conexao);
    server.Answer("/Pecas/PecPecaDuasTributacoes/ReprocessaNotasPendentes", R"([{"Codigo":0,"Mensagem":""}])");
    EXPECT_EQ(web.ReprocessaNotasPendentes("{}"), R"([{"Codigo":0,"Mensagem":""}])");
    EXPECT_EQ(web.ExclusaoNotaEntrada("{}"), "Código Erro:404O servidor recusou a requisição (HTTP 404).}");
    EXPECT_EQ(web.Error().code, "404");

    server.Answer("/Pecas/PecPecaDuasTributacoes/CancelaNotaPecPecaDuasTributacoes", R"("Nota\r\nbloqueada")", 400);
    EXPECT_EQ(web.CancelaNotaPecPecaDuasTributacoes("{}"), "Código Erro:400Nota\r\nbloqueada}");

    server.Answer("/Pecas/PecPecaDuasTributacoes/SelecionaNotaBiTributacoesPendetes",
                  R"({"error":{"code":"B1","message":"Blocked","languages":[{"tag":"pt-br","description":"Antiga"},)"
                  R"({"tag":"en","description":"Blocked"},{"tag":"PT-BR","description":"Nota bloqueada"}]}})",
                  422);
    web.SelecionaNotaBiTributacoesPendetes("{}");
    EXPECT_EQ(web.Error().RetornaMensagemErro(), "Nota bloqueada");
    web.GravaNotaPecPecaDuasTributacoes("{}");
    EXPECT_EQ(web.Error().RetornaMensagemErro(), "O servidor recusou a requisição (HTTP 404).");

    aplicacao.Instalacao.URL_API_ZAVOR = "http://127.0.0.1:1";
    EXPECT_THAT(web.PermiteCancelarExcluirNotaPecPecaDuasTributacoes("{}").toStdString(), StartsWith("Código Erro:"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Informação da BITRIBUTAÇÃO não foi gravada\r\nPossível causa - acesso ao ZAVOR GVX WEB"));
}

TEST_F(DuasTributacoes, TheMovementScreenOpensLoggedInWithItsFilters)
{
    RecordingLauncher launcher;
    aplicacao.DadosRevenda.URLZavorGVX = "https://gvx/ZavorGVXPrincipal";
    aplicacao.DadosUsuario.LoginUsuario = "ana";
    aplicacao.DadosUsuario.sPbSenhaUsuario = "s3nha+/=\"x";
    TBitributacaoMetodos web(conexao);
    EXPECT_EQ(web.ChamaGravaOSOfiPecaDuasTributacoes("{}"), "");

    TFiltrosConsultaMovimentoBiTributacao filtros(1, 1);
    filtros.ItemEstoquePublico = "A10";
    filtros.DataInicial = QDateTime(QDate(2026, 12, 1), QTime(0, 0));
    EXPECT_TRUE(web.AbreTelaExternaConsultaMovimentoBiTributacao(filtros));

    ASSERT_THAT(launcher.commands, SizeIs(1));
    const QStringList argumentos = launcher.commands[0].arguments;
    ASSERT_THAT(argumentos, SizeIs(1)) << "the address is one argument";
    const QStringList partes = argumentos[0].split("?token=");
    EXPECT_EQ(partes[0], "https://gvx/ZavorGVXPrincipal/#/externallogin");
    EXPECT_FALSE(partes[1].contains('\n') || partes[1].contains('\r'));
    const IJsonNode token = JsonParse(QString::fromUtf8(QByteArray::fromBase64(partes[1].toLatin1())));
    EXPECT_EQ(token.GetS("user.login"), "ana");
    EXPECT_EQ(token.GetS("user.senha"), aplicacao.DadosUsuario.sPbSenhaUsuario);
    EXPECT_EQ(token.GetS("pathFrontend"), "consulta-bi-tributacao");
    EXPECT_EQ(token.GetI("empresa"), 1);
    EXPECT_EQ(token.GetS("data.ItemEstoquePublico"), "A10");
    EXPECT_EQ(token.GetI("data.NumeroNotaFiscal"), -1);
    EXPECT_EQ(token.GetS("data.DataFinal"), "1899-12-30T00:00:00.000");
    EXPECT_TRUE(token.GetS("data.DataInicial").startsWith("2026-12-01T00:00:00.000"));
    EXPECT_FALSE(QFile::exists(LogBitributacao(conexao))
                 && ReadFile(LogBitributacao(conexao)).contains(partes[1].toLatin1()));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    launcher.succeeds = false;
    EXPECT_FALSE(web.AbreTelaExternaConsultaMovimentoBiTributacao(filtros));
    launcher.succeeds = true;
    aplicacao.DadosRevenda.URLZavorGVX = "file:///tmp/gvx";
    EXPECT_FALSE(web.AbreTelaExternaConsultaMovimentoBiTributacao(filtros));
    EXPECT_THAT(launcher.commands, SizeIs(2)) << "only a web address reaches the browser";
}

TEST_F(DuasTributacoes, AnExitLineReferencesTheOldestEntry)
{
    const TNFRequest_bitributacao nota{.Empresa = 1,
                                       .Revenda = 1,
                                       .NumeroNotaFiscal = 5001,
                                       .SerieNotaFiscal = "1",
                                       .TipoTransacao = "S01",
                                       .Contador = 3};
    EXPECT_EQ(duas.GravaFatMovimentoItemReferencia(nota, 10, 1, 3, {}, {}), 2) << "cut to the oldest's balance";
    EXPECT_EQ(Saldo(100), 0);
    EXPECT_EQ(duas.GravaFatMovimentoItemReferencia(nota, 10, 1, 1, {}, {}), 1) << "the rest, on the next";
    EXPECT_EQ(Saldo(101), 4);
    EXPECT_EQ(duas.GravaFatMovimentoItemReferencia(nota, 10, 2, 9,
                                                   "select * from PEC_PECA_DUAS_TRIBUTACOES"
                                                   " where NUMERO_NOTA_FISCAL = 101",
                                                   "E"),
              9)
        << "a given entry does not cut, and E only references";
    EXPECT_EQ(Saldo(101), 4);
    EXPECT_THAT(db.Rows("select ORDEM, REF_NUMERO_NOTA_FISCAL, REF_ORDEM, REF_ITEM_NF"
                        " from FAT_MOVIMENTO_ITEM_REFERENCIA order by ORDEM, REF_NUMERO_NOTA_FISCAL"),
                ElementsAre("1|100|2|10", "1|101|1|10", "2|101|1|10"));

    // The same reference twice is refused, and the balance stays.
    EXPECT_THROW(duas.GravaFatMovimentoItemReferencia(nota, 10, 1, 1, {}, {}), Error);
    EXPECT_EQ(Saldo(101), 4);
    EXPECT_EQ(duas.GravaFatMovimentoItemReferencia(nota, 11, 1, 1, {}, {}), 100000) << "no entry";
}

TEST_F(DuasTributacoes, WorkshopPostingsLinkTheOldestEntry)
{
    TNFRequest_Bitrib_Oficina os{
        .Empresa = 1, .Revenda = 1, .Contato = 500, .NroDocumento = 900, .NroSolicitacao = 1, .TipoAtendimento = "O"};
    EXPECT_EQ(duas.GravaOficinaMaisTrib(os, 10, 1.5), 1.5);
    EXPECT_EQ(os.NroLancamento, 1);
    EXPECT_EQ(std::pair(Saldo(100), Saldo(101)), std::pair(0.5, 5.0));
    EXPECT_EQ(duas.GravaOficinaMaisTrib(os, 10, 1.5), 1.5) << "already posted";
    EXPECT_EQ(Saldo(100), 0.5) << "and the balance stays";
    EXPECT_THAT(db.Rows("select NRO_OS, NRO_LANCAMENTO, NUMERO_NOTA_FISCAL_E, ORDEM_ITEM_NF_E, NFE_CHAVE_ACESSO_E,"
                        " CODTRIBUTACAO_ITEM_E, CODFISCAL_OPERACAO_E from OFI_PECA_OS_MAISTRIB"),
                ElementsAre("900|1|100|2|CH100|60|1102"));

    db.Run(R"(
        insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO, ITEM_ESTOQUE,
            QUANTIDADE, SITUACAO) values (1, 1, 500, 1, 4, 10, 3, 1);
    )");
    TNFRequest_Bitrib_Oficina orcamento{
        .Empresa = 1, .Revenda = 1, .Contato = 500, .NroDocumento = 77, .NroSolicitacao = 1, .TipoAtendimento = "B"};
    duas.ChamaGravaOSPecPecaDuasTributacoes(orcamento);
    EXPECT_THAT(db.Rows("select NRO_ORCAMENTO, NRO_LANCAMENTO, NUMERO_NOTA_FISCAL_E from OFI_ORCAMENTO_MAISTRIB"),
                ElementsAre("77|4|100"));
    EXPECT_EQ(Saldo(100), 0.5) << "a budget does not consume";
    EXPECT_TRUE(duas.VerificaSeJaTemLancamentoNoOrcamento(77, 4, 10, orcamento));
    orcamento.NroLancamento = 4;
    EXPECT_EQ(duas.GravaOficinaMaisTrib(orcamento, 10, 3), 3);

    // Another launch of the budget skips the entry its active part already holds.
    orcamento.NroLancamento = 5;
    db->Execute("insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO,"
                " ITEM_ESTOQUE, QUANTIDADE, SITUACAO) values (1, 1, 500, 1, 5, 10, 3, 1)");
    EXPECT_EQ(duas.GravaOficinaMaisTrib(orcamento, 10, 3), 3);
    EXPECT_THAT(db.Rows("select NRO_LANCAMENTO, NUMERO_NOTA_FISCAL_E from OFI_ORCAMENTO_MAISTRIB order by 1"),
                ElementsAre("4|100", "5|101"));

    db->Execute("insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,"
                " ITEM_ESTOQUE, QUANTIDADE) values (1, 1, 900, 2, 500, 1, 10, 4)");
    duas.ChamaGravaOSPecPecaDuasTributacoes(
        {.Empresa = 1, .Revenda = 1, .Contato = 500, .NroDocumento = 900, .NroSolicitacao = 1, .TipoAtendimento = "O"});
    EXPECT_EQ(Saldo(100), 0) << "the order's part takes what the oldest entry has left";
    EXPECT_THAT(db.Rows("select NRO_LANCAMENTO, NUMERO_NOTA_FISCAL_E from OFI_PECA_OS_MAISTRIB order by 1"),
                ElementsAre("1|100", "2|100"));

    TNFRequest_Bitrib_Oficina semEntrada = os;
    EXPECT_EQ(duas.GravaOficinaMaisTrib(semEntrada, 11, 2), 0);
}

} // namespace
