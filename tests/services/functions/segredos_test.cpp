// Secrets in traces: a name is a secret's by its keyword, however long the rest of it runs.

#include "services/functions/segredos.h"

#include <gtest/gtest.h>

#include <QUrl>

TEST(Segredos, ALongNameIsMaskedInAParameterAHeaderAndAMember)
{
    const QString longo = QString(41, u'a');
    const QString codificado = QString::fromLatin1(QUrl::toPercentEncoding("senhaDoUsuárioNoSistemaDeEmissãoFiscal"));
    ASSERT_GT(codificado.size(), 45);
    const struct
    {
        const char* caso;
        QString texto, mascarado;
    } casos[] = {
        {"parameter", "https://h/api?pwd" + longo + "=abcd", "https://h/api?pwd" + longo + "=********"},
        {"encoded parameter", "https://h/api?" + codificado + "=abcd&x=1",
         "https://h/api?" + codificado + "=********&x=1"},
        {"header", "Token" + longo + ": abcd", "Token" + longo + ": ********"},
        {"member", R"({"pwd)" + longo + R"(":"abcd"})", R"({"pwd)" + longo + R"(":********})"},
        {"not well-formed JSON", R"({"pwd)" + longo + R"(":"abcd")", R"({"pwd)" + longo + R"(":********)"},
    };
    for (const auto& [caso, texto, mascarado] : casos)
        EXPECT_EQ(MascaraSegredos(texto), mascarado) << caso;
}
