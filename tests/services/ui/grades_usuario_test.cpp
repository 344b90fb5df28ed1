#include "services/ui/grades_usuario.h"

#include "components/grids/plain/db_grid_qel.h"
#include "platform/data/dataset.h"
#include "services/support/test_services.h"
#include "support/printers.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct UserGridLayouts : Test, TestServices
{
    UserGridLayouts()
    {
        aplicacao.Usuario = 3;
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 2;
        grid.setObjectName("grdVendas");
        grid.SetDataset(sales);
    }

    void Store(const QString& unit, const QString& grade, const QString& field, int position, int width,
               const QString& fixed, const QString& title)
    {
        db->Execute("insert into GER_USUARIO_GRID (USUARIO, NOME_UNIT, NOME_GRID, NOME_CAMPO, POSICAO, LARGURA, FIXO,"
                    " TITULO_CAMPO) values (?, ?, ?, ?, ?, ?, ?, ?)",
                    {aplicacao.Usuario, unit, grade, field, position, width, fixed, title});
    }

    static QStringList Columns(const TDBGridQEL& shown)
    {
        QStringList columns;
        for (const ColunaDaGrade& column : shown.Colunas())
            columns << QString("%1|%2|%3").arg(column.campo, column.titulo).arg(column.largura);
        return columns;
    }

    ScriptedPrompts prompts;
    TGradesUsuario layouts{geral};
    Dataset sales{{{"CODIGO", FieldType::Integer, 0, "Código"},
                   {"NOME", FieldType::Text, 40, "Cliente"},
                   {"VALOR", FieldType::Float, 0, "Valor"},
                   {"PLACA", FieldType::Text, 7, "Placa"}}};
    TDBGridQEL grid;
};

TEST_F(UserGridLayouts, FrozenColumnsAndTitlesAreSavedAndComeBack)
{
    grid.AplicaEstado({{.grade = "GRDVENDAS", .campo = "NOME", .titulo = "Cliente[*]", .largura = 90}});
    grid.SetFixedCols(4);
    ASSERT_TRUE(layouts.SalvaGrid("frmVendas", grid));
    const auto width = [&](int column) { return QString::number(grid.Colunas()[column].largura); };
    EXPECT_THAT(db.Rows("select NOME_UNIT, NOME_GRID, NOME_CAMPO, POSICAO, LARGURA, FIXO, TITULO_CAMPO"
                        " from GER_USUARIO_GRID where USUARIO = 3 order by POSICAO"),
                ElementsAre("FRMVENDAS|GRDVENDAS|NOME|0|90|S|Cliente",
                            "FRMVENDAS|GRDVENDAS|CODIGO|1|" + width(1) + "|S|Código",
                            "FRMVENDAS|GRDVENDAS|VALOR|2|" + width(2) + "|S|Valor",
                            "FRMVENDAS|GRDVENDAS|PLACA|3|" + width(3) + "|N|Placa"));

    TDBGridQEL again;
    again.setObjectName("grdVendas");
    again.SetDataset(sales);
    layouts.LeGrid("frmVendas", again);
    EXPECT_EQ(again.FixedCols(), 4);
    EXPECT_EQ(Columns(again), Columns(grid).replaceInStrings("[*]", ""));

    // A blank unit saves nothing.
    EXPECT_TRUE(layouts.SalvaGrid(" ", grid));
    EXPECT_EQ(db.Rows("select count(*) from GER_USUARIO_GRID"), QStringList{"4"});
}

TEST_F(UserGridLayouts, RestoringPassesOverLostFieldsAndKeepsTheDemandMonthsTitles)
{
    const QStringList design = Columns(grid);
    Store("FRMVENDAS", "GRDVENDAS", "VALOR", 0, 123, "N", "Total");
    Store("FRMVENDAS", "GRDVENDAS", "ANTIGO", 1, 50, "S", "Antigo");
    Store("FRMVENDAS", "GRDVENDAS", "NOME", 2, 77, "N", " ");
    Store("FRMVENDAS", "OUTRA", "CODIGO", 0, 10, "S", "Outra");
    layouts.LeGrid("frmVendas", grid);
    // Each column moves to its saved position in turn: NOME is already at 2 once VALOR has gone to 0.
    EXPECT_THAT(Columns(grid), ElementsAre("VALOR|Total|123", design[0], "NOME|Cliente|77", design[3]));
    // Every frozen row counts, its field found or not; the row indicator is the extra fixed column.
    EXPECT_EQ(grid.FixedCols(), 2);

    Dataset demand{{{"NOME", FieldType::Text, 40, "Peça"}, {"DEMANDA_01", FieldType::Integer, 0, "Jan/27"}}};
    TDBGridQEL months;
    months.setObjectName("gridDemanda");
    months.SetDataset(demand);
    Store("FRMDEMANDA", "GRIDDEMANDA", "DEMANDA_01", 0, 40, "N", "Out/26");
    Store("FRMDEMANDA", "GRIDDEMANDA", "NOME", 1, 60, "N", "Item");
    layouts.LeGrid("frmDemanda", months);
    EXPECT_THAT(Columns(months), ElementsAre("DEMANDA_01|Jan/27|40", "NOME|Item|60"));
    EXPECT_EQ(months.FixedCols(), 1);
}

TEST_F(UserGridLayouts, TheCacheBelongsToOneUserAndOneUnit)
{
    Store("FRMVENDAS", "GRDVENDAS", "NOME", 0, 70, "N", "Do 3");
    layouts.LeGrid("frmVendas", grid);
    db->Execute("update GER_USUARIO_GRID set TITULO_CAMPO = 'Mudou'");
    layouts.LeGrid("FRMVENDAS", grid);
    EXPECT_EQ(grid.Colunas()[0].titulo, "Do 3");

    aplicacao.Usuario = 4;
    Store("FRMVENDAS", "GRDVENDAS", "NOME", 0, 70, "N", "Do 4");
    layouts.LeGrid("frmVendas", grid);
    EXPECT_EQ(grid.Colunas()[0].titulo, "Do 4");

    aplicacao.Usuario = 3;
    layouts.LeGrid("frmVendas", grid);
    EXPECT_EQ(grid.Colunas()[0].titulo, "Mudou");

    // A removal drops the cache as well as the rows.
    layouts.RemoveGrid("frmVendas", grid);
    layouts.LeGrid("frmVendas", grid);
    EXPECT_EQ(grid.Colunas()[0].titulo, "Mudou");
    EXPECT_EQ(db.Rows("select USUARIO from GER_USUARIO_GRID"), QStringList{"4"});
}

TEST_F(UserGridLayouts, AFailedRemovalIsReportedAndNotRaised)
{
    Store("FRMVENDAS", "GRDVENDAS", "NOME", 0, 70, "N", "Nome");
    db->FailStatement(1);
    layouts.RemoveGrid("frmVendas", grid);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Erro ao apagar configuração da grade."));
    EXPECT_THAT(db.Rows("select FORMULARIO, SQL, USUARIO, EMPRESA, REVENDA from GER_LOG_ERRO"),
                ElementsAre("udmGeral|delete from GER_USUARIO_GRID where USUARIO = 3 and NOME_UNIT = 'FRMVENDAS'"
                            " and NOME_GRID = 'GRDVENDAS'|3|1|2"));
    EXPECT_EQ(db.Rows("select count(*) from GER_USUARIO_GRID"), QStringList{"1"});
}

TEST_F(UserGridLayouts, AFailedSaveKeepsTheFormerLayoutAndIsReported)
{
    Store("FRMVENDAS", "GRDVENDAS", "NOME", 0, 70, "N", "Nome");
    db->FailStatement(1);
    EXPECT_FALSE(layouts.SalvaGrid("frmVendas", grid));
    // The second column's insert.
    db->FailStatement(3);
    EXPECT_FALSE(layouts.SalvaGrid("frmVendas", grid));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Erro ao apagar configuração da grade.", "Erro ao gravar configuração da grade."));
    EXPECT_THAT(db.Rows("select MENSAGEM, SQL from GER_LOG_ERRO order by MENSAGEM"),
                ElementsAre("Erro ao apagar configuração da grade.|delete from GER_USUARIO_GRID where USUARIO = 3"
                            " and NOME_UNIT = 'FRMVENDAS' and NOME_GRID = 'GRDVENDAS'",
                            "Erro ao gravar configuração da grade.|" + EstadoDasColunas::TextoInclui()));
    EXPECT_EQ(db.Rows("select NOME_CAMPO, LARGURA from GER_USUARIO_GRID"), QStringList{"NOME|70"});
}

} // namespace
