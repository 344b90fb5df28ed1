#include "components/edits/date_picker.h"
#include "components/edits/radio_group.h"
#include "components/grids/grid_widget.h"
#include "core/conexao.h"
#include "shell/log_sistema/consulta_log.h"
#include "shell/log_sistema/consulta_log_form.h"
#include "shell/support/test_program.h"
#include "support/printers.h"

#include <QLabel>
#include <QTabWidget>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

const QDate March1(2026, 3, 1);
const QDate March2(2026, 3, 2);

TEST(AuditLogQuery, FilterOfEachDatabase)
{
    EXPECT_EQ(
        ConsultaLog::Filtro(DatabaseKind::Oracle, {.inicio = March1, .fim = March2, .tipo = "A", .usuarios = "1, 2"}),
        " where GLS.TABELA in ( 'MCC_COMISSAO','MCC_COMISSAO_REGRA','MCC_REGRA_VEICULO','MCC_REGRA_PECA',"
        "'MCC_REGRA_OFICINA','MCC_REGRA_DSR')"
        " and GLS.DATA_HORA >= to_date('2026-03-01', 'YYYY-MM-DD')"
        " and GLS.DATA_HORA < to_date('2026-03-03', 'YYYY-MM-DD')"
        " and GLS.TIPO = 'A' and ((  (GLS.USUARIO_KORVAN in (1, 2))  ))"
        " and exists (select GLN.LOG_NUM from GER_LOG_CHAVE_NUMBER GLN where GLN.LOG_NUM = GLS.LOG_NUM)");
    const QString sqlServer = ConsultaLog::Filtro(DatabaseKind::SqlServer, {.inicio = March1});
    EXPECT_THAT(sqlServer.toStdString(), HasSubstr(" and GLS.DATA_HORA >= cast('2026-03-01T00:00:00' as datetime)"
                                                   " and exists"));
    EXPECT_THAT(sqlServer.toStdString(), testing::Not(HasSubstr("GLS.TIPO")));
    EXPECT_THROW(ConsultaLog::Filtro(DatabaseKind::Oracle, {.inicio = March1, .usuarios = "1) or (1=1"}),
                 ConversionError);
}

TEST(AuditLogQuery, OnlyOracleAndSqlServer2012OrLater)
{
    EXPECT_TRUE(ConsultaLog::BancoSuportado(DatabaseKind::Oracle, 0));
    EXPECT_TRUE(ConsultaLog::BancoSuportado(DatabaseKind::SqlServer, 11));
    EXPECT_TRUE(ConsultaLog::BancoSuportado(DatabaseKind::SqlServer, 16));
    EXPECT_FALSE(ConsultaLog::BancoSuportado(DatabaseKind::SqlServer, 10));
    EXPECT_FALSE(ConsultaLog::BancoSuportado(DatabaseKind::Firebird, 16));
    EXPECT_FALSE(ConsultaLog::BancoSuportado(DatabaseKind::Db2, 16));
}

class AuditLog : public testing::Test, protected TestProgram
{
protected:
    AuditLog()
    {
        LogIn();
        // Entry 1 ends the 2nd of March, 2 is the midnight after it, 3 is of another table, 4 has no suite user,
        // 5 has no numeric key and 6 has two.
        Sql("insert into GER_LOG_SISTEMA values (1, 'MCC_REGRA', '2026-03-02 23:59:59', 'A', 'PC1', 'helena',"
            " 'comissoes', 1);"
            "insert into GER_LOG_SISTEMA values (2, 'MCC_REGRA_PECA', '2026-03-03 00:00:00', 'A', 'PC1', 'helena',"
            " 'comissoes', 1);"
            "insert into GER_LOG_SISTEMA values (3, 'GER_USUARIO', '2026-03-01 10:00:00', 'A', 'PC1', 'helena',"
            " 'comissoes', 1);"
            "insert into GER_LOG_SISTEMA values (4, 'MCC_COMISSAO', '2026-03-01 10:00:00', 'I', 'PC2', 'root',"
            " 'sqlplus', null);"
            "insert into GER_LOG_SISTEMA values (5, 'MCC_COMISSAO', '2026-03-01 10:00:00', 'I', 'PC2', 'otavio',"
            " 'comissoes', 2);"
            "insert into GER_LOG_SISTEMA values (6, 'MCC_COMISSAO', '2026-03-01 11:00:00', 'E', 'PC2', 'otavio',"
            " 'comissoes', 2);"
            "update GER_LOG_SISTEMA set TABELA = 'MCC_REGRA_DSR' where LOG_NUM = 1;"
            "insert into GER_LOG_CHAVE_NUMBER select LOG_NUM, 'EMPRESA', 1 from GER_LOG_SISTEMA where LOG_NUM <> 5;"
            "insert into GER_LOG_CHAVE_NUMBER values (6, 'COMISSAO', 42);"
            "insert into GER_LOG_CHAVE_VARCHAR values (6, 'DESCRICAO', 'Vendas');"
            "insert into GER_LOG_SISTEMA_CLOB values (1, 'PCT_COMISSAO', '1.5', '2');"
            "insert into GER_LOG_SISTEMA_CLOB values (6, 'DESCRICAO', 'Vendas', null);"
            "insert into GER_LOG_SISTEMA_CLOB values (6, 'ATIVO', 'S', null)");
    }

    QStringList Entries(const TFiltroLog& filter)
    {
        QStringList numbers;
        const QString sql = ConsultaLog::Entradas(ConsultaLog::Filtro(DatabaseKind::Firebird, filter));
        for (Cursor entry = dmConexao->Consulta(sql); entry.Next();)
            numbers << entry["LOG_NUM"].AsString() + " " + entry["TIPO"].AsString();
        return numbers;
    }
};

TEST_F(AuditLog, ListsWholeDaysOfTheCommissionTablesOnce)
{
    EXPECT_THAT(Entries({.inicio = March1, .fim = March2}), ElementsAre("6 Exclusão", "1 Alteração"));
    EXPECT_THAT(Entries({.inicio = March2, .fim = March2}), ElementsAre("1 Alteração"));
    EXPECT_THAT(Entries({.inicio = March1, .fim = March2.addDays(1)}),
                ElementsAre("6 Exclusão", "1 Alteração", "2 Alteração"));
    EXPECT_THAT(Entries({.inicio = March1}), ElementsAre("6 Exclusão", "1 Alteração", "2 Alteração"));
    EXPECT_THAT(Entries({.inicio = March1, .fim = March2, .tipo = "E"}), ElementsAre("6 Exclusão"));
    EXPECT_THAT(Entries({.inicio = March1, .fim = March2, .usuarios = "1"}), ElementsAre("1 Alteração"));

    QStringList fields;
    for (Cursor field = dmConexao->Consulta(
             ConsultaLog::Detalhes(ConsultaLog::Filtro(DatabaseKind::Firebird, {.inicio = March1, .fim = March2})));
         field.Next();)
        fields << field["LOG_NUM"].AsString() + " " + field["CAMPO"].AsString();
    fields.sort();
    EXPECT_THAT(fields, ElementsAre("1 PCT_COMISSAO", "6 ATIVO", "6 DESCRICAO"));
}

TEST_F(AuditLog, TheWindowRefusesADatabaseThatKeepsNoLog)
{
    EXPECT_THROW(Menu().AbreJanela(TJanela::Log), Aborted);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(ConsultaLog::BancoNaoSuportado));
    EXPECT_FALSE(Menu().JaExiste(TJanela::Log));
}

TEST_F(AuditLog, TheWindowShowsOneEntryWithItsFieldsAndKey)
{
    TfrmConsultaLogSistema window;
    ShowActive(window);
    Click(Child(window, "btnProcurar"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("O campo [Data Consulta] precisa ser preenchido."));

    Child<TDatePicker>(window, "edtDataConsulta").SetDate(March1);
    Child<TDatePicker>(window, "edtDataConsultaFim").SetDate(March1);
    EXPECT_EQ(Child<TRadioGroup>(window, "rgpTipo").Value(), "T");
    Click(Child(window, "btnProcurar"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_EQ(Child<QTabWidget>(window, "pgePrincipal").currentIndex(), 1);
    EXPECT_EQ(Child<QLineEdit>(window, "edtUsuarioKorvan").text(), "CONSULTA");
    EXPECT_EQ(Child<QLineEdit>(window, "edtTipo").text(), "Exclusão");
    EXPECT_EQ(Child<QLabel>(window, "lblChave").text(), "COMISSAO: 42     EMPRESA: 1     DESCRICAO: Vendas");
    EXPECT_THAT(Child<GridWidget>(window, "grdItens").ColumnTexts("CAMPO"), ElementsAre("DESCRICAO", "ATIVO"));

    Child<TDatePicker>(window, "edtDataConsultaFim").SetDate(March2);
    Child<QTabWidget>(window, "pgePrincipal").setCurrentIndex(0);
    Click(Child(window, "btnProcurar"));
    EXPECT_THAT(Child<GridWidget>(window, "grdResultado").ColumnTexts("TABELA"),
                ElementsAre("MCC_COMISSAO", "MCC_REGRA_DSR"));

    // Nothing found: the entry shown before is gone from the maintenance tab too.
    Child<TDatePicker>(window, "edtDataConsulta").SetDate(March1.addYears(1));
    Child<TDatePicker>(window, "edtDataConsultaFim").SetDate(March1.addYears(1));
    Click(Child(window, "btnProcurar"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Nenhum registro encontrado com os parâmetros informados."));
    EXPECT_EQ(Child<QLabel>(window, "lblChave").text(), "");
    EXPECT_THAT(Child<GridWidget>(window, "grdItens").ColumnTexts("CAMPO"), IsEmpty());
}

} // namespace
