#include "billing/faturamento/faturamento.h"
#include "billing/faturamento/faturamento2.h"
#include "billing/veiculos/veiculo_compartilhado.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "shell/menu/area_janelas.h"
#include "shell/support/test_program.h"
#include "support/printers.h"

#include <QMdiSubWindow>
#include <QTimer>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class TJanelaDeTeste : public QWidget
{
public:
    TJanelaDeTeste()
    {
        setObjectName("frmTeste");
        setWindowTitle("Janela de Teste");
        resize(500, 300);
        edtTexto.setObjectName("edtTexto");
        JanelaPrincipal::Current().RestauraDefault(*this, *this);
    }

    QLineEdit edtTexto{this};
    bool recusaFechar = false;

private:
    void closeEvent(QCloseEvent* event) override
    {
        event->setAccepted(!recusaFechar);
        JanelaPrincipal::Current().GravaDefault(*this, *this);
    }
};

class MainWindow : public testing::Test, protected TestProgram
{
protected:
    MainWindow()
    {
        for (TFuncaoMenu& function : functions)
            function.cria = [] { return std::make_unique<TJanelaDeTeste>(); };
    }

    TJanelaDeTeste& OpenWindow(TJanela window) { return dynamic_cast<TJanelaDeTeste&>(Open(window)); }
    QString Text(const QString& label) const { return Child<QLabel>(Menu(), label).text(); }

    /// Answers the dealerships on offer.
    QStringList Switch(int entry, const char* button = "btnOk")
    {
        QStringList entries;
        const NextDialog ambiente([&](QWidget& dialog) {
            auto& cbxRevenda = Child<QComboBox>(dialog, "cbxRevenda");
            for (int item = 0; item < cbxRevenda.count(); ++item)
                entries << cbxRevenda.itemText(item);
            cbxRevenda.setCurrentIndex(entry);
            Click(Child(dialog, button));
        });
        Click(Child(Menu(), "barAmbiente"));
        return entries;
    }

    /// Where the context, the session row and the status bar say that the user works, and as which seller.
    QString Whereabouts()
    {
        return QString("%1 %2 %3 %4")
            .arg(Aplicacao->DadosRevenda.NomeFantasia.section(u' ', -1),
                 Rows("select EMPRESA, REVENDA from GER_SESSAO_USUARIO where USUARIO = 1").join(u','),
                 Text("lblRevenda").section(u' ', 1, 1))
            .arg(Aplicacao->DadosUsuario.VendedorUsuario);
    }
};

TEST_F(MainWindow, ShowsItsButtonsAndWhoWorksWhere)
{
    QStringList captions;
    for (const QToolButton* button : Child(LogIn(), "pnlBarraBotoes").findChildren<QToolButton*>()) {
        EXPECT_EQ(button->isEnabled(), button->isVisible());
        if (button->isVisible())
            captions << button->text();
    }
    EXPECT_THAT(captions, ElementsAre("Períodos", "Regras", "Fórmulas", "Layout Txt ", "Cálculo", "Férias", "Sair"));
    EXPECT_EQ(Text("lblData"), FormatDate(Clock::Today()));
    EXPECT_EQ(Text("lblUsuario"), "Usuário: DEMO");
    EXPECT_EQ(Text("lblRevenda"), "Empresa/Revenda [1.1] - Ipê Dourado Veículos Ltda");
}

TEST_F(MainWindow, AMenuHintShowsItsOptionUntilTheNextLogin)
{
    TfrmMenu& menu = LogIn();
    const QWidget& painel = *Child(menu, "lblOpcao").parentWidget();
    EXPECT_FALSE(painel.isVisible());

    menu.DisplayHint("MenuOpcao:Cálculo de Comissões do Período");
    EXPECT_EQ(Text("lblOpcao"), "Cálculo de Comissões");
    EXPECT_TRUE(painel.isVisible());
    menu.DisplayHint("Duplo clique para alterar ambiente");
    EXPECT_EQ(Text("lblOpcao"), "");
    EXPECT_FALSE(painel.isVisible());

    // Logged in, the user changes through the login window.
    menu.DisplayHint("MenuOpcao:Férias");
    {
        const NextDialog login([](QWidget& dialog) {
            Retype(Child(dialog, "edtUsuario"), "admin");
            Retype(Child(dialog, "edtSenha"), DemoInstallation::Password);
            Click(Child(dialog, "btnOk"));
        });
        menu.spbTrocaLoginClick();
    }
    EXPECT_EQ(Text("lblUsuario"), "Usuário: ADMIN");
    EXPECT_EQ(Text("lblOpcao"), "");
    EXPECT_TRUE(menu.isVisible());

    const NextDialog cancelado([](QWidget& dialog) { Click(Child(dialog, "btnCancelar")); });
    menu.spbTrocaLoginClick();
    EXPECT_FALSE(menu.isVisible());
}

TEST_F(MainWindow, LoggingInAgainHandsOverToANewerExecutableFirst)
{
    TfrmMenu& menu = LogIn();
    RecordingLauncher launcher;
    const QDir folder = QFileInfo(demo.Executable()).dir();
    const QString candidate = folder.filePath("atualizacao/comissoes");
    QFile(candidate).open(QFile::WriteOnly);
    const QDateTime running = QFileInfo(demo.Executable()).lastModified();
    QFile(candidate).setFileTime(running.addSecs(60), QFile::FileModificationTime);

    // No login window should open; if one does, it is cancelled.
    QTimer::singleShot(0, &menu, [] {
        if (QWidget* login = QApplication::activeModalWidget())
            login->close();
    });
    menu.spbTrocaLoginClick();
    EXPECT_THAT(launcher.commands,
                ElementsAre(Command{folder.filePath("QELUpd.exe"), {candidate, demo.Executable(), "comissoes"}}));
    EXPECT_FALSE(menu.isVisible());
    EXPECT_THAT(prompts.shown, IsEmpty());
}

TEST_F(MainWindow, OpensOneWindowOfAKindAndForgetsItWhenItCloses)
{
    LogIn();
    const QPointer formulas = &OpenWindow(TJanela::Formulas);
    EXPECT_EQ(formulas->size(), QSize(500, 300));
    Type(formulas->edtTexto, "lembrado");
    Open(TJanela::Regras).parentWidget()->move(80, 40);
    EXPECT_EQ(&OpenWindow(TJanela::Formulas), formulas);
    EXPECT_TRUE(formulas->edtTexto.hasFocus());
    EXPECT_TRUE(Child<QToolButton>(Menu(), "btnFormulas").isChecked());
    JanelaPrincipal::Current().MostraPeriodo("Período Cálculo Comissão : 01/01/2026 a 31/01/2026");
    SaveScreenshot(Menu(), "janelas");

    formulas->close();
    EXPECT_FALSE(Menu().JaExiste(TJanela::Formulas));
    EXPECT_TRUE(Child<QToolButton>(Menu(), "btnRegras").isChecked());
    EXPECT_EQ(OpenWindow(TJanela::Formulas).edtTexto.text(), "lembrado");
    EXPECT_TRUE(QTest::qWaitFor([&] { return formulas.isNull(); }));
}

TEST_F(MainWindow, TheFrameMaximizesAndClosesItsWindow)
{
    LogIn();
    QWidget& frame = *Open(TJanela::Regras).parentWidget();
    const auto clickTitleBar = [&](int fromTheRight) {
        const QPoint place(frame.width() - fromTheRight, 12);
        QTest::mouseMove(frame.window()->windowHandle(), frame.mapTo(frame.window(), place));
        QTest::mouseClick(&frame, Qt::LeftButton, {}, place);
    };
    clickTitleBar(35);
    EXPECT_EQ(frame.size(), frame.parentWidget()->size());
    SaveScreenshot(Menu(), "maximizada");
    clickTitleBar(15);
    EXPECT_FALSE(Menu().JaExiste(TJanela::Regras));
    EXPECT_FALSE(Child<QToolButton>(Menu(), "btnRegras").isChecked());
}

TEST_F(MainWindow, MaintenanceNeedsItsRight)
{
    LogIn("CONSULTA");
    for (const TFuncaoMenu& function : functions) {
        if (function.botao.isEmpty())
            continue;
        SCOPED_TRACE(function.botao.toStdString());
        emit Child<QToolButton>(Menu(), function.botao).clicked();
        const bool free = function.janela == TJanela::Calculo || function.janela == TJanela::Ferias;
        EXPECT_EQ(Menu().JaExiste(function.janela), free);
        EXPECT_EQ(prompts.TakeTexts().join(u'|'), free || function.janela == TJanela::Extras
                                                      ? ""
                                                      : "Usuário não possui permissão para executar a função.");
    }
}

TEST_F(MainWindow, AWindowThatCannotBeMadeOpensNothing)
{
    functions.front().cria = []() -> std::unique_ptr<QWidget> { throw Error("Sem tabela."); };
    Click(Child(LogIn(), "btnPeriodo"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Sem tabela."));
    EXPECT_THAT(Menu().findChildren<QMdiSubWindow*>(), IsEmpty());
}

TEST_F(MainWindow, AWindowThatRefusesToCloseHoldsTheProgramButNotASwitch)
{
    LogIn();
    TJanelaDeTeste& editing = OpenWindow(TJanela::Regras);
    editing.recusaFechar = true;
    Open(TJanela::Ferias);
    EXPECT_EQ(Aplicacao->Exibicao.PosicaoFormGravada, 30);
    Switch(1);
    EXPECT_EQ(Aplicacao->Revenda, 2);
    EXPECT_EQ(Aplicacao->Exibicao.PosicaoFormGravada, 60);
    EXPECT_FALSE(Menu().JaExiste(TJanela::Ferias));

    Click(Child(Menu(), "btnFechar"));
    EXPECT_TRUE(editing.isVisible());
    editing.recusaFechar = false;
    Click(Child(Menu(), "btnFechar"));
    EXPECT_FALSE(Menu().isVisible());
}

TEST_F(MainWindow, OnlyASwitchThatLoadsMovesTheUser)
{
    Sql("delete from FAT_VENDEDOR where USUARIO = 1;"
        "insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO) values (1, 1, 9001, 1);"
        "insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO) values (1, 2, 9002, 1)");
    LogIn();
    const QString atHome = "Matriz 1|1 [1.1] 9001";
    Switch(1, "btnCancelar");
    EXPECT_EQ(Whereabouts(), atHome);

    Sql("insert into GER_SESSAO_USUARIO (ID, USUARIO, EMPRESA, REVENDA, ACERTA_ESTOQUE) values (7, 2, 1, 2, 'S')");
    Switch(1);
    EXPECT_TRUE(prompts.TakeTexts().join(u'|').endsWith("estoque. Troca de ambiente não permitida."));
    EXPECT_EQ(Whereabouts(), atHome);

    Sql("delete from GER_SESSAO_USUARIO where ID = 7;"
        "update PEC_PARAMETRO set DATA_ENCERRAMENTO = current_date - 100 where REVENDA = 2");
    Switch(1);
    EXPECT_EQ(prompts.TakeTexts().size(), 1);
    EXPECT_EQ(Whereabouts(), atHome);

    demo.Refresh();
    Switch(1);
    EXPECT_THAT(prompts.shown, IsEmpty());
    EXPECT_EQ(Whereabouts(), "Litoral 1|2 [1.2] 9002");
}

TEST_F(MainWindow, ASwitchThatCannotMoveTheSessionRowIsUndone)
{
    Sql("alter table GER_SESSAO_USUARIO add constraint GER_SESSAO_TESTE check (REVENDA <> 2)");
    LogIn();
    const QString atHome = Whereabouts();
    Switch(1);
    EXPECT_THAT(prompts.TakeTexts().join(u'|').toStdString(), testing::HasSubstr("GER_SESSAO_TESTE"));
    EXPECT_EQ(Whereabouts(), atHome);
    EXPECT_EQ(Aplicacao->Revenda, 1);
}

TEST_F(MainWindow, AUserOfAGroupIsOfferedOnlyTheirDealerships)
{
    Sql("update GER_REVENDA set USA_NOME_FANTASIA_RODAPE = 'N' where REVENDA = 1");
    LogIn("ADMIN");
    EXPECT_THAT(Switch(0), ElementsAre("[1.1] Ipê Dourado Veículos Ltda", "[1.2] Ipê Dourado Litoral"));
    LogIn("CONSULTA");
    EXPECT_THAT(Switch(0), ElementsAre("[1.1] Ipê Dourado Veículos Ltda"));
}

TEST_F(MainWindow, TheMonitorRecordsAndBlinks)
{
    auto& monitor = Child<QAction>(LogIn(), "MonitordeSQLmonitortxt1");
    monitor.trigger();
    Open(TJanela::Calculo);
    EXPECT_TRUE(ReadFile(Aplicacao->JuntoAoExecutavel("monitor.txt")).contains("GER_DEFAULT"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Text("lblData") == "Monitor"; }, 60'000));

    monitor.trigger();
    EXPECT_FALSE(dmConexao->MonitorAtivo());
    EXPECT_EQ(Text("lblData"), FormatDate(Aplicacao->DataProcessamento));
}

TEST_F(MainWindow, TheIdleMessageTimerWouldFindMailAndApprovals)
{
    Sql("insert into GER_APROVACAO (USUARIO_APROV) values (1);"
        "insert into GER_MENSAGEM (USUARIO_DESTINO, SITUACAO) values (1, 'N')");
    auto& timer = Child<QTimer>(LogIn(), "tmrIntervaloMsg");
    EXPECT_FALSE(timer.isActive());
    timer.start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !prompts.shown.isEmpty(); }, 60'000));
    EXPECT_TRUE(Menu().JaExiste(TJanela::Correio));
}

TEST(AreaJanelas, ChoosesThePictureByTheScreen)
{
    EXPECT_EQ(TAreaJanelas::ArquivoDeFundo(800), "Fundo800.bmp");
    EXPECT_EQ(TAreaJanelas::ArquivoDeFundo(1024), "Fundo1024.bmp");
    EXPECT_EQ(TAreaJanelas::ArquivoDeFundo(1025), "Fundo1280.bmp");
}

TEST_F(MainWindow, TheFirstCalculationMakesTheBillingAndVehicleModulesOnce)
{
    functions = FuncoesDoMenu();
    // The statements from the press of "Cálculo" to the window being made, to compare the first press with a later
    // one: making the modules runs none.
    qint64 antes = 0;
    std::vector<qint64> comandos;
    for (TFuncaoMenu& function : functions) {
        if (function.janela == TJanela::Calculo) {
            function.cria = [&, cria = function.cria] {
                comandos.push_back(dmConexao->Banco().StatementCount() - antes);
                return cria();
            };
        }
    }
    LogIn();
    EXPECT_EQ(dmFaturamento2, nullptr);
    EXPECT_EQ(dmVeiculoCompartilhado, nullptr);
    antes = dmConexao->Banco().StatementCount();
    Open(TJanela::Calculo);
    ASSERT_NE(dmFaturamento2, nullptr);
    ASSERT_NE(dmFaturamento, nullptr);
    ASSERT_NE(dmVeiculoCompartilhado, nullptr);
    EXPECT_TRUE(Menu().JaExiste(TJanela::Calculo));
    EXPECT_EQ(dmVeiculoCompartilhado->Server().Conexao(), &dmConexao->Banco());
    EXPECT_EQ(dmVeiculoCompartilhado->Server().BancoDados(), "INTERBASE");
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());

    TdmFaturamento2* const primeiro = dmFaturamento2;
    for (QMdiSubWindow* janela : Menu().findChildren<QMdiSubWindow*>())
        janela->close();
    QCoreApplication::processEvents();
    ASSERT_FALSE(Menu().JaExiste(TJanela::Calculo));
    antes = dmConexao->Banco().StatementCount();
    Open(TJanela::Calculo);
    EXPECT_EQ(dmFaturamento2, primeiro);
    ASSERT_EQ(comandos.size(), 2U);
    EXPECT_EQ(comandos[0], comandos[1]);
    Stop();
    EXPECT_EQ(dmFaturamento2, nullptr);
}

} // namespace
