#include "screenshots.h"

#include "platform/clock.h"
#include "services/ui/msg_erro_form.h"
#include "shell/ambiente/ambiente_form.h"
#include "shell/local_servidor_form.h"
#include "shell/login/senha_form.h"
#include "shell/sel_usuario_form.h"

namespace {

void ShowLoginAndMainWindow(TestProgram& program)
{
    const NextDialog login([](QWidget& dialog) {
        Type(Child(dialog, "edtUsuario"), DemoInstallation::User);
        Type(Child(dialog, "edtSenha"), DemoInstallation::Password);
        Shoot(dialog, "login");
    });
    program.Start();
    Shoot(program.LogIn(), "principal");
}

void ShowDialogs(TestProgram& program)
{
    program.LogIn();

    TfrmLocalServidor localServidor;
    Shoot(localServidor, "local-servidor");
    TfrmMntAmbiente ambiente;
    Shoot(ambiente, "ambiente");
    TfrmSelUsuario usuarios;
    Shoot(usuarios, "selecao-usuarios");

    TfrmMntSenha senha;
    ShowActive(senha);
    Type(Child(senha, "edtSenhaAtual"), DemoInstallation::Password);
    Type(Child(senha, "edtNovaSenha"), "Outra#Senha42");
    Shoot(senha, "altera-senha");

    TfrmMsgErro erro({.formulario = "frmMenu",
                      .mensagem = "Não foi possível ler os períodos.",
                      .sql = "select * from MCC_PERIODO",
                      .eMessage = "Connection lost to database",
                      .usuario = 1,
                      .empresa = 1,
                      .revenda = 1},
                     Clock::Now());
    Shoot(erro, "erro");
}

const Scene login("login", ShowLoginAndMainWindow);
const Scene dialogs("shell-dialogs", ShowDialogs);

} // namespace
