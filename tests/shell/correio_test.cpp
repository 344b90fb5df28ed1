#include "components/grids/grid_widget.h"
#include "core/aplicacao.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "services/general/geral_bd.h"
#include "shell/correio/correio_form.h"
#include "shell/support/test_program.h"
#include "support/printers.h"

#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

constexpr auto Messages = "select USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, SITUACAO, SITUACAO_ORIGEM"
                          " from GER_MENSAGEM order by DTA_MENSAGEM, USUARIO_DESTINO";
constexpr auto Audit = "select L.TIPO_ALTERACAO, L.USUARIO, I.CAMPO, I.VALOR_ANTERIOR, I.VALOR_ATUAL"
                       " from GER_LOG_CADASTROS L join GER_LOG_CADASTROS_ITENS I on I.LOG_CADASTROS = L.LOG_CADASTROS"
                       " where L.TABELA = 'GER_MENSAGEM' order by L.LOG_CADASTROS";

class Mail : public testing::Test, protected TestProgram
{
protected:
    TfrmCorreio& OpenMail(const QString& user)
    {
        LogIn(user);
        return dynamic_cast<TfrmCorreio&>(Menu().AbreJanela(TJanela::Correio));
    }

    static void Write(QWidget& dialog, const QString& to, const QString& subject, const QString& text = "Olá")
    {
        Retype(Child(dialog, "edtPara"), to);
        Retype(Child(dialog, "edtAssunto"), subject);
        auto& memo = Child<QPlainTextEdit>(dialog, "mmoMensagem");
        memo.setPlainText(text + memo.toPlainText());
        Click(Child(dialog, "btnEnviar"));
    }

    /// Through the window, as the user there.
    void Send(TfrmCorreio& mail, const QString& to, const QString& subject, const QString& text = "Olá")
    {
        const NextDialog compose([&](QWidget& dialog) { Write(dialog, to, subject, text); });
        Click(Child(mail, "btnNova"));
    }

    static QStringList Lines(TfrmCorreio& mail, const char* grid)
    {
        return Child<GridWidget>(mail, grid).ColumnTexts("ASSUNTO");
    }

    static void Page(TfrmCorreio& mail, int page) { Child<QTabWidget>(mail, "pgeCaixa").setCurrentIndex(page); }
};

TEST_F(Mail, TwoUsersWriteReadAndReply)
{
    TfrmCorreio& helena = OpenMail("demo");
    Send(helena, "consulta, admin", "Comissão de março");
    EXPECT_THAT(Rows(Messages), ElementsAre("1|0|Comissão de março|N|null", "1|2|Comissão de março|N|null"));
    EXPECT_THAT(Rows("select count(distinct DTA_MENSAGEM), count(distinct MENSAGEM) from GER_MENSAGEM"),
                ElementsAre("1|1"));
    EXPECT_THAT(Rows("select MENSAGEM from GER_MENSAGEM where USUARIO_DESTINO = 2").value(0).toStdString(),
                HasSubstr("Olá\n\nHelena Vasconcelos\n"));
    // An insert is logged by its first filled field.
    const QStringList inserts = Rows(Audit);
    ASSERT_EQ(inserts.size(), 2);
    for (const QString& insert : inserts)
        EXPECT_TRUE(insert.startsWith("I|1|DTA_MENSAGEM||")) << insert.toStdString();
    Page(helena, 1);
    EXPECT_THAT(Lines(helena, "grdEnviados"), ElementsAre("Comissão de março", "Comissão de março"));

    TfrmCorreio& otavio = OpenMail("consulta");
    EXPECT_THAT(Lines(otavio, "grdEntrada"), ElementsAre("Comissão de março"));
    EXPECT_EQ(Child<GridWidget>(otavio, "grdEntrada").CellText(0, "ENVIADOPOR"), "DEMO");
    EXPECT_THAT(Child<QPlainTextEdit>(otavio, "mmoMensagem").toPlainText().toStdString(), HasSubstr("Olá"));
    auto& inbox = Child<GridWidget>(otavio, "grdEntrada");
    inbox.setFocus();
    inbox.FocusLine(0);
    EXPECT_THAT(Rows("select SITUACAO from GER_MENSAGEM where USUARIO_DESTINO = 2"), ElementsAre("L"));
    EXPECT_EQ(Rows(Audit).last(), "A|2|SITUACAO|N|L");

    QString quoted;
    const NextDialog reply([&](QWidget& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtPara").text(), "DEMO");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtAssunto").text(), "RESPOSTA: Comissão de março");
        quoted = Child<QPlainTextEdit>(dialog, "mmoMensagem").toPlainText();
        Write(dialog, "DEMO", "RESPOSTA: Comissão de março", "Recebido");
    });
    Click(Child(otavio, "btnResponder"));
    EXPECT_THAT(quoted.toStdString(), HasSubstr("\n\nOtávio Brandão\n"));
    EXPECT_THAT(quoted.toStdString(), HasSubstr("-------------- MENSAGEM ORIGINAL --------------\nOlá\n\nHelena"));
    // The text already names its sender, who is not quoted again.
    EXPECT_EQ(quoted.count("Helena Vasconcelos"), 1);
    EXPECT_THAT(Rows("select ASSUNTO, SITUACAO from GER_MENSAGEM where USUARIO_ORIGEM = 2 and USUARIO_DESTINO = 1"),
                ElementsAre("RESPOSTA: Comissão de março|N"));
}

TEST_F(Mail, ForwardsWithoutRecipientInTabOrder)
{
    TfrmCorreio& helena = OpenMail("demo");
    Send(helena, "CONSULTA", "Metas");
    TfrmCorreio& otavio = OpenMail("consulta");
    const NextDialog forward([&](QWidget& dialog) {
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtPara").text(), "");
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtAssunto").text(), "ENC.: Metas");
        EXPECT_THAT(Child<QPlainTextEdit>(dialog, "mmoMensagem").toPlainText().toStdString(),
                    HasSubstr("MENSAGEM ORIGINAL --------------\nOlá\n"));
        QStringList order;
        for (int step = 0; step < 8; ++step) {
            order << dialog.focusWidget()->objectName();
            Press(*dialog.focusWidget(), Qt::Key_Tab);
        }
        EXPECT_THAT(order, ElementsAre("edtPara", "btnPara", "edtAssunto", "mmoMensagem", "btnEnviar", "btnCancelar",
                                       "btnSalvar", "btnAbrir"));
        Write(dialog, "ADMIN", "ENC.: Metas");
    });
    Click(Child(otavio, "btnEncaminhar"));
    EXPECT_THAT(Rows("select ASSUNTO from GER_MENSAGEM where USUARIO_ORIGEM = 2 and USUARIO_DESTINO = 0"),
                ElementsAre("ENC.: Metas"));

    // A sender without a name is still quoted with the message's date.
    Sql("update GER_USUARIO set NOME = null where USUARIO = 2");
    TfrmCorreio& admin = OpenMail("admin");
    const NextDialog reply([&](QWidget& dialog) {
        EXPECT_THAT(Child<QPlainTextEdit>(dialog, "mmoMensagem").toPlainText().toStdString(),
                    testing::ContainsRegex("MENSAGEM ORIGINAL --------------\nOl.*\n\n[^,\n]+, [0-9/]+ [0-9:]+$"));
        Click(Child(dialog, "btnCancelar"));
    });
    Click(Child(admin, "btnResponder"));
}

TEST_F(Mail, RefusesAnUnknownRecipientAndKeepsARefusedMessage)
{
    Sql("alter table GER_MENSAGEM add constraint GER_MENSAGEM_TESTE check (ASSUNTO <> 'RECUSADO')");
    TfrmCorreio& mail = OpenMail("demo");
    const NextDialog compose([&](QWidget& dialog) {
        Write(dialog, "CONSULTA,NINGUEM", "Teste");
        EXPECT_TRUE(dialog.isVisible());
        Write(dialog, "CONSULTA", "");
        Write(dialog, "CONSULTA", "RECUSADO");
        EXPECT_TRUE(dialog.isVisible());
        Click(Child(dialog, "btnCancelar"));
    });
    Click(Child(mail, "btnNova"));
    const QStringList shown = prompts.TakeTexts();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], "Usuário não encontrado. [NINGUEM].");
    EXPECT_EQ(shown[1], "Campo requerido não informado. [Assunto]");
    EXPECT_THAT(shown[2].toStdString(), HasSubstr("GER_MENSAGEM_TESTE"));
    EXPECT_THAT(Rows("select count(*) from GER_MENSAGEM"), ElementsAre("0"));
    EXPECT_THAT(Rows(Audit), IsEmpty());
}

TEST_F(Mail, SendsToEveryRecipientWithItsAuditOrToNone)
{
    Sql("alter table GER_MENSAGEM add constraint GER_MENSAGEM_TESTE check (USUARIO_DESTINO <> 0 or ASSUNTO <> "
        "'Parcial')");
    Sql("alter table GER_LOG_CADASTROS_ITENS add constraint GER_LOG_TESTE"
        " check (not exists (select 1 from GER_MENSAGEM where ASSUNTO = 'Sem auditoria'))");
    TfrmCorreio& mail = OpenMail("demo");
    const NextDialog compose([&](QWidget& dialog) {
        Write(dialog, "CONSULTA,ADMIN", "Parcial");
        Write(dialog, "CONSULTA", "Sem auditoria");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_THAT(Rows("select count(*) from GER_MENSAGEM"), ElementsAre("0"));
        EXPECT_THAT(Rows("select count(*) from GER_LOG_CADASTROS"), ElementsAre("0"));
        Write(dialog, "CONSULTA", "Parcial");
    });
    Click(Child(mail, "btnNova"));
    const QStringList shown = prompts.TakeTexts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_THAT(shown[0].toStdString(), HasSubstr("GER_MENSAGEM_TESTE"));
    EXPECT_THAT(shown[1].toStdString(), HasSubstr("GER_LOG_TESTE"));
    EXPECT_THAT(Rows(Messages), ElementsAre("1|2|Parcial|N|null"));
    EXPECT_THAT(Rows("select TABELA, TIPO_ALTERACAO from GER_LOG_CADASTROS"), ElementsAre("GER_MENSAGEM|I"));
}

TEST_F(Mail, TrashAndSentBoxAreEachSidesOwn)
{
    TfrmCorreio& helena = OpenMail("demo");
    Send(helena, "CONSULTA", "Primeira");
    Page(helena, 1);
    Click(Child(helena, "btnExcluir"));
    EXPECT_THAT(Lines(helena, "grdEnviados"), IsEmpty());

    TfrmCorreio& otavio = OpenMail("consulta");
    EXPECT_THAT(Lines(otavio, "grdEntrada"), ElementsAre("Primeira"));
    Click(Child(otavio, "btnExcluir"));
    EXPECT_THAT(Lines(otavio, "grdEntrada"), IsEmpty());
    Page(otavio, 2);
    EXPECT_THAT(Lines(otavio, "grdLixeira"), ElementsAre("Primeira"));
    auto& remove = Child<QPushButton>(otavio, "btnExcluir");
    EXPECT_EQ(remove.text(), "Ex&cluir (342)");
    EXPECT_FALSE(remove.isEnabled());

    Sql("insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (2, 342)");
    TfrmCorreio& allowed = OpenMail("consulta");
    Page(allowed, 2);
    prompts.answers = {Button::No, Button::Yes};
    Click(Child(allowed, "btnExcluir"));
    EXPECT_THAT(Lines(allowed, "grdLixeira"), ElementsAre("Primeira"));
    Click(Child(allowed, "btnExcluir"));
    EXPECT_THAT(Lines(allowed, "grdLixeira"), IsEmpty());
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Deseja excluir permanentemente esta mensagem?",
                                                 "Deseja excluir permanentemente esta mensagem?"));
    EXPECT_THAT(Rows(Messages), ElementsAre("1|2|Primeira|D|E"));
}

TEST_F(Mail, ListsTheLastThirtyDaysUnlessAllAreAsked)
{
    Sql("insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
        " values (current_timestamp - 45, 1, 2, 'Antiga', 'x', 'L');"
        "insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
        " values (current_timestamp - 2, 1, 2, 'Recente', 'y', 'N')");
    TfrmCorreio& mail = OpenMail("consulta");
    EXPECT_THAT(Lines(mail, "grdEntrada"), ElementsAre("Recente"));
    Click(Child(mail, "ckbTodas"));
    EXPECT_THAT(Lines(mail, "grdEntrada"), ElementsAre("Antiga", "Recente"));

    // The new one is current already; a click on it reads it.
    auto& inbox = Child<GridWidget>(mail, "grdEntrada");
    EXPECT_EQ(inbox.FocusedLine(), 1);
    EXPECT_THAT(Rows("select SITUACAO from GER_MENSAGEM where ASSUNTO = 'Recente'"), ElementsAre("N"));
    QTest::mouseClick(inbox.Viewport(), Qt::LeftButton, {}, inbox.CellRect(1, "ASSUNTO").center());
    QCoreApplication::processEvents();
    EXPECT_THAT(Rows("select SITUACAO from GER_MENSAGEM where ASSUNTO = 'Recente'"), ElementsAre("L"));
}

TEST_F(Mail, PrintsTheMessageInFocus)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed.";
    TfrmCorreio& helena = OpenMail("demo");
    Click(Child(helena, "btnImprimeEmail"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Mensagem a ser impressa não encontrada!"));

    Send(helena, "CONSULTA", "Fechamento", "Linha um\nLinha dois");
    TfrmCorreio& otavio = OpenMail("consulta");
    QTemporaryDir folder;
    const QString pdf = folder.filePath("mensagem.pdf");
    const NextDialog preview([&](QWidget& dialog) {
        auto& window = dynamic_cast<QPrintPreviewDialog&>(dialog);
        window.printer()->setOutputFormat(QPrinter::PdfFormat);
        window.printer()->setOutputFileName(pdf);
        window.findChild<QPrintPreviewWidget*>()->print();
        window.reject();
    });
    Click(Child(otavio, "btnImprimeEmail"));
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished());
    const std::string page = text.readAllStandardOutput().toStdString();
    for (const char* expected :
         {"Email´s do Correio Eletrônico do Zavor GVX", "Mensagem Recebida", "De: Helena Vasconcelos",
          "Para: Otávio Brandão", "Assunto: Fechamento", "Linha um", "Linha dois"})
        EXPECT_THAT(page, HasSubstr(expected));
}

TEST_F(Mail, OptionsKeepTheUsersInterval)
{
    TfrmCorreio& mail = OpenMail("consulta");
    const auto change = [&](int minutes) {
        const NextDialog options([&](QWidget& dialog) {
            auto& ok = Child<QPushButton>(dialog, "btnOk");
            EXPECT_FALSE(ok.isEnabled());
            Child<QSpinBox>(dialog, "edtIntervaloMsg").setValue(minutes);
            EXPECT_TRUE(ok.isEnabled());
            Click(ok);
        });
        Click(Child(mail, "btnOpcoes"));
    };
    change(15);
    change(99);
    EXPECT_THAT(Rows("select USUARIO, INTERVALO_MSG from GER_USUARIO where INTERVALO_MSG is not null"),
                ElementsAre("2|99"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre("A aplicação precisa ser reinicializada para que as novas configurações sejam aplicadas.",
                            "A aplicação precisa ser reinicializada para que as novas configurações sejam aplicadas."));
    const NextDialog shown([&](QWidget& dialog) {
        EXPECT_EQ(Child<QSpinBox>(dialog, "edtIntervaloMsg").value(), 99);
        Click(Child(dialog, "btnCancelar"));
    });
    Click(Child(mail, "btnOpcoes"));
}

TEST_F(Mail, TheTextIsSavedAndOpenedAsAFile)
{
    TfrmCorreio& mail = OpenMail("demo");
    QTemporaryDir folder;
    const QString saved = folder.filePath("mensagem.txt");
    const QString notepad = folder.filePath("bloco.txt");
    SaveFile(notepad, QByteArray("Comiss\xe3o de mar\xe7o"));
    prompts.files = {saved, notepad};
    const NextDialog compose([&](QWidget& dialog) {
        auto& memo = Child<QPlainTextEdit>(dialog, "mmoMensagem");
        memo.setPlainText("Ação");
        Click(Child(dialog, "btnSalvar"));
        Click(Child(dialog, "btnAbrir"));
        EXPECT_EQ(memo.toPlainText(), "Comissão de março");
        Click(Child(dialog, "btnCancelar"));
    });
    Click(Child(mail, "btnNova"));
    EXPECT_EQ(ReadFile(saved), QString("Ação").toUtf8());
    ASSERT_EQ(prompts.filesAsked.size(), 2);
    EXPECT_EQ(prompts.filesAsked[0].defaultSuffix, "txt");
}

} // namespace
