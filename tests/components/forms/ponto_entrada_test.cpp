#include "../edits/edit_form.h"
#include "components/edits/date_picker.h"
#include "components/edits/radio_group.h"
#include "components/forms/ponto_entrada.h"
#include "core/support/test_context.h"

#include <QCheckBox>
#include <QPushButton>
#include <QToolButton>

using testing::IsEmpty;

namespace {

/// A customer's window, and the folder beside the executable where its library goes.
class PontoEntrada : public EditForm, public TestContext
{
protected:
    PontoEntrada()
    {
        form.setWindowTitle("Cliente");
        botao->setObjectName("btnPontoEntrada");
        botao->hide();
        rdgTipo.setObjectName("rdgTipo");
        layout.addRow(&rdgTipo);
        dtpData.Clear();
        QDir(Folder()).mkdir("CustomizacaoDLL");
    }

    void Instala(const QString& biblioteca, const QString& nome = "customizacao_7.so")
    {
        ASSERT_TRUE(QFile::copy(biblioteca, Folder() + "/CustomizacaoDLL/" + nome));
        aplicacao.Execucao.UltimoMenuChamado = 7;
        ponto.DLLPontoEntrada(aplicacao);
    }

    QToolButton* const botao = new QToolButton(&form);
    QLineEdit& edtCodigo = Add<QLineEdit>("edtCodigo");
    QLineEdit& edtNome = Add<QLineEdit>("edtNome");
    QLineEdit& edtObs = Add<QLineEdit>("edtObs");
    QLineEdit& edtPedido = Add<QLineEdit>("edtPedido");
    TDatePicker& dtpData = Add<TDatePicker>("dtpData");
    TRadioGroup rdgTipo{"Tipo", {{"Física"}, {"Jurídica"}}};
    TPontoEntrada ponto{form};
};

TEST_F(PontoEntrada, LeavingAListedFieldOrPressingAButtonAsksTheLibrary)
{
    Instala(CUSTOMIZACAO_TESTE);
    EXPECT_EQ(form.windowTitle(), "Cliente - DLL Customizada");
    EXPECT_TRUE(botao->isVisibleTo(&form));
    auto& copia = Child<QPushButton>(ponto, "btnCopia");
    EXPECT_EQ(copia.text(), "Copiar código");

    Type(edtCodigo, "12");
    Type(edtNome, "joão");
    Leave();
    EXPECT_EQ(edtNome.text(), "JOÃO – revisado");
    // Nothing is chosen in the radio group, and the date picker holds no date.
    const QString pedido = edtPedido.text();
    EXPECT_TRUE(pedido.startsWith(R"({"FORMNAME":"Cliente - DLL Customizada","CAMPOCHAMADADLL":"edtNome",)"
                                  R"("EMPRESA":"1","REVENDA":"1","VALORESCAMPOS":[{"edtOutro":"","edtCodigo":"12",)"))
        << pedido.toStdString();
    EXPECT_TRUE(pedido.contains(R"("dtpData":"","rdgTipo":""}])")) << pedido.toStdString();

    Type(edtObs, "a apagar");
    ponto.show();
    SaveScreenshot(ponto, "ponto_entrada");
    Click(copia);
    EXPECT_EQ(edtObs.text(), "Código 12");
    EXPECT_TRUE(edtPedido.text().contains(R"("CAMPOCHAMADADLL":"btnCopia")"));

    // Fields that are not listed call nothing.
    edtPedido.clear();
    Type(edtCodigo, "3");
    Leave();
    EXPECT_EQ(edtPedido.text(), "");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(PontoEntrada, AFieldWithItsOwnExitAndTheBoundControlsAreSentAsTheirKindsSay)
{
    Dataset cliente{{{"ATIVO", FieldType::Text, 1}, {"APELIDO"}, {"NASCIMENTO", FieldType::Date}}};
    cliente.AppendRecord({Value(), "Zé", QDate(2000, 1, 2)});
    auto& chkAtivo = Add<QCheckBox>("chkAtivo");
    Bind(&chkAtivo, cliente, "ATIVO");
    auto& edtApelido = Add<QLineEdit>("edtApelido");
    Bind(&edtApelido, cliente, "APELIDO");
    auto& dtpNascimento = Add<TDatePicker>("dtpNascimento");
    Bind(&dtpNascimento, cliente, "NASCIMENTO");
    TPontoEntrada::SaidaPropria(edtNome);
    aplicacao.Instalacao.Desenvolvimento = "S";
    aplicacao.DadosUsuario.GrupoUsu = 0;
    Instala(CUSTOMIZACAO_TESTE);

    // The development hint names only the bound edits and combos.
    EXPECT_EQ(edtApelido.toolTip(), "Campo de ponto de entrada: (edtApelido)");
    EXPECT_EQ(chkAtivo.toolTip(), "");
    EXPECT_EQ(dtpNascimento.toolTip(), "");
    EXPECT_EQ(edtCodigo.toolTip(), "");

    Type(edtNome, "joão");
    Leave();
    EXPECT_EQ(edtNome.text(), "joão");
    EXPECT_EQ(edtPedido.text(), "");

    Click(Child<QPushButton>(ponto, "btnCopia"));
    EXPECT_TRUE(edtPedido.text().contains(R"("chkAtivo":"","edtApelido":"Z\u00e9")")) << edtPedido.text().toStdString();
}

TEST_F(PontoEntrada, AnAnswerChoosesOnlyTheItemNamedBeforeItsEquals)
{
    auto& cboSigla = Add<QComboBox>("cboSigla");
    cboSigla.addItems({"RJ", "SP"});
    cboSigla.setCurrentIndex(1);
    auto& cboEstado = Add<QComboBox>("cboEstado");
    cboEstado.addItems({"RJ=Rio de Janeiro", "SPX=Outro", "SP=São Paulo"});
    TRadioGroup rdgSigla{"Sigla", {{"RJ"}, {"SP"}}};
    rdgSigla.setObjectName("rdgSigla");
    rdgSigla.SetItemIndex(0);
    layout.addRow(&rdgSigla);
    TRadioGroup rdgEstado{"Estado", {{"RJ=Rio de Janeiro"}, {"SP=São Paulo"}}};
    rdgEstado.setObjectName("rdgEstado");
    layout.addRow(&rdgEstado);
    Instala(CUSTOMIZACAO_TESTE);

    Click(Child<QPushButton>(ponto, "btnCopia"));
    EXPECT_EQ(cboSigla.currentIndex(), -1) << "a plain item has no name, even the one chosen";
    EXPECT_EQ(cboEstado.currentIndex(), 2);
    EXPECT_EQ(rdgEstado.ItemIndex(), 1);
    EXPECT_EQ(rdgSigla.ItemIndex(), -1);
}

TEST_F(PontoEntrada, ALibraryWithoutBothExportsOffersNothing)
{
    Instala(CUSTOMIZACAO_SEM_EXPORT);
    EXPECT_EQ(form.windowTitle(), "Cliente - DLL Customizada");
    EXPECT_TRUE(botao->isVisibleTo(&form));
    EXPECT_THAT(ponto.findChildren<QPushButton*>(), IsEmpty());
    Type(edtNome, "joão");
    Leave();
    EXPECT_EQ(edtNome.text(), "joão");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(PontoEntrada, TheLibraryMustBeNamedAfterTheMenuExactly)
{
    Instala(CUSTOMIZACAO_TESTE, "Customizacao_7.so");
    EXPECT_EQ(form.windowTitle(), "Cliente");
    EXPECT_FALSE(botao->isVisibleTo(&form));
    Type(edtNome, "joão");
    Leave();
    EXPECT_EQ(edtNome.text(), "joão");
}

} // namespace
