#include "core/sql_dataset_zavor.h"
#include "core/support/test_context.h"
#include "platform/files.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

namespace {

class Conexao : public testing::Test, public TestContext
{
protected:
    Conexao()
    {
        db.Run("insert into GER_GRUPO values (1, 'UM', null); insert into GER_GRUPO values (2, 'DOIS', null)");
    }

    QStringList Grupos() { return db.Rows("select GRUPO, DES_GRUPO from GER_GRUPO order by 1"); }
    QStringList RotinasComErro() { return db.Rows("select MENSAGEM from GER_LOG_ERRO"); }

    static constexpr auto IncluiGrupo = "insert into GER_GRUPO (GRUPO, DES_GRUPO) values (?, ?)";
    const QStringList originais{"1|UM", "2|DOIS"};
    ScriptedPrompts prompts;
};

TEST(AtribuiConexao, ChoosesTheLoginByDatabaseKind)
{
    const struct
    {
        const char* tipo;
        bool padraoFirebird;
        const char* esperado;
    } casos[] = {{"INTERBASE", true, "fb|padrao|"},
                 {" INTERBASE ", false, "fb|propria|"},
                 {"ORACLE", true, "ora|senha|"},
                 {"SQLSERVER", true, "banco|senha|espelho"},
                 {"DB2", true, "banco|senha|"}};
    for (const auto& caso : casos) {
        TInstalacao instalacao{.BancoDados = caso.tipo,
                               .Espelhado = "espelho",
                               .Credenciais = {"banco", "ora", "senha", "fb", "padrao", "propria"},
                               .UsuarioPadraoFirebird = caso.padraoFirebird};
        const std::optional<ConnectionSettings> conexao = TdmConexao::AtribuiConexao(instalacao);
        ASSERT_TRUE(conexao) << caso.tipo;
        EXPECT_EQ(conexao->user + '|' + conexao->password + '|' + conexao->mirror, caso.esperado) << caso.tipo;
        EXPECT_EQ(instalacao.BancoDados, QString(caso.tipo).trimmed());
    }
    // The kind is compared as every other reader compares it: exactly. Another configures nothing, and opening fails.
    for (const char* tipo : {"OUTRO", "oracle", " SqlServer"}) {
        TInstalacao instalacao{.BancoDados = tipo};
        EXPECT_EQ(TdmConexao::AtribuiConexao(instalacao), std::nullopt) << tipo;
        EXPECT_EQ(instalacao.BancoDados, QString(tipo).trimmed());
    }
}

TEST_F(Conexao, AnUnknownKindOfDatabaseIsNotOpened)
{
    conexao.Fecha();
    aplicacao.Instalacao.BancoDados = "Firebird";
    try {
        conexao.Abre();
        ADD_FAILURE() << "opened";
    } catch (const Error& erro) {
        EXPECT_EQ(erro.Message(), "Tipo de banco de dados desconhecido: [Firebird].");
    }
    EXPECT_FALSE(conexao.Conectado());
}

TEST_F(Conexao, FailedStatementIsLoggedWithoutItsValuesAndLeavesTheConnectionUsable)
{
    aplicacao.Usuario = 7;
    aplicacao.DataProcessamento = QDate(2025, 2, 1);

    EXPECT_FALSE(conexao.ExecutaDML(" update   GER_USUARIO set NAO_HA = ?", {"segredo"}));

    const QString mensagem = conexao.GetMensagemErro();
    EXPECT_TRUE(mensagem.contains("NAO_HA"));
    EXPECT_EQ(db.Rows("select USUARIO, cast(DTA_ERRO as date), FORMULARIO, SQL, MENSAGEM, EMPRESA, REVENDA, ZAVOR_GVX"
                      " from GER_LOG_ERRO where EMESSAGE = ?",
                      {mensagem}),
              QStringList{"7|01/02/2025|udmConexaoServer|update GER_USUARIO set NAO_HA = ?|"
                          "Erro ao executar a rotina [ExecutaDML]|1|1|N"});
    EXPECT_TRUE(conexao.ExecutaDML(IncluiGrupo, {3, "D'AVILA"}));
    EXPECT_EQ(conexao.GetMensagemErro(), mensagem);
}

TEST_F(Conexao, LongStatementIsCutToFitTheLog)
{
    EXPECT_FALSE(conexao.ExecutaDML("errado '" + QString(5000, u'ç') + "'"));
    EXPECT_EQ(db.Rows("select char_length(SQL) from GER_LOG_ERRO"), QStringList{"4000"});
}

TEST_F(Conexao, ScalarQueriesTellNoRowFromNullAndLogOnlyFailures)
{
    EXPECT_EQ(conexao.ExecutaSQLString("select DES_GRUPO from GER_GRUPO where GRUPO = ?", {2}), "DOIS");
    EXPECT_EQ(conexao.ExecutaSQLInteger("select max(GRUPO) from GER_GRUPO where GRUPO > 9"), 0);
    EXPECT_EQ(conexao.ExecutaSQLInteger("select GRUPO from GER_GRUPO where GRUPO > 9"), -1);
    EXPECT_EQ(conexao.ExecutaSQLFloat("select GRUPO from GER_GRUPO where GRUPO > 9"), -1);
    EXPECT_EQ(conexao.GetMensagemErro(), "");

    EXPECT_FALSE(conexao.ExecutaDireto("errado"));
    EXPECT_THROW(conexao.Escalar("errado"), DatabaseError);
    EXPECT_EQ(conexao.ExecutaSQLInteger("select DES_GRUPO from GER_GRUPO"), -1);
    EXPECT_EQ(RotinasComErro(), QStringList{"Erro ao executar a rotina [ExecutaSQLInteger]"});
}

TEST_F(Conexao, BooleanFamilyDoesNotThrowWhileDisconnected)
{
    conexao.Fecha();
    std::unique_ptr<Dataset> grupos;

    EXPECT_FALSE(conexao.ExecutaDML("delete from GER_GRUPO"));
    EXPECT_FALSE(conexao.ExecutaDML("delete from GER_GRUPO", {}, true));
    EXPECT_TRUE(conexao.GetMensagemErro().startsWith("Erro ao buscar/clonar a conexão - "));
    EXPECT_EQ(conexao.ExecutaSQLInteger("select GRUPO from GER_GRUPO"), -1);
    EXPECT_FALSE(conexao.RetornaDataset(grupos, "select * from GER_GRUPO"));
    EXPECT_FALSE(conexao.IniciaTransacao());
}

TEST_F(Conexao, QueriesReadThePriceTableOfTheDealership)
{
    db.Run(R"(insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, PRECO_PUBLICO_ATUAL) values (1, 5, 100);
              insert into PEC_PARAMETRO (EMPRESA, REVENDA, PRECO_PUBLICO_ATUAL) values (1, 2, 9);
              insert into PEC_TABELA_PRECO_ITEM (EMPRESA, TABELA, ITEM_ESTOQUE, PRECO) values (1, 9, 5, 80))");
    const QString sql = "select PIE.PRECO_PUBLICO_ATUAL from PEC_ITEM_ESTOQUE PIE where PIE.ITEM_ESTOQUE = ?";
    Dataset daRevendaAtual(conexao.Provedor(sql, {5}));
    Dataset daRevenda1(conexao.Provedor(sql, {5}, 1));

    EXPECT_EQ(conexao.Escalar(sql, {5}), 100);
    aplicacao.Revenda = 2;
    daRevendaAtual.Open();
    daRevenda1.Open();
    EXPECT_EQ(conexao.Escalar(sql, {5}), 80);
    EXPECT_EQ(daRevendaAtual.FieldAt(0).Get(), 80);
    EXPECT_EQ(daRevenda1.FieldAt(0).Get(), 100);
}

TEST_F(Conexao, SecondTransactionIsRefusedAndOnlyAClonedStatementOutlivesTheRollback)
{
    ASSERT_TRUE(conexao.IniciaTransacao());
    EXPECT_TRUE(conexao.ExecutaDML(IncluiGrupo, {3, "DESFEITO"}));
    EXPECT_TRUE(conexao.ExecutaDML(IncluiGrupo, {4, "CLONE"}, true));

    EXPECT_FALSE(conexao.IniciaTransacao());
    EXPECT_NE(conexao.GetMensagemErro(), "");
    EXPECT_TRUE(conexao.TratarTransacao("C", true));
    EXPECT_TRUE(conexao.EmTransacao());
    EXPECT_TRUE(conexao.TratarTransacao("R", false));

    EXPECT_EQ(Grupos(), originais + QStringList{"4|CLONE"});
}

TEST_F(Conexao, DatasetWithATableWritesThroughAndOneWithoutDoesNot)
{
    const auto renomeia = [](Dataset& grupos, const char* nome) {
        grupos.Edit();
        grupos["DES_GRUPO"].Set(nome);
        grupos.Post();
    };
    const QString sql = "select * from GER_GRUPO order by GRUPO";
    renomeia(*conexao.AbreDataset(sql), "SÓ NA MEMÓRIA");
    EXPECT_EQ(Grupos(), originais);

    const auto grupos = conexao.AbreDataset(sql, {}, {"GER_GRUPO", "GRUPO"});
    renomeia(*grupos, "NOVO");
    grupos->Next();
    grupos->Delete();
    EXPECT_EQ(Grupos(), QStringList{"1|NOVO"});

    EXPECT_THROW(grupos->AppendRecord({1, "REPETIDO"}), Aborted);
    EXPECT_TRUE(grupos->IsEditing());
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_NE(conexao.GetMensagemErro(), "");
}

/// Answers the reconcile dialog with one action, and counts the questions.
struct ReconciliadorRoteirizado : Reconciler
{
    explicit ReconciliadorRoteirizado(ReconcileAction resposta) : resposta(resposta) {}
    ReconcileAction Ask(RefusedChange& recusa) override
    {
        perguntas << recusa.message;
        nomes << recusa.datasetName;
        return resposta;
    }
    ReconcileAction resposta;
    QStringList perguntas;
    QStringList nomes;
    Override emUso{*this};
};

TEST_F(Conexao, ApplyingAChangeLogAsksAboutEveryRefusalAndKeepsThemPending)
{
    // "Cancelar" in the dialog is an abort, which the connection module does not pass on.
    ReconciliadorRoteirizado dialogo(ReconcileAction::Abort);
    const auto grupos = conexao.AbreDataset("select * from GER_GRUPO order by GRUPO");
    grupos->AppendRecord({1, "REPETIDO"});
    grupos->AppendRecord({2, "REPETIDO"});
    grupos->AppendRecord({3, "TRÊS"});

    EXPECT_EQ(grupos->ApplyUpdates(-1), 2);
    EXPECT_EQ(dialogo.perguntas.size(), 2);
    EXPECT_EQ(grupos->ChangeCount(), 2);
    EXPECT_EQ(Grupos(), originais + QStringList{"3|TRÊS"});
}

TEST_F(Conexao, AChangeWrittenAtOnceEndsAsTheDialogSays)
{
    const struct
    {
        ReconcileAction resposta;
        bool editando;
        QString mostrado;
    } casos[] = {
        {ReconcileAction::Skip, true, "REPETIDO"},
        {ReconcileAction::Abort, true, "REPETIDO"},
        {ReconcileAction::Cancel, false, "UM"},
    };
    for (const auto& [resposta, editando, mostrado] : casos) {
        SCOPED_TRACE(int(resposta));
        ReconciliadorRoteirizado dialogo(resposta);
        const auto grupos =
            conexao.AbreDataset("select * from GER_GRUPO order by GRUPO", {}, {"GER_GRUPO", "GRUPO", "cdsGrupo"});
        grupos->Edit();
        (*grupos)["GRUPO"].Set(2);
        (*grupos)["DES_GRUPO"].Set("REPETIDO");
        EXPECT_THROW(grupos->Post(), Aborted);
        EXPECT_EQ(dialogo.nomes, QStringList{"cdsGrupo"});
        EXPECT_EQ(grupos->IsEditing(), editando);
        EXPECT_EQ((*grupos)["DES_GRUPO"].AsString(), mostrado);
        EXPECT_EQ(Grupos(), originais);
    }
}

TEST_F(Conexao, FailedRetornaDatasetLeavesNoDataset)
{
    std::unique_ptr<Dataset> grupos;
    ASSERT_TRUE(conexao.RetornaDataset(grupos, "select * from GER_GRUPO"));
    EXPECT_FALSE(conexao.RetornaDataset(grupos, "select * from NAO_HA"));
    EXPECT_EQ(grupos, nullptr);
    EXPECT_TRUE(conexao.GetMensagemErro().contains("NAO_HA"));
}

TEST_F(Conexao, ApplyUpdatesMemWritesAllOrKeepsTheRefusal)
{
    Dataset grupos({{"GRUPO", FieldType::Integer}, {"DES_GRUPO"}});
    grupos.AppendRecord({3, "TRÊS"});
    grupos.AppendRecord({1, "REPETIDO"});

    EXPECT_FALSE(conexao.ApplyUpdatesMem(grupos, "GER_GRUPO"));
    EXPECT_TRUE(conexao.GetMensagemErro().startsWith("Já existe um registro com GRUPO = 1"));
    EXPECT_EQ(Grupos(), originais);

    grupos.Delete();
    EXPECT_TRUE(conexao.ApplyUpdatesMem(grupos, "GER_GRUPO"));
    EXPECT_EQ(Grupos(), originais + QStringList{"3|TRÊS"});
    EXPECT_EQ(grupos.ChangeCount(), 0);
}

TEST_F(Conexao, PovoaColunaDatasetListsValuesPerRow)
{
    db.Run(R"(insert into GER_GRUPO_MENU values (1, 10); insert into GER_GRUPO_MENU values (1, 20))");
    const auto grupos = conexao.AbreDataset("select * from GER_GRUPO order by GRUPO");

    ASSERT_TRUE(conexao.PovoaColunaDataset(*grupos, "DES_GRUPO",
                                           "select MENU from GER_GRUPO_MENU where GRUPO = :Grupo order by 1", ", "));

    EXPECT_EQ(grupos->RowAt(0)["DES_GRUPO"], "10, 20");
    EXPECT_EQ(grupos->RowAt(1)["DES_GRUPO"].AsString(), "");
    EXPECT_FALSE(conexao.PovoaColunaDataset(*grupos, "DES_GRUPO", "select 1 from GER_GRUPO where GRUPO = :Outro", ","));
}

TEST_F(Conexao, MonitorRecordsStatementsButNotTheirValues)
{
    const FixedClock relogio({{2025, 3, 10}, {14, 30}});
    const QString arquivo = aplicacao.JuntoAoExecutavel("monitor.txt");
    SaveFile(arquivo, "gravação anterior\n");

    conexao.HabilitaMonitor(true);
    EXPECT_TRUE(conexao.ExecutaDML("\t update   GER_USUARIO\n set SENHA = ? \n", {"segredo"}));
    conexao.RegistraNoMonitor("nota\u00a0");
    conexao.HabilitaMonitor(false);
    EXPECT_TRUE(conexao.ExecutaDML("delete from GER_GRUPO"));

    // Runs of blanks become one, the ends are trimmed, and the line breaks stay.
    EXPECT_EQ(QString(ReadFile(arquivo)), "10/03/2025 14:30:00 -  update GER_USUARIO\n set SENHA = ?\n"
                                          "10/03/2025 14:30:00 -  nota\u00a0\n");
    EXPECT_EQ(TdmConexao::RetornaScriptsPendentes(), "");
}

TEST_F(Conexao, SQLDataSetZavorRunsStatementsAndQueries)
{
    TSQLDataSetZavor sds(conexao);
    sds.SetCommandText(IncluiGrupo, {3, "TRÊS"});
    sds.ExecSQL();
    EXPECT_THROW(sds.ExecSQL(), DatabaseError);
    EXPECT_EQ(RotinasComErro(), QStringList{});

    sds.SetCommandText("select * from GER_GRUPO");
    sds.Open();
    sds.Delete();
    EXPECT_THROW(sds.Refresh(), Error);
    sds.Tecnologia = TTecnologia::tDataSnap;
    sds.Refresh();
    EXPECT_EQ(sds.RecordCount(), 3);
}

TEST_F(Conexao, GravaBancoUpdatesInsertsAndDeletesByKey)
{
    conexao.GravaBanco(R"({"tabela": "ger_grupo", "dataset": [
        {"des_grupo": "O'BRIEN", "grupo": 1, "estranho": 5}, {"des_grupo": "TRÊS", "grupo": 3}]})");
    conexao.GravaBanco(
        R"({"tabela": "GER_GRUPO", "where": " DES_GRUPO", "acao": "E", "dataset": [{"DES_GRUPO": "DOIS"}, {"DES_GRUPO": "X"}]})");

    EXPECT_EQ(Grupos(), (QStringList{"1|O'BRIEN", "3|TRÊS"}));
}

TEST_F(Conexao, GravaBancoReadsInvariantNumbersAndDates)
{
    conexao.GravaBanco(R"({"tabela": "GER_USUARIO", "dataset": [{"USUARIO": 1, "LIMITE_CREDITO": 1500.25}]})");
    for (const char* tipo : {"N", "F"})
        conexao.GravaBanco(QString(R"({"tabela": "GER_CALENDARIO", "dataset": [
            {"EMPRESA": 1, "REVENDA": 1, "DTA_CALENDARIO": "2025-03-01", "TIPO_DA_DATA": "%1"}]})")
                               .arg(tipo));

    EXPECT_EQ(db->Scalar("select LIMITE_CREDITO from GER_USUARIO"), 1500.25);
    EXPECT_EQ(db.Rows("select DTA_CALENDARIO, TIPO_DA_DATA from GER_CALENDARIO"), QStringList{"01/03/2025|F"});
}

TEST_F(Conexao, GravaBancoIntoADatasetCopiesByPosition)
{
    Dataset registro;
    conexao.GravaBanco(R"({"tabela": "GER_GRUPO", "dataset": [{"GRUPO": 2, "QUALQUER": "OUTRO"}]})", registro);

    EXPECT_EQ(Grupos(), (QStringList{"1|UM", "2|OUTRO"}));
    EXPECT_EQ(registro["DES_GRUPO"].Get(), "OUTRO");
}

TEST_F(Conexao, RefusedGravaBancoThrowsAndWritesNothing)
{
    for (const char* pedido : {
             R"({"tabela": "GER_GRUPO G", "acao": "E", "where": "GRUPO", "dataset": [{"GRUPO": 1}]})",
             R"({"tabela": "GER_GRUPO", "acao": "E", "where": "1=1 or GRUPO", "dataset": [{"1=1 or GRUPO": 9}]})",
             R"({"tabela": "GER_GRUPO", "where": "DES_GRUPO",
                 "dataset": [{"GRUPO": 3, "DES_GRUPO": "BOM"}, {"GRUPO": 1, "DES_GRUPO": "REPETIDO"}]})",
         }) {
        EXPECT_THROW(conexao.GravaBanco(pedido), Error) << pedido;
        EXPECT_EQ(Grupos(), originais) << pedido;
    }
}

} // namespace
