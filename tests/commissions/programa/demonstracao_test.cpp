#include "commissions/ui/janela_test.h"
#include "components/edits/form_field.h"
#include "components/forms/mnt_padrao_ava_cx_grid.h"
#include "shell/support/test_program.h"
#include "support/printers.h"

#include <gmock/gmock.h>

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

using testing::IsEmpty;

namespace {

/// The search buttons of the window's pickers, each with the name of its control.
std::vector<std::pair<QString, QAbstractButton*>> BotoesDeBusca(QWidget& janela)
{
    std::vector<std::pair<QString, QAbstractButton*>> botoes;
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>("btnBusca"))
        botoes.emplace_back(botao->parentWidget()->objectName(), botao);
    return botoes;
}

/// Opens every picker of the window, wherever it lies, and expects rows in each.
void AbreSeletores(QWidget& janela, ScriptedPrompts& prompts, const QString& prefixo = {})
{
    for (const auto& [controle, botao] : BotoesDeBusca(janela)) {
        if (!controle.startsWith(prefixo))
            continue;
        for (QWidget* pai = botao->parentWidget(); pai && pai != &janela; pai = pai->parentWidget())
            if (auto* abas =
                    qobject_cast<QTabWidget*>(pai->parentWidget() ? pai->parentWidget()->parentWidget() : nullptr))
                abas->setCurrentWidget(pai);
        int linhas = -1;
        {
            const NextDialog dialogo([&](QWidget& seletor) {
                linhas = Oferecidos(seletor).RowCount();
                Aperta(seletor, "btnCancelar");
            });
            botao->click();
        }
        EXPECT_GT(linhas, 0) << controle.toStdString() << " " << prompts.TakeTexts().join('\n').toStdString();
    }
}

class Demonstracao : public testing::Test
{
protected:
    Demonstracao() { program.LogIn(); }

    TestProgram program;
};

TEST_F(Demonstracao, EveryPickerAndSearchOfTheMaintenanceWindowsOpensWithRows)
{
    for (const TJanela tipo : {TJanela::Periodos, TJanela::Permissoes, TJanela::Regras, TJanela::Formulas,
                               TJanela::Ferias, TJanela::Extras}) {
        QWidget& janela = program.Open(tipo);
        SCOPED_TRACE(janela.objectName().toStdString());
        if (auto* procurar = janela.findChild<QAbstractButton*>("btnProcurar")) {
            Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(0);
            if (auto* todos = janela.findChild<QAbstractButton*>("chkTodos"))
                Click(*todos);
            EXPECT_TRUE(procurar->isEnabled());
            Click(*procurar);
            EXPECT_THAT(program.prompts.TakeTexts(), IsEmpty());
            Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(1);
        }
        if (tipo != TJanela::Regras) {
            AbreSeletores(janela, program.prompts);
        } else {
            // A type's pickers serve a rule of that type.
            AbreSeletores(janela, program.prompts, "edt");
            auto& menu = static_cast<TFormManutencao&>(janela);
            for (const auto& [posicao, letra] : {std::pair{0, "V_"}, {1, "P_"}, {2, "O_"}, {3, "B_"}, {4, "A_"}}) {
                Aciona(menu, TDBNavigator::nbInsert);
                Click(*Child<TRadioGroup>(janela, "rdgTipoRegra").Button(posicao));
                AbreSeletores(janela, program.prompts, letra);
                Aciona(menu, TDBNavigator::nbCancel);
            }
        }
        if (auto* filtro = janela.findChild<QWidget*>("tabFiltro")) {
            Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(0);
            Child<QTabWidget>(janela, "pgeConsulta").setCurrentWidget(filtro);
        }
        EXPECT_THAT(program.prompts.TakeTexts(), IsEmpty());
    }
    QWidget& layout = program.Open(TJanela::LayoutArquivo);
    EXPECT_GT(Child<GridWidget>(layout, "grdDisponiveis").RootView().BoundDataset()->RowCount(), 0);
    EXPECT_GT(Child<GridWidget>(layout, "grdSelecionados").RootView().BoundDataset()->RowCount(), 0);
}

TEST_F(Demonstracao, ItsAbsencesBelongToSellers)
{
    QWidget& ferias = program.Open(TJanela::Ferias);
    Click(Child<QAbstractButton>(ferias, "btnProcurar"));
    EXPECT_THAT(program.prompts.TakeTexts(), IsEmpty());
    const QStringList nomes = Child<GridWidget>(ferias, "grdResultado").ColumnTexts("NOME_USUARIO");
    EXPECT_THAT(nomes, testing::ElementsAre("Bruno Cavalcanti Reis"));
}

TEST_F(Demonstracao, ADoubleClickOnARuleOfAFormulaShowsItInTheRuleWindow)
{
    QWidget& formulas = program.Open(TJanela::Formulas);
    Click(Child<QAbstractButton>(formulas, "chkTodos"));
    Click(Child<QAbstractButton>(formulas, "btnProcurar"));
    EXPECT_THAT(program.prompts.TakeTexts(), IsEmpty());
    GridWidget& regras = Child<GridWidget>(formulas, "grdRegras");
    Dataset& vinculadas = *regras.RootView().BoundDataset();
    ASSERT_FALSE(vinculadas.IsEmpty());
    const int codigo = vinculadas.RowAt(0)["COD_REGRA"].AsInteger();
    Child<QTabWidget>(formulas, "pgeFormula").setCurrentIndex(1);
    QTest::mouseDClick(regras.Viewport(), Qt::LeftButton, {}, regras.CellRect(0, "COD_REGRA").center());

    ASSERT_TRUE(program.Menu().JaExiste(TJanela::Regras));
    QWidget& janela = program.Menu().AbreJanela(TJanela::Regras);
    EXPECT_EQ(janela.windowTitle(), "Consulta Regras de Comissões");
    EXPECT_EQ(Texto(janela, "edtChaveCodigo"), QString::number(codigo));
    EXPECT_FALSE(static_cast<TFormManutencao&>(janela).Navegador().Button(TDBNavigator::nbInsert)->isHidden());
    EXPECT_THAT(program.prompts.TakeTexts(), IsEmpty());
}

/// The demonstration pays the sellers' formula 1 in period 1.
TEST_F(Demonstracao, APaidPeriodAndItsFormulaKeepTheirCodesAndDaysAndTypingIsKept)
{
    const QStringList periodos = program.Rows("select * from MCC_PERIODO order by 1");
    const QStringList pagos = program.Rows("select * from MCC_COMISSAO_PERIODO order by 1, 2, 3, 4");
    ASSERT_FALSE(pagos.isEmpty());
    const auto grava = [&](TFormManutencao& janela) {
        program.prompts.TakeTexts();
        EXPECT_FALSE(Aciona(janela, TDBNavigator::nbPost));
        EXPECT_TRUE(janela.Cadastro().IsEditing());
        return program.prompts.TakeTexts().join(u'\n');
    };

    auto& periodo = static_cast<TFormManutencao&>(program.Open(TJanela::Periodos));
    ASSERT_TRUE(periodo.Cadastro().Locate("COD_PERIODO", {1}));
    const QString fim = Texto(periodo, "edtFim");
    struct Caso
    {
        const char* controle;
        QString texto;
    };
    for (const auto& [controle, texto] : {Caso{"edtChave", "9"}, {"edtFim", "01/01/2000"}}) {
        Preenche(periodo, controle, texto);
        EXPECT_EQ(grava(periodo), "O período 1 tem fórmulas pagas: seu código e suas datas não podem ser alterados.");
        EXPECT_EQ(Texto(periodo, controle), texto);
        Aciona(periodo, TDBNavigator::nbCancel);
    }
    EXPECT_EQ(Texto(periodo, "edtFim"), fim);
    program.prompts.answers = {Button::Yes};
    EXPECT_FALSE(Aciona(periodo, TDBNavigator::nbDelete));
    EXPECT_EQ(program.prompts.TakeTexts().join(u'\n'),
              "Excluir este registro?\nO período 1 tem fórmulas pagas e não pode ser excluído.");

    // A code typed over another's: the key is named in Portuguese, and what was typed stays.
    Aciona(periodo, TDBNavigator::nbInsert);
    Preenche(periodo, "edtChave", "2");
    Preenche(periodo, "edtInicio", "01/01/2000");
    Preenche(periodo, "edtFim", "31/01/2000");
    QString recusa;
    {
        const NextDialog dialogo([&](QWidget& ajuste) {
            recusa = Child<QPlainTextEdit>(ajuste, "ErrorMsg").toPlainText();
            Aperta(ajuste, "OKBtn");
        });
        EXPECT_EQ(grava(periodo), "");
    }
    EXPECT_EQ(recusa, "Já existe um registro com Código = 2. Informe outro valor.");
    EXPECT_EQ(Texto(periodo, "edtChave"), "2");
    EXPECT_EQ(Texto(periodo, "edtFim"), "31/01/2000");
    Aciona(periodo, TDBNavigator::nbCancel);
    EXPECT_EQ(program.Rows("select * from MCC_PERIODO order by 1"), periodos);

    QWidget& formulas = program.Open(TJanela::Formulas);
    auto& formula = static_cast<TFormManutencao&>(formulas);
    Click(Child<QAbstractButton>(formulas, "chkTodos"));
    Click(Child<QAbstractButton>(formulas, "btnProcurar"));
    ASSERT_TRUE(formula.Cadastro().Locate("COD_COMISSAO", {1}));
    Child<QTabWidget>(formulas, "pgePrincipal").setCurrentIndex(1);
    Preenche(formulas, "edtChaveCodigo", "9");
    EXPECT_EQ(grava(formula), "O código da fórmula 1 não pode ser alterado: há regras que se referem a ela.");
    EXPECT_EQ(Texto(formulas, "edtChaveCodigo"), "9");
    Aciona(formula, TDBNavigator::nbCancel);
    program.prompts.answers = {Button::Yes};
    EXPECT_FALSE(Aciona(formula, TDBNavigator::nbDelete));
    EXPECT_EQ(program.prompts.TakeTexts().join(u'\n'),
              "Excluir este registro?\nA fórmula 1 não pode ser excluída: há regras que se referem a ela.");
    program.Sql("delete from MCC_COMISSAO_REGRA where COD_COMISSAO = 1");
    Preenche(formulas, "edtChaveCodigo", "9");
    EXPECT_EQ(grava(formula), "O código da fórmula 1 não pode ser alterado: há vendedores pagos que se referem a ela.");
    Aciona(formula, TDBNavigator::nbCancel);
    program.prompts.answers = {Button::Yes};
    EXPECT_FALSE(Aciona(formula, TDBNavigator::nbDelete));
    EXPECT_EQ(program.prompts.TakeTexts().join(u'\n'),
              "Excluir este registro?\nA fórmula 1 não pode ser excluída: há vendedores pagos que se referem a ela.");
    EXPECT_EQ(program.Rows("select * from MCC_COMISSAO_PERIODO order by 1, 2, 3, 4"), pagos);
    EXPECT_EQ(program.Rows("select count(*) from MCC_COMISSAO where COD_COMISSAO = 1"), QStringList{"1"});
}

} // namespace
