#include "screenshots.h"

#include "shell/correio/correio_form.h"
#include "shell/correio/opcoes_correio_form.h"

#include <QPlainTextEdit>

namespace {

void ShowMail(TestProgram& program)
{
    program.Sql("insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
                " values (current_timestamp - 3, 2, 1, 'Fechamento de março', 'Os valores da oficina já conferem."
                "\n\nOtávio Brandão', 'L');"
                "insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
                " values (current_timestamp - 1, 0, 1, 'Nova regra de peças', 'A faixa 3 passa a 2,5%.', 'N')");
    TfrmMenu& menu = program.LogIn();
    auto& mail = dynamic_cast<TfrmCorreio&>(menu.AbreJanela(TJanela::Correio));
    Shoot(mail, "correio");

    const NextDialog compose([](QWidget& dialog) {
        Type(Child(dialog, "edtAssunto"), "Reunião de metas");
        Shoot(dialog, "correio-nova-mensagem");
        Click(Child(dialog, "btnCancelar"));
    });
    Click(Child(mail, "btnResponder"));
    const NextDialog options([](QWidget& dialog) {
        Shoot(dialog, "correio-opcoes");
        Click(Child(dialog, "btnCancelar"));
    });
    Click(Child(mail, "btnOpcoes"));
}

const Scene mail("correio", ShowMail);

} // namespace
