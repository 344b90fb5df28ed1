#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/ui/mnt_regra.h"
#include "components/edits/check_list_box.h"
#include "core/support/test_context.h"
#include "janela_test.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using enum TDBNavigator::Action;

class MntRegra : public testing::Test, public TestContext
{
protected:
    MntRegra()
    {
        db.Run(R"(
            insert into MCC_REGRA values (1, 'PEÇAS', 'P', 'S', '101');
            insert into MCC_REGRA_PECA (COD_REGRA, TIPO_CALCULO, IMPOSTOS_PECAS, PER_IMPOSTO_OUTROS, PER_FAIXA1,
                                        CONDICAO_AVISTA) values (1, 'T', '00001', 3, 2, '1.1');
            insert into MCC_REGRA values (2, 'OFICINA', 'O', 'S', null);
            insert into MCC_REGRA_OFICINA (COD_REGRA, IMPOSTOS_SERVICOS, PER_IMPOSTO_OUTROS_SERV)
                values (2, '110001', 4);
            insert into MCC_REGRA values (3, 'VEÍCULOS', 'V', 'S', null);
            insert into MCC_REGRA_VEICULO (COD_REGRA, TIPO_CALCULO, APLICAR_SOBRE) values (3, 'T', 'V');)");
        ShowActive(janela);
    }

    void Mostra(int codigo, bool soConsulta = false)
    {
        janela.MostraRegra(codigo, soConsulta);
        ASSERT_EQ(modulo.Regras.cdsRegra["COD_REGRA"].AsInteger(), codigo);
    }

    QStringList Gravado()
    {
        return db.Rows("select * from MCC_REGRA order by 1") + db.Rows("select * from MCC_REGRA_PECA")
               + db.Rows("select * from MCC_REGRA_OFICINA");
    }

    ScriptedPrompts prompts;
    TdmComissoesCustomizadas modulo{conexao};
    TfrmMntRegra janela{modulo};
};

TEST_F(MntRegra, AMissingFieldIsListedAndWhatWasTypedStays)
{
    Aciona(janela, nbInsert);
    Preenche(janela, "edtVerba", "7");
    EXPECT_FALSE(Aciona(janela, nbPost));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Obrigatório informar o(s) seguinte(s) campo(s): \r\nDescrição, Tipo"));
    Click(*Child<TRadioGroup>(janela, "rdgTipoRegra").Button(1));
    Preenche(janela, "edtDescricao", "nova");
    EXPECT_FALSE(Aciona(janela, nbPost));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("Obrigatório informar o(s) seguinte(s) campo(s): \r\nTipo Cálculo Peças"));
    EXPECT_EQ(Texto(janela, "edtVerba"), "7");
    Preenche(janela, "P_TIPO_CALCULO", "Item");
    EXPECT_TRUE(Aciona(janela, nbPost));
    EXPECT_THAT(db.Rows("select DES_REGRA, TIPO_REGRA, VERBA from MCC_REGRA where COD_REGRA = 4"),
                ElementsAre("nova|P|7"));
    EXPECT_THAT(db.Rows("select TIPO_CALCULO from MCC_REGRA_PECA where COD_REGRA = 4"), ElementsAre("I"));
}

TEST_F(MntRegra, AVerbaIsDigitsOnlyAndACodeNeitherRepeatsNorChanges)
{
    Mostra(1);
    const QStringList antes = Gravado();
    for (const QString verba : {"ab12c", "-3", "+7", " 12", "1 2"}) {
        Preenche(janela, "edtVerba", verba);
        EXPECT_FALSE(Aciona(janela, nbPost)) << verba.toStdString();
        EXPECT_THAT(prompts.TakeTexts(), ElementsAre("A Verba p/ Exportar RH deve ter apenas algarismos: \"" + verba
                                                     + "\" não é uma verba."));
        EXPECT_EQ(Texto(janela, "edtVerba"), verba);
        EXPECT_EQ(Gravado(), antes);
    }
    for (const QString verba : {"0012", "12", "101"}) {
        Preenche(janela, "edtVerba", verba);
        EXPECT_TRUE(Aciona(janela, nbPost)) << verba.toStdString();
        EXPECT_THAT(db.Rows("select VERBA from MCC_REGRA where COD_REGRA = 1"), ElementsAre(verba));
    }
    EXPECT_EQ(Gravado(), antes);
    Preenche(janela, "edtVerba", "");
    Preenche(janela, "edtChaveCodigo", "9");
    EXPECT_FALSE(Aciona(janela, nbPost));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("O código de uma regra gravada não pode ser alterado."));
    Aciona(janela, nbCancel);

    Aciona(janela, nbInsert);
    Preenche(janela, "edtChaveCodigo", "2");
    Preenche(janela, "edtDescricao", "repetida");
    Click(*Child<TRadioGroup>(janela, "rdgTipoRegra").Button(2));
    EXPECT_FALSE(Aciona(janela, nbPost));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Já existe um registro com Código = 2. Informe outro valor."));
    EXPECT_EQ(Texto(janela, "edtDescricao"), "repetida");
    EXPECT_EQ(modulo.Regras.cdsRegra.State(), DatasetState::Insert);
    Aciona(janela, nbCancel);
    EXPECT_EQ(Gravado(), antes);
}

TEST_F(MntRegra, ReadOnlyRefusesEveryChange)
{
    Mostra(1, true);
    EXPECT_EQ(janela.windowTitle(), "Consulta Regras de Comissões");
    const QStringList antes = Gravado();
    for (const TDBNavigator::Action acao : {nbInsert, nbDelete, nbEdit, nbPost})
        EXPECT_TRUE(janela.Navegador().Button(acao)->isHidden());
    Press(Child(janela, "edtDescricao"), Qt::Key_F3);
    Press(Child(janela, "edtDescricao"), Qt::Key_Delete, Qt::ControlModifier);
    Preenche(janela, "P_PER_COMISSAO", "9");
    Preenche(janela, "edtDescricao", "OUTRA");
    Press(Child(janela, "edtDescricao"), Qt::Key_F2);
    EXPECT_FALSE(Child<QWidget>(janela, "btnDuplicar").isEnabled());
    janela.btnDuplicarClick();
    janela.Duplica("CÓPIA");
    EXPECT_EQ(prompts.TakeTexts().size(), 1);
    EXPECT_FALSE(modulo.Regras.cdsRegra.IsEditing());
    EXPECT_EQ(Gravado(), antes);

    // Showing a rule from the formula window leaves the consultation as it is, until the window closes.
    Mostra(1, false);
    EXPECT_TRUE(janela.Navegador().Button(nbInsert)->isHidden());
    Preenche(janela, "P_PER_COMISSAO", "9");
    EXPECT_FALSE(modulo.Regras.cdsRegra.IsEditing());
    EXPECT_EQ(Gravado(), antes);
}

// Showing a rule from another window searches its code under the filters the user left.
TEST_F(MntRegra, ShowingARuleKeepsTheOtherFilters)
{
    db.Run("insert into MCC_REGRA values (4, 'INATIVA', 'P', 'N', null)");
    Preenche(janela, "edtTipoCon", "P");
    Child<QCheckBox>(janela, "chkSomenteAtivas").setChecked(true);
    Mostra(1);
    EXPECT_EQ(Texto(janela, "edtRegraCon"), "1");
    EXPECT_EQ(Texto(janela, "edtTipoCon"), "P");
    EXPECT_TRUE(Child<QCheckBox>(janela, "chkSomenteAtivas").isChecked());
    janela.MostraRegra(4, false);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Nenhum registro foi encontrado para as opções informadas."));
}

TEST_F(MntRegra, UntickingOutrosZeroesOnlyItsPercentage)
{
    Mostra(2);
    auto& servicos = Child<TCheckListBox>(janela, "O_IMPOSTOS_SERVICOS");
    QWidget& percentual = Child(janela, "O_PER_IMPOSTO_OUTROS_SERV");
    EXPECT_FALSE(percentual.isHidden());
    servicos.SetChecked(5, false);
    EXPECT_TRUE(percentual.isHidden());
    servicos.SetChecked(2, true);
    EXPECT_TRUE(Aciona(janela, nbPost));
    EXPECT_THAT(db.Rows("select IMPOSTOS_SERVICOS, PER_IMPOSTO_OUTROS_SERV from MCC_REGRA_OFICINA"),
                ElementsAre("111000|0"));

    Mostra(1);
    EXPECT_FALSE(Child(janela, "P_PER_IMPOSTO_OUTROS").isHidden());
    Child<TCheckListBox>(janela, "P_IMPOSTOS_PECAS").SetChecked(4, false);
    EXPECT_TRUE(Child(janela, "P_PER_IMPOSTO_OUTROS").isHidden());
    EXPECT_TRUE(Aciona(janela, nbPost));
    EXPECT_THAT(db.Rows("select IMPOSTOS_PECAS, PER_IMPOSTO_OUTROS from MCC_REGRA_PECA"), ElementsAre("00000|0"));
}

TEST_F(MntRegra, APartsBandHoldsPercentagesOrAValue)
{
    Mostra(1);
    EXPECT_FALSE(Child(janela, "P_VAL_FAIXA1").isEnabled());
    Aciona(janela, nbEdit);
    Retype(Child(janela, "P_VAL_FAIXA1"), "50");
    Press(Child(janela, "P_VAL_FAIXA1"), Qt::Key_Tab);
    EXPECT_TRUE(modulo.Regras.Detalhe("P")["PER_FAIXA1"].IsNull());
    Retype(Child(janela, "P_PER_FAIXA1_APRAZO"), "1,5");
    Press(Child(janela, "P_PER_FAIXA1_APRAZO"), Qt::Key_Tab);
    EXPECT_TRUE(modulo.Regras.Detalhe("P")["VAL_FAIXA1"].IsNull());
    EXPECT_TRUE(Aciona(janela, nbPost));
    EXPECT_THAT(db.Rows("select PER_FAIXA1, VAL_FAIXA1, PER_FAIXA1_APRAZO from MCC_REGRA_PECA"),
                ElementsAre("null|null|1,5"));
}

TEST_F(MntRegra, PaidValueTakesTheBandsAway)
{
    Mostra(3);
    EXPECT_TRUE(Child(janela, "V_grpFaixas").isEnabled());
    Preenche(janela, "V_APLICAR_SOBRE", "Valor Pago");
    EXPECT_FALSE(Child(janela, "V_grpFaixas").isEnabled());
    EXPECT_FALSE(Child(janela, "V_TIPO_FAIXA").isEnabled());
}

TEST_F(MntRegra, ACostingLineIsPickedAndSavedWithTheRuleByF2)
{
    db.Run(
        "insert into VEI_FORMULA_LINHA (EMPRESA, FORMULA, LINHA_FORMULA, DES_LINHA_FORMULA) values (1, 4, 2, 'FRETE')");
    Mostra(3);
    Preenche(janela, "V_PER_COMISSAO", "1,25");
    janela.findChild<TDBNavigator*>("navFormulaCusteio")->BtnClick(nbInsert);
    {
        const NextDialog linha([](QWidget& dialogo) {
            ASSERT_EQ(Oferecidos(dialogo).RowCount(), 1);
            Press(Child<GridWidget>(dialogo, "grdConsulta"), Qt::Key_Return);
        });
        Aperta(Child(janela, "V_CUSTEIO_CHAVE_FORMULA"), "btnBusca");
    }
    Preenche(janela, "V_CUSTEIO_TIPO", "Usar o valor");
    Preenche(janela, "V_CUSTEIO_TIPO_VALOR", "Valor Histórico");
    Press(Child(janela, "edtDescricao"), Qt::Key_F2);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_FALSE(modulo.Regras.cdsRegra.IsEditing());
    EXPECT_THAT(db.Rows("select PER_COMISSAO from MCC_REGRA_VEICULO where COD_REGRA = 3"), ElementsAre("1,25"));
    EXPECT_THAT(db.Rows("select EMPRESA_FORMULA, FORMULA, LINHA_FORMULA, CHAVE_FORMULA, TIPO, TIPO_VALOR"
                        " from MCC_REGRA_FORMULA_CUSTEIO where COD_REGRA = 3"),
                ElementsAre("1|4|2|1.4.2|V|H"));
}

TEST_F(MntRegra, ADuplicateThatFailsWritesNothingAndSaysSo)
{
    Mostra(1);
    const QStringList antes = Gravado();
    {
        const NextDialog vazio([](QWidget& dialogo) { Aperta(dialogo, "btnGerar"); });
        Aperta(janela, "btnDuplicar");
    }
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Nenhuma opção foi selecionada"));
    db->FailStatement(2);
    {
        const NextDialog falha([](QWidget& dialogo) {
            Type(Child(dialogo, "edtDescricaoDup"), "d'água");
            Aperta(dialogo, "btnGerar");
        });
        Aperta(janela, "btnDuplicar");
    }
    db->FailStatement(0);
    const QStringList textos = prompts.TakeTexts();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith("[Erro 2459] Erro durante a geração das referências.")) << textos[0].toStdString();
    EXPECT_EQ(Gravado(), antes);
    EXPECT_EQ(modulo.Regras.cdsRegra["COD_REGRA"].AsInteger(), 1);

    {
        const NextDialog copia([](QWidget& dialogo) {
            Type(Child(dialogo, "edtDescricaoDup"), "d'água");
            Aperta(dialogo, "btnGerar");
        });
        Aperta(janela, "btnDuplicar");
    }
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_EQ(modulo.Regras.cdsRegra["COD_REGRA"].AsInteger(), 4);
    EXPECT_THAT(db.Rows("select DES_REGRA, TIPO_REGRA, ATIVA, VERBA from MCC_REGRA where COD_REGRA = 4"),
                ElementsAre("d'água|P|S|null"));
    EXPECT_THAT(db.Rows("select TIPO_CALCULO, CONDICAO_AVISTA, PER_FAIXA1 from MCC_REGRA_PECA where COD_REGRA = 4"),
                ElementsAre("T|1.1|2"));
}

TEST_F(MntRegra, DuplicatingARuleUnderEditOffersToSaveItsChanges)
{
    Mostra(1);
    Preenche(janela, "edtDescricao", "peças alteradas");
    ASSERT_TRUE(modulo.Regras.cdsRegra.IsEditing());
    prompts.answers = {Button::Yes};
    const NextDialog copia([](QWidget& dialogo) {
        Type(Child(dialogo, "edtDescricaoDup"), "CÓPIA");
        Aperta(dialogo, "btnGerar");
    });
    Aperta(janela, "btnDuplicar");
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Esta transação ainda não foi salva.\r\nDeseja salvar?"));
    EXPECT_THAT(db.Rows("select COD_REGRA, DES_REGRA from MCC_REGRA where COD_REGRA in (1, 4) order by 1"),
                ElementsAre("1|peças alteradas", "4|CÓPIA"));
    EXPECT_EQ(modulo.Regras.cdsRegra["COD_REGRA"].AsInteger(), 4);
}

// The search, the costing lines that a vehicle rule reopens and the duplication run under the hourglass, and the
// normal cursor is back after each.
TEST_F(MntRegra, SearchesCostingAndDuplicationRunUnderTheHourglass)
{
    Click(Child(janela, "chkTodos"));
    EXPECT_THAT(SobAmpulheta(db, "from MCC_REGRA where", [&] { Aperta(janela, "btnProcurar"); }), ElementsAre(true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Dataset& regras = modulo.Regras.cdsRegra;
    ASSERT_EQ(regras.RowCount(), 3);
    EXPECT_THAT(SobAmpulheta(db, "MCC_REGRA_FORMULA_CUSTEIO", [&] { regras.Locate("COD_REGRA", {3}); }),
                ElementsAre(true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const NextDialog duplicacao([](QWidget& dialogo) {
        Type(Child(dialogo, "edtDescricaoDup"), "COPIA");
        Aperta(dialogo, "btnGerar");
    });
    EXPECT_THAT(SobAmpulheta(db, "insert into MCC_REGRA ", [&] { Aperta(janela, "btnDuplicar"); }), ElementsAre(true));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_THAT(db.Rows("select DES_REGRA from MCC_REGRA where COD_REGRA = 4"), ElementsAre("COPIA"));
}

TEST_F(MntRegra, AnotherRuleOpensOnTheParametersPage)
{
    Mostra(1);
    auto& pecas = Child<QTabWidget>(janela, "P_pgeTipo");
    pecas.setCurrentIndex(1);
    Aciona(janela, nbEdit);
    Aciona(janela, nbCancel);
    EXPECT_EQ(pecas.currentIndex(), 1);
    Mostra(2);
    Mostra(1);
    EXPECT_EQ(pecas.currentIndex(), 0);
}

TEST_F(MntRegra, OpensAtTheTopLeftOfTheWorkspace)
{
    QMdiArea area;
    area.resize(1366, 610);
    area.show();
    TdmComissoesCustomizadas outroModulo{conexao};
    QMdiSubWindow* moldura = area.addSubWindow(new TfrmMntRegra(outroModulo));
    // As the workspace lays it out: centred, no larger than the workspace.
    moldura->setGeometry(QRect(QPoint(), area.viewport()->size()));
    moldura->show();
    EXPECT_EQ(moldura->pos(), QPoint(10, 10));
    EXPECT_TRUE(QRect(QPoint(), area.viewport()->size()).contains(moldura->geometry())) << "nothing past the edges";

    // One that cannot shrink to fit below the corner keeps to the top.
    auto* alta = new TfrmMntRegra(outroModulo);
    alta->setMinimumHeight(area.viewport()->height());
    QMdiSubWindow* outra = area.addSubWindow(alta);
    outra->setGeometry(QRect(QPoint(), area.viewport()->size()));
    outra->show();
    EXPECT_EQ(outra->pos(), QPoint(10, 0));
}

} // namespace
