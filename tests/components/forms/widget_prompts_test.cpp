#include "components/forms/widget_prompts.h"

#include "support/printers.h"
#include "support/themed.h"
#include "utils/messages.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

/// Acts on the next modal dialog, once it is up.
template <typename Dialog>
void OnNext(std::function<void(Dialog&)> act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        act(*dialog);
    });
}

} // namespace

TEST(WidgetPrompts, QuestionSpeaksPortugueseAndAnswersThePressedButton)
{
    const WidgetPrompts prompts;
    OnNext<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Confirmação");
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.buttons()[0]->text(), "&Sim");
        EXPECT_EQ(box.buttons()[1]->text(), "&Não");
        box.buttons()[1]->click();
    });
    EXPECT_EQ(
        QELUtils::MensagemDlg("Excluir <b>?", MessageKind::Confirmation, {Button::Yes, Button::No, Button::Cancel}),
        Button::No);
}

TEST(WidgetPrompts, OnlyEnterConfirms)
{
    const WidgetPrompts prompts;
    OnNext<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_TRUE(Confirm("Pagar?"));
    OnNext<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_FALSE(Confirm("Pagar?"));
    OnNext<QMessageBox>([](QMessageBox& box) { box.close(); });
    EXPECT_FALSE(Confirm("Pagar?"));
}

TEST(WidgetPrompts, LongMessageFitsTheScreenAndLosesNothing)
{
    const WidgetPrompts prompts;
    const QString text = QString("linha\n").repeated(200);
    OnNext<QMessageBox>([&](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Erro");
        EXPECT_LT(box.height(), 700);
        EXPECT_EQ(box.detailedText(), text);
        box.close();
    });
    ShowError(text);
}

TEST(WidgetPrompts, CancellingDiffersFromAnEmptyAnswer)
{
    WidgetPrompts prompts;
    OnNext<QInputDialog>([](QInputDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(prompts.AskText("Layout", "Nome", ""), "");
    OnNext<QInputDialog>([](QInputDialog& dialog) {
        EXPECT_EQ(dialog.cancelButtonText().remove('&'), "Cancelar");
        dialog.reject();
    });
    EXPECT_EQ(prompts.AskText("Layout", "Nome", "x"), std::nullopt);
}

TEST(WidgetPrompts, SavedFileGetsTheDefaultSuffix)
{
    WidgetPrompts prompts;
    const QTemporaryDir folder;
    OnNext<QDialog>([](QDialog& dialog) { dialog.accept(); });
    EXPECT_EQ(prompts.AskFile({.mode = FilePrompt::Save, .path = folder.filePath("folha"), .defaultSuffix = "txt"}),
              folder.filePath("folha.txt"));
}

TEST(WidgetPrompts, AWaitEndsByItselfOrByTheUsersButton)
{
    const WidgetPrompts prompts;
    const Prompt espera{.kind = MessageKind::Information, .text = "Aguardando o pagamento.", .buttons = {Button::Ok}};
    int perguntas = 0;
    EXPECT_EQ(Prompts::Current().Wait(
                  espera, [&] { return ++perguntas == 3; }, std::chrono::milliseconds(10)),
              std::nullopt);
    EXPECT_EQ(perguntas, 3);

    OnNext<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), "Informação");
        EXPECT_EQ(box.text(), "Aguardando o pagamento.");
        box.buttons()[0]->click();
    });
    EXPECT_EQ(Prompts::Current().Wait(
                  espera, [] { return false; }, std::chrono::milliseconds(10)),
              Button::Ok);
}
