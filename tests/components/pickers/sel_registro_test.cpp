#include "components/edits/form_defaults.h"
#include "components/pickers/campo_selecao.h"
#include "components/pickers/filtro_inativos.h"
#include "components/pickers/find_registro.h"
#include "components/pickers/propriedades_sel_registro.h"
#include "picker_test.h"

using testing::ElementsAre;

namespace {

class SelRegistro : public PickerTest
{
protected:
    /// Runs the picker, acts on its dialog and presses OK.
    bool Confirma(const std::function<void(QWidget&)>& action = [](QWidget&) {})
    {
        const NextDialog next([&](QWidget& dialog) {
            action(dialog);
            Push(dialog, "btnOK");
        });
        return lojas.Execute(&form);
    }

    TSelRegistro lojas{.Caption = "Seleção de Lojas",
                       .CommandText = "select EMPRESA, LOJA, NOME, META from LOJA where EMPRESA <= ?",
                       .Parametros = {2},
                       .Columns = {{"Emp.", 6}, {"Cód.", 6}, {"Descrição", 30}, {"Meta", 12, "#,##0.00"}},
                       .CampoChave = "Emp.;Cód.",
                       .CampoDescricao = "Descrição",
                       .SeparadorCampos = "."};
};

TEST_F(SelRegistro, TicksTheGivenKeysAndAnswersInKeyOrder)
{
    lojas.Selecionados = " 2.1,1.12,9.9 ";
    EXPECT_TRUE(Confirma([](QWidget& dialog) {
        EXPECT_THAT(Grid(dialog).HeaderTexts(), ElementsAre("Sel.", "Emp.", "Cód.", "Descrição", "Meta"));
        EXPECT_THAT(Grid(dialog).LineTexts(),
                    ElementsAre("Não | 1 | 1 | Centro | 15.000,00", "Não | 1 | 2 | São José | 0,00",
                                "Sim | 1 | 12 | Norte | 1.234,50", "Sim | 2 | 1 | Sul | 900,00"));
        Tick(dialog, 1);
        SaveScreenshot(dialog, "sel_registro");
    }));
    EXPECT_EQ(lojas.Selecionados, "1.2,1.12,2.1");
    EXPECT_THAT(lojas.ListaSelecionados, ElementsAre("1<|>2", "1<|>12", "2<|>1"));

    lojas.ChaveTipoString = true;
    lojas.CamposOrdenacao = "Descrição";
    Confirma();
    EXPECT_EQ(lojas.Selecionados, "'1.12','2.1','1.2'");

    const NextDialog cancel([](QWidget& dialog) {
        Push(dialog, "btnNenhum");
        Push(dialog, "btnCancelar");
    });
    EXPECT_FALSE(lojas.Execute());
    EXPECT_EQ(lojas.Selecionados, "'1.12','2.1','1.2'");
}

TEST_F(SelRegistro, TicksAllThatTheFindBoxLeaves)
{
    Confirma([](QWidget& dialog) {
        Type(*Grid(dialog).FindEdit(), "nor");
        Push(dialog, "btnTodos");
    });
    EXPECT_EQ(lojas.Selecionados, "1.12");
    Confirma([](QWidget& dialog) { Push(dialog, "btnTodos"); });
    EXPECT_EQ(lojas.Selecionados, "1.1,1.2,1.12,2.1");
    Confirma([](QWidget& dialog) { Push(dialog, "btnNenhum"); });
    EXPECT_EQ(lojas.Selecionados, "");

    lojas.FuncaoPermissao = 284;
    Confirma();
    EXPECT_EQ(lojas.Selecionados, "1.1,1.2,1.12,2.1");
}

TEST_F(SelRegistro, SingleChoiceAnswersTheRowInSight)
{
    lojas.MultiplaEscolha = false;
    Confirma([](QWidget& dialog) {
        Type(*Grid(dialog).FindEdit(), "nada");
        Push(dialog, "btnOK");
        EXPECT_TRUE(dialog.isVisible());
        Retype(*Grid(dialog).FindEdit(), "sul");
    });
    EXPECT_EQ(lojas.Selecionados, "2.1");
    EXPECT_EQ(lojas.DescSelecionados, "Sul");

    lojas.Parametros = {0};
    EXPECT_TRUE(Confirma());
    EXPECT_EQ(lojas.Selecionados, "");
}

/// Down leaves the find box for the next row, Space ticks it, and OK with nothing ticked takes the row stood on.
TEST_F(SelRegistro, TheKeyboardPicksAndTicksAndOkTakesTheHighlightedRow)
{
    lojas.CommandText = "select EMPRESA, LOJA, NOME, META from LOJA where EMPRESA <= ? order by META desc";
    lojas.MultiplaEscolha = false;
    Confirma([](QWidget& dialog) {
        EXPECT_THAT(Grid(dialog).ColumnTexts("Descricao"), ElementsAre("Centro", "Norte", "Sul", "São José"));
        Press(*Grid(dialog).FindEdit(), Qt::Key_Down);
    });
    EXPECT_EQ(lojas.Selecionados, "1.12");

    lojas.MultiplaEscolha = true;
    lojas.Selecionados.clear();
    Confirma([](QWidget& dialog) {
        Press(*Grid(dialog).FindEdit(), Qt::Key_Down);
        Press(*QApplication::focusWidget(), Qt::Key_Down);
        Press(*QApplication::focusWidget(), Qt::Key_Space);
    });
    EXPECT_EQ(lojas.Selecionados, "2.1");

    lojas.Selecionados.clear();
    Confirma([](QWidget& dialog) { Press(*Grid(dialog).FindEdit(), Qt::Key_Down); });
    EXPECT_EQ(lojas.Selecionados, "1.12");
    // Unticking what was ticked chooses nothing.
    lojas.Selecionados = "1.12";
    Confirma([](QWidget& dialog) { Tick(dialog, 1); });
    EXPECT_EQ(lojas.Selecionados, "");
}

TEST_F(SelRegistro, ChecksAKeyWithoutADialog)
{
    lojas.MultiplaEscolha = false;
    lojas.SoPesquisa = true;
    lojas.CampoChave = "Cód.";
    lojas.Selecionados = "12";
    EXPECT_TRUE(lojas.Execute());
    EXPECT_EQ(lojas.DescSelecionados, "Norte");

    lojas.Selecionados = "7";
    EXPECT_TRUE(lojas.Execute());
    EXPECT_EQ(lojas.Selecionados + lojas.DescSelecionados, "");
}

TEST_F(SelRegistro, NeedsItsRight)
{
    lojas.FuncaoPermissao = 197;
    lojas.Usuario = 5;
    EXPECT_FALSE(lojas.Execute());
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Usuário não possui permissão na Função [0197]\nnecessária para alteração deste campo."));

    db.Run("insert into GER_FUNCAO_USUARIO values (5, 197)");
    EXPECT_TRUE(Confirma());
}

TEST_F(SelRegistro, DescribesItselfToAWebHost)
{
    const IJsonNode json = ToJson(lojas.BuscaRegistro());
    EXPECT_EQ(json.GetS("FCampoChave"), "Emp.;Cod.");
    EXPECT_EQ(JsonParse(json.GetS("FListaSelecao")).AsArray()->Length(), 4);
}

TEST_F(SelRegistro, FillsAnEditThatIsRememberedAndCleared)
{
    auto& edit = Add<TCampoSelecao>("edtLojas", lojas);
    DefaultToObjeto("edtLojas||1.1;;", form);
    const NextDialog next([](QWidget& dialog) {
        Tick(dialog, 3);
        Push(dialog, "btnOK");
    });
    Press(edit, Qt::Key_F4);
    EXPECT_EQ(edit.Text(), "1.1,2.1");

    QELUtils::LimpaCampos(form);
    EXPECT_FALSE(edit.HasValue());
}

TEST_F(SelRegistro, NeverStoresAListCutShort)
{
    Dataset regra({{"LOJAS", FieldType::Text, 8}});
    regra.AppendRow({"1.1"});
    auto& edit = AddBound<TCampoSelecao>(regra, "LOJAS", lojas);

    for (const int line : {3, 2}) {
        const NextDialog next([line](QWidget& dialog) {
            Tick(dialog, line);
            Push(dialog, "btnOK");
        });
        Push(edit, "btnBusca");
        EXPECT_EQ(regra["LOJAS"].AsString(), "1.1,2.1");
        EXPECT_EQ(edit.Text(), "1.1,2.1");
    }
    EXPECT_THAT(prompts.TakeTexts(), testing::SizeIs(1));
}

TEST_F(SelRegistro, MaintenanceScreensLeaveInactiveRecordsOut)
{
    db.Run("insert into GER_MENU (MENU, TIPO_TELA) values (7, 'M');"
           "create table OUTRA (FROM_ORDER integer); insert into OUTRA values (1)");
    const std::pair<QString, QStringList> cases[] = {
        {"select LOJA from LOJA order by 1", {"1", "1", "12"}},
        {"select count(*) from outra, loja l group by from_order", {"3"}},
        {"select 'where a' || nome from loja l, outra o where nome in ('Sul', 'São José')", {"where aSul"}},
        {"select a.loja from loja a, loja b where a.meta < b.meta and a.empresa = 1", {"12"}},
        {"select loja from loja where nome = 'São José' or empresa = 2", {"1"}},
        {"select (select 5 from outra where 1 = 1) from outra union select loja from loja x", {"1", "5", "12"}},
    };
    EXPECT_EQ(VerificaColunaInativo(conexao, cases[0].first), cases[0].first);

    const QScopedValueRollback menu(MenuAtual, 7);
    for (const auto& [sql, rows] : cases)
        EXPECT_EQ(db.Rows(VerificaColunaInativo(conexao, sql)), rows) << sql.toStdString();
    Confirma([](QWidget& dialog) { Push(dialog, "btnTodos"); });
    EXPECT_EQ(lojas.Selecionados, "1.1,1.12,2.1");

    // Menu 0 is looked up like any other.
    const QScopedValueRollback semMenu(MenuAtual, 0);
    EXPECT_EQ(VerificaColunaInativo(conexao, cases[0].first), cases[0].first);
    db.Run("insert into GER_MENU (MENU, TIPO_TELA) values (0, 'M')");
    EXPECT_EQ(db.Rows(VerificaColunaInativo(conexao, cases[0].first)), cases[0].second);
}

TEST_F(SelRegistro, TickingAllEndsOnTheFirstRowAndTheIndexOrdersTheRows)
{
    TfrmFindRegistro dialogo;
    dialogo.SelecaoMultipla = true;
    dialogo.CriaCampos("CODIGO", FieldType::Integer);
    dialogo.CriaCampos("NOME", FieldType::Text, 10);
    dialogo.CriaIndice("NOME;CODIGO");
    EXPECT_EQ(dialogo.vIndice, "NOME;CODIGO");
    for (const auto& [codigo, nome] : {std::pair{1, "Norte"}, {2, "Centro"}, {3, "Sul"}, {4, "Centro"}})
        dialogo.cdsConsRegistro.AppendRecord({false, codigo, nome});
    QStringList ordem;
    for (const Row linha : dialogo.cdsConsRegistro.Rows())
        ordem << linha["CODIGO"].AsString();
    EXPECT_THAT(ordem, ElementsAre("2", "4", "1", "3"));

    for (const bool marca : {true, false}) {
        dialogo.cdsConsRegistro.Last();
        dialogo.MarcaTodos(marca);
        EXPECT_EQ(dialogo.cdsConsRegistro.Position(), 0);
        EXPECT_EQ(dialogo.Marcados().size(), marca ? 4 : 0);
    }
}

} // namespace
