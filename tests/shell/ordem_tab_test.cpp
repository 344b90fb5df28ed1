#include "shell/ambiente/ambiente_form.h"
#include "shell/local_servidor_form.h"
#include "shell/login/senha_form.h"
#include "shell/support/test_program.h"
#include "support/printers.h"

#include <QApplication>

using testing::ElementsAre;

namespace {

/// The controls that Tab visits, once round from the one that has the focus, by the object name of each or of the
/// control it is part of.
QStringList TabOrder(QWidget& dialog)
{
    ShowActive(dialog);
    QStringList names;
    QWidget* const first = QApplication::focusWidget();
    for (QWidget* at = first; at && names.size() < 20;) {
        QWidget* named = at;
        while (named->objectName().isEmpty() || named->objectName().startsWith("qt_"))
            named = named->parentWidget();
        names << named->objectName();
        Press(*at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == first)
            break;
    }
    return names;
}

class TabOrderOf : public testing::Test, protected TestProgram
{};

TEST_F(TabOrderOf, TheShellsDialogs)
{
    {
        const NextDialog login([](QWidget& dialog) {
            EXPECT_THAT(TabOrder(dialog), ElementsAre("edtUsuario", "edtSenha", "dtpData", "btnOk", "btnCancelar"));
            Click(Child(dialog, "btnCancelar"));
        });
        Start();
    }
    LogIn();

    TfrmMntAmbiente ambiente;
    EXPECT_THAT(TabOrder(ambiente), ElementsAre("btnOk", "btnCancelar", "dtpData", "cbxRevenda"));
    TfrmMntSenha senha;
    EXPECT_THAT(TabOrder(senha),
                ElementsAre("edtSenhaAtual", "edtNovaSenha", "edtConfirmacao", "btnOk", "btnCancelar"));
    // "OK" waits for a folder.
    TfrmLocalServidor localServidor;
    EXPECT_THAT(TabOrder(localServidor), ElementsAre("edtLocalServidor", "btnCancelar"));
}

} // namespace
