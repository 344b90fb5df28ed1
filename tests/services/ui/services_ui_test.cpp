#include "components/forms/flat_style.h"
#include "services/general/skin_usuario.h"
#include "services/support/test_services.h"
#include "services/ui/msg_erro_form.h"
#include "services/ui/skins_qt.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/themed.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

using namespace testing;

namespace {

TEST(ErrorWindow, ShowsTheWholeReportAlreadyLogged)
{
    TestServices app;
    VisorMsgErro viewer;
    // In the middle of the screen, not over the window in front.
    QWidget front;
    front.setGeometry(0, 0, 320, 200);
    ShowActive(front);
    const QString message = "Não foi possível gravar a nota <b>123</b>.\nVerifique o cadastro do cliente.";
    NextDialog window([&](QWidget& form) {
        SaveScreenshot(form, "msg_erro");
        EXPECT_EQ(form.parentWidget(), &front);
        const QPoint middle = form.screen()->availableGeometry().center();
        EXPECT_LE((form.geometry().center() - middle).manhattanLength(), 4)
            << form.geometry().x() << "," << form.geometry().y();
        EXPECT_EQ(Child<QLabel>(form, "labFormulario").text(), "udmGeralServer");
        EXPECT_EQ(Child<QLabel>(form, "labDataErro").text(), "01/03/2024 14:05:09");
        EXPECT_EQ(Child<QPlainTextEdit>(form, "memoLog").toPlainText(), message);
        EXPECT_THAT(app.db.Rows("select FORMULARIO, SQL, ZAVOR_GVX from GER_LOG_ERRO"),
                    ElementsAre("udmGeralServer||N"));
        // A fixed single border without buttons of its own, and its note framed: OK is the only way out.
        EXPECT_EQ(std::pair(form.minimumSize(), form.maximumSize()), std::pair(QSize(456, 263), QSize(456, 263)));
        EXPECT_FALSE(form.windowFlags()
                     & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                        | Qt::WindowContextHelpButtonHint));
        EXPECT_EQ(Child<QLabel>(form, "Panel1").frameShape(), QFrame::Box);
        QTest::keyClick(&form, Qt::Key_Escape);
        form.close();
        EXPECT_TRUE(form.isVisible());
        Click(Child(form, "btnOk"));
        EXPECT_FALSE(form.isVisible());
    });
    app.geral.Erros().MensagemErro({.formulario = "udmGeralServer", .mensagem = message},
                                   QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));
}

TEST(UserSkin, IsAppliedAtLoginAndTheDefaultIsTheTheme)
{
    TestServices app;
    app.LogIn();
    SkinsQt skins;
    const QPalette colours = QApplication::palette();
    const auto styleAfterLogin = [&](const ::Value& skin) {
        app.db->Execute("update GER_USUARIO set SKIN = ?", {skin});
        app.geral.AtualizaVarLogin();
        EXPECT_EQ(QApplication::palette().highlight(), colours.highlight());
        return dynamic_cast<FlatStyle*>(QApplication::style()) ? "theme" : QApplication::style()->name();
    };

    EXPECT_EQ(styleAfterLogin("Desconhecida"), "theme");
    EXPECT_EQ(styleAfterLogin("Windows"), "windows");
    EXPECT_EQ(styleAfterLogin("Padrão"), "theme");
    EXPECT_EQ(styleAfterLogin("Fusion"), "fusion");
    EXPECT_EQ(styleAfterLogin({}), "theme");
}

} // namespace
