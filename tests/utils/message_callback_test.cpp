#include "support/printers.h"
#include "support/seams.h"
#include "utils/message_callback.h"

#include <gmock/gmock.h>

TEST(MessageCallback, ShowsTheKindNamedBeforeTheSeparator)
{
    const struct
    {
        QString mensagem;
        MessageKind tipo;
        QString texto, resposta;
    } casos[] = {
        {"sem mtError", MessageKind::Warning, "sem mtError", "false"},
        {"outro#$#a#$#b", MessageKind::Warning, "a#$#b", "false"},
        {"mtError#$#mtInformation", MessageKind::Error, "mtInformation", "false"},
        {"mtConfirmation#$#mtError?", MessageKind::Confirmation, "mtError?", "true"},
        {"mtConfirmationDLL#$#Segue?", MessageKind::Confirmation, "Segue?", R"("SIM")"},
    };
    for (const auto& [mensagem, tipo, texto, resposta] : casos) {
        ScriptedPrompts prompts;
        prompts.answers = {Button::Yes};
        EXPECT_EQ(QELUtils::MessageCallback().Execute(mensagem).AsJSon(), resposta);
        EXPECT_EQ(prompts.shown.value(0).kind, tipo);
        EXPECT_EQ(prompts.TakeTexts(), QStringList{texto});
    }
}

TEST(MessageCallback, AnswersRefusalsAndTypedTexts)
{
    const TMessageCallback& callback = QELUtils::MessageCallback();
    ScriptedPrompts prompts;
    prompts.answers = {Button::No, Button::No};
    prompts.texts = {"digitado", std::nullopt};
    EXPECT_FALSE(callback.Envia(MessageKind::Confirmation, "Segue?"));
    EXPECT_EQ(callback.Execute("mtConfirmationDLL#$#Segue?").AsString(), "NAO");
    EXPECT_EQ(callback.Execute("InputBox#$#T#$#P#$#D").AsString(), "digitado");
    EXPECT_EQ(callback.Execute("InputBox#$#T#$#P#$#D").AsString(), "D");
}
