#include "core/mensagens_web.h"
#include "core/support/host_web.h"
#include "platform/data/dataset.h"
#include "platform/files.h"
#include "services/general/cadastros_gerais.h"
#include "services/general/catalogos.h"
#include "services/general/consultas_gerais.h"
#include "services/general/utilidades.h"
#include "services/support/test_services.h"
#include "suite/funcoes_gerais01.h"
#include "suite/pecas01.h"
#include "support/printers.h"
#include "support/seams.h"
#include "utils/json/json.h"

#include <thread>

using namespace testing;

namespace {

template <typename Library>
struct Refusing : Library
{
    bool DLL_Inicializa(const QString&) override { return false; }
    QString DLL_Versao() const override { return "9.9"; }

    typename Library::Override inForce{*this};
};

template <typename Library>
QString StartUpFailure()
{
    TAplicacao aplicacao;
    aplicacao.Servidor.VersaoBD = "5.19";
    TdmConexao conexao(aplicacao);
    Refusing<Library> library;
    try {
        TdmGeral geral(conexao);
        TdmFuncoesGerais funcoes(geral);
    } catch (const Error& error) {
        return error.Message();
    }
    return {};
}

TEST(GeneralModule, ALibraryThatRefusesTheDatabaseStopsTheStartUp)
{
    EXPECT_EQ(StartUpFailure<ZGGeral01>(), "Versão da DLL ZGGeral01.dll 9.9 incompatível com banco versão 5.19");
    EXPECT_EQ(StartUpFailure<ZGPecas01>(),
              "Versão da DLL ZGGeral01.dll 1.01 e ZGPecas01.dll 9.9 incompatível com banco versão 5.19");
    EXPECT_EQ(StartUpFailure<ZGFuncoesGerais01>(),
              "Versão da DLL ZGFuncoesGerais01.dll 9.9 incompatível com banco versão 5.19");
}

template <typename Library>
struct Finishing : Library
{
    Finishing(QString nome, QStringList& finalizadas) : nome(std::move(nome)), finalizadas(finalizadas) {}
    void DLL_Finaliza() override
    {
        finalizadas << nome;
        Library::DLL_Finaliza();
    }

    QString nome;
    QStringList& finalizadas;
    typename Library::Override inForce{*this};
};

TEST(GeneralModule, TheGeneralLibraryFinishesBeforeThePartsLibrary)
{
    QStringList finalizadas;
    Finishing<ZGGeral01> geral01("ZGGeral01", finalizadas);
    Finishing<ZGPecas01> pecas01("ZGPecas01", finalizadas);
    {
        TAplicacao aplicacao;
        TdmConexao conexao(aplicacao);
        TdmGeral geral(conexao);
    }
    EXPECT_THAT(finalizadas, ElementsAre("ZGGeral01", "ZGPecas01"));
}

TEST(GeneralModule, OpensTheDatabaseOnASecondTryAndReportsFailureOnce)
{
    TestServices app;
    ScriptedPrompts prompts;
    app.db->FailStatement(1);
    EXPECT_TRUE(app.geral.ConexaoOK());

    app.conexao.Fecha();
    app.aplicacao.Instalacao.DataBase = app.Folder() + "/missing.fdb";
    EXPECT_FALSE(app.geral.ConexaoOK());
    const QStringList textos = prompts.TakeTexts();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith("[Erro 2004] Não consegui conectar com o banco de dados.\n\n"))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains("missing.fdb")) << textos[0].toStdString();
    app.geral.bPbNaoMostraTela = true;
    EXPECT_FALSE(app.geral.ConexaoOK());

    app.aplicacao.Instalacao.DataBase = app.db.Settings().database;
    EXPECT_TRUE(app.geral.ConexaoOK());
    EXPECT_TRUE(app.conexao.Conectado());
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST(GeneralModule, NamedQueriesReadAndWriteTheirTables)
{
    using namespace ConsultasGerais;
    TestServices app;
    app.Seed();
    app.db.Run("insert into GER_GRUPO (GRUPO) values (1); insert into GER_MENU (MENU) values (1)");

    for (const TConsultaNomeada& query : {cdsEmpresa, cdsRevendaCon, cdsUsuarioCon, cdsGrupoCon, cdsMenu})
        EXPECT_EQ(app.geral.Abre(query)->RowCount(), 1) << query.sql;
    for (const TConsultaNomeada& query : {cdsRevenda, cdsUsuarioRevendaCon})
        EXPECT_EQ(app.geral.Abre(query, {1})->RowCount(), 1) << query.sql;

    const auto user = app.geral.Abre(cdsUsuario, {TestContext::SeededLogin});
    user->Edit();
    (*user)["NOME"].Set("D'ÁVILA");
    user->Post();
    EXPECT_THAT(app.db.Rows("select NOME from GER_USUARIO"), ElementsAre("D'ÁVILA"));
}

TEST(GeneralModule, ARefusedChangeNamesItsDataset)
{
    struct : Reconciler
    {
        ReconcileAction Ask(RefusedChange& recusa) override
        {
            nomes << recusa.datasetName;
            return ReconcileAction::Skip;
        }
        QStringList nomes;
    } dialogo;
    const Reconciler::Override emUso(dialogo);
    TestServices app;
    app.Seed();
    app.db.Run("insert into GER_ESTADO (UF) values ('SP');"
               "insert into GER_IMPRESSORA (EMPRESA, REVENDA, IMPRESSORA) values (1, 1, 1)");
    const auto recusa = [&](std::unique_ptr<Dataset> dataset, const char* campo) {
        dataset->Edit();
        dataset->FieldByName(campo).Set("X");
        app.db->FailStatement(1);
        EXPECT_THROW(dataset->Post(), Aborted);
    };
    recusa(app.geral.Abre(ConsultasGerais::cdsUsuario, {TestContext::SeededLogin}), "NOME");
    recusa(app.geral.Catalogos().Abre("cdsEstado"), "USA_MEDIA_MOVEL_PONDERADA");
    recusa(app.geral.Cadastros().AbreImpressora(1, 1), "DES_IMPRESSORA");
    EXPECT_THAT(dialogo.nomes, ElementsAre("cdsUsuario", "cdsEstado", "cdsImpressora"));
}

TEST(GeneralModule, EachHalfIsShownByTheWebHostUnderItsOwnName)
{
    TestServices app;
    // The host answers 6 for the server's name and 7 for the client's.
    const std::jthread host = HostWeb(app.aplicacao.MensagensWeb(), [](const IJsonNode& pergunta) {
        return pergunta.GetS("nomeComponente") == u"TdmGeralServer" ? 6 : 7;
    });
    TdmGeralServer& servidor = app.geral;
    EXPECT_EQ(servidor.ShowModalZavor(), 6);
    EXPECT_EQ(app.geral.ShowModalZavor(), 7);
}

TEST(GeneralModule, TellsTheServersDateFromTheProcessingDate)
{
    TestServices app;
    app.aplicacao.DataProcessamento = QDate(2020, 2, 29);
    const QDate before = app.conexao.Relogio().date();

    EXPECT_EQ(app.geral.DataHoraBD(false, true).date(), QDate(2020, 2, 29));
    EXPECT_GE(app.geral.DataHoraBD(true, false).date(), before);
    EXPECT_GE(app.geral.DataBD(), before);
}

TEST(SmallServices, TheFirstDatabaseThatAsksIsProductionAndItsCopiesAreNot)
{
    TestServices app;
    app.Seed();
    EXPECT_TRUE(app.geral.Utilidades().EhBaseDeProducao());
    EXPECT_TRUE(app.geral.Utilidades().EhBaseDeProducao());
    app.aplicacao.Instalacao.DataBase += ".copia";
    EXPECT_FALSE(app.geral.Utilidades().EhBaseDeProducao());
}

TEST(SmallServices, LookUps)
{
    TestServices app;
    app.Seed();
    const TUtilidades& services = app.geral.Utilidades();

    EXPECT_EQ(services.SelQueryInt("select count(*) from GER_USUARIO"), 1);
    EXPECT_EQ(services.SelQueryInt("select GERENTE from GER_USUARIO"), -1);
    EXPECT_EQ(services.SelQueryInt("update GER_USUARIO set LOGIN = 'X'"), -1);
    EXPECT_EQ(services.SelQueryStr("Select LOGIN from GER_USUARIO"), TestContext::SeededLogin);
    // Untranslated: the dealership's price table is not put in.
    app.db.Run(R"(insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL) values (1, 5, 100);
                  insert into PEC_PARAMETRO (EMPRESA, REVENDA, PRECO_PUBLICO_ATUAL) values (1, 2, 9);
                  insert into PEC_TABELA_PRECO_ITEM (EMPRESA, TABELA, ITEM_ESTOQUE, PRECO) values (1, 9, 5, 80))");
    const int revenda = std::exchange(app.aplicacao.Revenda, 2);
    const QString preco = "select PIE.PRECO_PUBLICO_ATUAL from PEC_ITEM_ESTOQUE PIE where PIE.ITEM_ESTOQUE = 5";
    ASSERT_EQ(app.conexao.Escalar(preco), 80);
    EXPECT_EQ(services.SelQueryInt(preco), 100);
    EXPECT_EQ(services.SelQueryStr(preco), "100");
    app.aplicacao.Revenda = revenda;
    EXPECT_EQ(services.RemoveCaracterEspecialEmail("João_1 @a-b.com; x"), "Joo_1@a-b.comx");

    EXPECT_EQ(services.BuscaEnviaPdfRevenda(), "N");
    app.db->Execute("update GER_REVENDA set NFE_ENVIA_PDF = 'S', LOGOMARCA = ?", {QByteArray("\xFF\xD8\xFF")});
    EXPECT_EQ(services.BuscaEnviaPdfRevenda(), "S");
    EXPECT_EQ(services.RetornaLogoCorpoEmail(1, 1, "Olá"),
              R"(<html><body>Olá<h1> </h1><img src="data:image/jpeg;base64, /9j/"></body></html>)");

    for (const char* file : {"a.dll", "B.BPL", "c.exe"})
        SaveFile(app.aplicacao.JuntoAoExecutavel(file), "");
    QFile library(app.aplicacao.JuntoAoExecutavel("a.dll"));
    ASSERT_TRUE(library.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        library.setFileTime(QDateTime(QDate(2024, 1, 15), QTime(12, 0), Qt::UTC), QFileDevice::FileModificationTime));
    // The time that the file system stores, wherever the workstation is.
    const std::optional<QByteArray> zone =
        qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    qputenv("TZ", "America/Sao_Paulo");
    const QString list = services.ListaDLL();
    if (zone)
        qputenv("TZ", *zone);
    else
        qunsetenv("TZ");
    EXPECT_THAT(list.toStdString(),
                AllOf(HasSubstr("\na.dll|15/01/2024 12:00:00\n"), HasSubstr("\nB.BPL|"), Not(HasSubstr("c.exe"))));
}

} // namespace
