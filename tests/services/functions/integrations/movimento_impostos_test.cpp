// The tax route of the web back end: what is sent, what each kind of answer leaves for the caller and the user, and
// the day's log file.

#include "platform/files.h"
#include "services/functions/funcoes_gerais.h"
#include "services/functions/integrations/movimento_impostos.h"
#include "services/functions/integrations/servicos_externos.h"
#include "services/functions/taxes/movimento_impostos_nf.h"
#include "services/general/geral_server.h"
#include "services/support/test_services.h"
#include "support/http_server.h"
#include "support/seams.h"
#include "support/test_tls.h"
#include "utils/json/json.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

using namespace testing;

namespace {

struct MovimentoImpostos : Test, TestServices
{
    MovimentoImpostos()
    {
        LogIn();
        aplicacao.Instalacao.URL_API_ZAVOR = server.Url();
        db.Run(
            QString("update GER_REVENDA set DIR_ARQUIVOS = '%1' where EMPRESA = 1 and REVENDA = 1").arg(pasta.path()));
        if (db.Rows("select 1 from GER_REVENDA where EMPRESA = 1 and REVENDA = 1").isEmpty())
            db.Run(QString("insert into GER_REVENDA (EMPRESA, REVENDA, DIR_ARQUIVOS) values (1, 1, '%1')")
                       .arg(pasta.path()));
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
    }

    QString Log() const { return QString::fromUtf8(ReadFile(calculo.RetornaFileLogImpostos())); }

    QTemporaryDir pasta;
    FixedClock relogio{QDateTime(QDate(2026, 2, 3), QTime(14, 5, 6))};
    ScriptedPrompts prompts;
    HttpServer server;
    TCalculoMovimentoImpostos& calculo = funcoes.CalculoImpostos();
    const TRequest_RetornaMovimentoImpostos pedido{.Empresa = 1,
                                                   .Revenda = 1,
                                                   .OrigemDaTabelaImpostos = "P",
                                                   .RealizaGravacao = "N",
                                                   .UFCliente = "RS",
                                                   .NCM = "8708\"99",
                                                   .BaseCalculo = 250.5,
                                                   .Quantidade = 2};
};

TEST_F(MovimentoImpostos, SendsTheItemInTheBackEndsOrderAndAnswersItsText)
{
    server.Answer("/api/fiscal/tributacao",
                  R"({"CstCbsIbs": 0, "CodClassifIbsCbs": 1, "ValorCbs": 2.26, "EhNullGrupoIs": true,
                      "IdReferenciaCst": "R1", "Extra": 5})");
    const QString resposta = calculo.ChamaAPICalculoMovimentoImpostos(pedido);

    const QByteArray corpo = server.requests.at(0).body;
    EXPECT_EQ(server.requests.at(0).method, "POST");
    EXPECT_TRUE(corpo.startsWith(R"({"Empresa":1,"Revenda":1,"OrigemDaTabelaImpostos":"P","RealizaGravacao":"N",)"
                                 R"("Contato":0,"DataMovimentacao":"2026-02-03T00:00:00.000","CodigoCliente":0,)"
                                 R"("UFCliente":"RS","CodMunicipioCliente":"","CategoriaCliente":0,)"
                                 R"("VeiculoServico":"","NCM":"8708\"99","ItemEstoque":0,"BaseCalculo":250.5,)"))
        << corpo.constData();
    EXPECT_TRUE(corpo.endsWith(R"("NBSServico":0,"Quantidade":2})")) << corpo.constData();

    TResponse_GeraMovimentoImpostos lido;
    lido.AssignFromJSON(resposta);
    EXPECT_EQ(lido.CodClassifIbsCbs, 1);
    EXPECT_DOUBLE_EQ(lido.ValorCbs, 2.26);
    EXPECT_TRUE(lido.EhNullGrupoIs);
    EXPECT_EQ(lido.IdReferenciaCst, "R1");
    EXPECT_THAT(prompts.shown, IsEmpty());
    // Only errors are logged without the debugging file.
    EXPECT_FALSE(QFile::exists(calculo.RetornaFileLogImpostos()));
    EXPECT_THROW(lido.AssignFromJSON(QString("[1]")), Error);
}

TEST_F(MovimentoImpostos, TheDebuggingFileBesideTheProgramLogsWhatWentAndCame)
{
    const QString depuracao = aplicacao.JuntoAoExecutavel("korvanFiscal.ini");
    SaveFile(depuracao, "");
    server.Answer("/api/fiscal/tributacao", R"({"ValorCbs": 2.26})");
    calculo.ChamaAPICalculoMovimentoImpostos(pedido);
    QFile::remove(depuracao);
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("debugando JSONEnvio:"), HasSubstr("debugando JSONRetorno:")));
}

TEST_F(MovimentoImpostos, AnErrorStatusLeavesAReadableAnswerAndALogLine)
{
    const QString arquivo = pasta.path() + "/LogMovImposto-03022026.txt";
    EXPECT_EQ(calculo.RetornaFileLogImpostos(), arquivo);

    server.Answer("/api/fiscal/tributacao", R"({"MensagemDeErro":"NCM sem regra"})", 400);
    EXPECT_EQ(calculo.ChamaAPICalculoMovimentoImpostos(pedido), "NCM sem regra. [Erro: 400]");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("NCM sem regra. [Erro: 400]"));
    EXPECT_THAT(Log().toStdString(),
                AllOf(StartsWith("03022026140506 Envio: {\"Empresa\":1"),
                      HasSubstr("\r\n03022026140506 Erro.: {\"MensagemDeErro\":\"NCM sem regra\"}")));

    server.Answer("/api/fiscal/tributacao", "\"Fora do ar\"", 503);
    EXPECT_EQ(calculo.ChamaAPICalculoMovimentoImpostos(pedido), "[Mensagem: Fora do ar] [Erro: 503]");

    // A success without a body: nothing to compute with, and the user is told twice.
    server.Answer("/api/fiscal/tributacao", "");
    prompts.TakeTexts();
    EXPECT_EQ(calculo.ChamaAPICalculoMovimentoImpostos(pedido), "");
    const QString erro3801 = "[Erro 3801] Problemas no recebimento da resposta do retorno do Cálculo  dos impostos"
                             " CBS / IBS/ IS! Para mais detalhes, veja no arquivo de log: "
                             + arquivo;
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("[Erro 3800] Não foi possível localizar os dados para calcular os Impostos CBS / IBS / IS -"
                            " entre em contato com o suporte."
                                + erro3801,
                            erro3801));

    TMovimentoImpostosError erro{.error = {.message = "geral", .languages = {{"pt-BR", "português"}, {"en", "x"}}}};
    EXPECT_EQ(erro.RetornaMensagemErro(), "português");
    erro.error.languages.clear();
    EXPECT_EQ(erro.RetornaMensagemErro(), "geral");
}

TEST_F(MovimentoImpostos, AnErrorBodyThatOpensAsJsonButIsNoneAbortsTheCaller)
{
    server.Answer("/api/fiscal/tributacao", R"({"MensagemDeErro": "NCM sem)", 400);
    EXPECT_THROW(calculo.ChamaAPICalculoMovimentoImpostos(pedido), Aborted);
    const QStringList textos = prompts.TakeTexts();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith("[Erro 3802]") && !textos[0].contains("[Erro 3801]")
                && textos[0].endsWith(calculo.RetornaFileLogImpostos()))
        << textos[0].toStdString();
    EXPECT_THAT(Log().toStdString(), HasSubstr(R"(Erro.: {"MensagemDeErro": "NCM sem)"));
}

TEST_F(MovimentoImpostos, NoAnswerAbortsTheCallerAfterTellingTheUser)
{
    const PacienciaCurta paciencia;
    server.Handle("/api/fiscal/tributacao", [](const auto&) { return std::nullopt; });
    const LoopbackCertificate certificado;
    HttpServer seguro(certificado.Server());
    seguro.Answer("/api/fiscal/tributacao", "{}");
    for (const QString& endereco : {server.Url(), seguro.Url(), HttpServer().Url()}) {
        aplicacao.Instalacao.URL_API_ZAVOR = endereco;
        EXPECT_THROW(calculo.ChamaAPICalculoMovimentoImpostos(pedido), Aborted) << endereco.toStdString();
        const QStringList textos = prompts.TakeTexts();
        ASSERT_EQ(textos.size(), 2);
        EXPECT_TRUE(textos[0].startsWith("[Erro 3802]") && textos[0].contains("[Erro 3801]"));
        EXPECT_TRUE(textos[1].startsWith("[Erro 3802]") && !textos[1].contains("[Erro 3801]"));
    }
    EXPECT_TRUE(seguro.requests.isEmpty());
    EXPECT_EQ(Log().count(" Envio: "), 6);
}

TEST_F(MovimentoImpostos, TheModuleStoresANotesLinesFromItsOwnItemQuery)
{
    aplicacao.DataProcessamento = QDate(2026, 2, 3);
    db.Run(R"(
        insert into GER_PARAM_CORINGA (PARAMETRO, VALOR, NIVEL) values ('REFORMA_HOM_OBRIGATORIO', '01/01/2026', 'B');
        update GER_REVENDA set COD_REGIME_TRIBUTARIO = 3 where EMPRESA = 1 and REVENDA = 1;
        insert into FAT_CEP (CEP, COD_MUNICIPIO, UF) values ('90000-000', '4314902', 'RS');
        insert into FAT_CLIENTE (CLIENTE, UF_ENTREGA, CEP_ENTREGA, CATEGORIA, FISJUR) values (900, 'RS', '90000-000', 3, 'F');
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('P21', 'S', 'N');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, CLIENTE) values (1, 1, 10, '1', 'P21', 1, 900);
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, ITEM_ESTOQUE_PUB, POSICAO_FISCAL)
            values (1, 77, 'FILTRO-1', '84212300');
        insert into FAT_CODFISCAL_OPERACAO (EMPRESA, REVENDA, CODFISCAL_OPERACAO) values (1, 1, 5102);
        insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR, ORDEM, ITEM_ESTOQUE, QUANTIDADE, VAL_TOTAL_NOTA_ITEM, CODFISCAL_OPERACAO)
            values (1, 1, 10, '1', 'P21', 1, 1, 77, 2, 100, 5102);
    )");
    server.Answer("/api/fiscal/tributacao", R"({"CstCbsIbs": 0, "CodClassifIbsCbs": 1, "BaseCbsIbs": 100,)"
                                            R"( "ValorCbs": 0.9, "EhNullGrupoIs": true, "EhNullGrupoRegular": true})");

    ASSERT_TRUE(conexao.IniciaTransacao());
    Impostos::TSaidaMovimentoImpostos saida;
    EXPECT_TRUE(funcoes.MovimentoImpostos().InsereMovimentoImpostos(
        {.nota = {.NumeroNota = 10, .SerieNota = "1", .TipoTransacao = "P21", .TipoItem = "P", .Contador = 1},
         .OrigemDaTabelaImpostos = "P"},
        saida))
        << saida.Mensagem.toStdString() << saida.MsgException.toStdString();
    ASSERT_TRUE(conexao.ComitaTransacao());

    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(JsonParse(server.requests.at(0).body).GetS("NCM"), "84212300");
    EXPECT_THAT(db.Rows("select ORDEM_ITEM, BASE_CBSIBS, VAL_CBS from FAT_MOVIMENTO_IMPOSTOS"),
                ElementsAre("1|100|0,9"));
}

} // namespace
