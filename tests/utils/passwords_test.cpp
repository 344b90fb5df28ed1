#include "utils/passwords.h"

#include "platform/error.h"
#include "platform/files.h"
#include "support/printers.h"
#include "support/test_cipher.h"

using namespace QELUtils;

TEST(Cipher, IsDeterministicReversibleAndPrintable)
{
    const TestCipher cifra;
    for (const QString senha : {"", "a", "A", "Senha çã 'x' 123"}) {
        const QString cifrada = Criptografa(senha);
        EXPECT_EQ(Criptografa(senha), cifrada);
        EXPECT_EQ(Descriptografa(cifrada), senha);
        EXPECT_THAT(cifrada.toStdString(), testing::MatchesRegex("[A-Za-z0-9_-]{23,50}"));
    }
}

TEST(Cipher, RefusesWhatItDidNotMake)
{
    const TestCipher cifra;
    const QString cifrada = Criptografa("segredo");
    const QString adulterada = (cifrada[0] == u'A' ? "B" : "A") + cifrada.mid(1);
    for (const QString& texto : {QString(), QString("segredo"), adulterada, cifrada.chopped(4), cifrada + "!"})
        EXPECT_THROW(Descriptografa(texto), Error) << texto.toStdString();

    const TestCipher outraInstalacao;
    EXPECT_THROW(Descriptografa(cifrada), Error);
}

TEST(Cipher, KeyIsNeitherInventedNorReplaced)
{
    EXPECT_THROW(Criptografa("x"), Error);

    const QTemporaryDir servidor;
    const KeyFileCipher cifra(servidor.path());
    EXPECT_THROW(cifra.Encipher("x"), Error);
    EXPECT_FALSE(QFile::exists(cifra.KeyPath()));

    cifra.CreateKey();
    EXPECT_FALSE(QFile::permissions(cifra.KeyPath()).testFlag(QFile::ReadOther));
    const QString cifrada = cifra.Encipher("x");
    EXPECT_THROW(cifra.CreateKey(), Error);
    EXPECT_EQ(KeyFileCipher(servidor.path()).Decipher(cifrada), "x");

    SaveFile(cifra.KeyPath(), "abcd");
    EXPECT_THROW(cifra.Encipher("x"), Error);
}

TEST(Passwords, ScramblingTwiceGivesTheTextBack)
{
    const QString senha = "!Senha 123~ç";
    EXPECT_NE(EmbaralhaTexto(senha), senha);
    EXPECT_EQ(EmbaralhaTexto(EmbaralhaTexto(senha)), senha);
}

TEST(Passwords, Strength)
{
    const std::pair<QString, int> casos[] = {{"Ab1!xy", 0},  {"abcdefg", 0}, {"abcdefg1", 0}, {"Ábcdefg1", 0},
                                             {"Abcdef1", 1}, {"Ab1!xyz", 1}, {"Abcdefg1", 1}, {"Ab1¨wxyz", 2}};
    for (const auto& [senha, forca] : casos)
        EXPECT_EQ(ForcaSenha(senha), forca) << senha.toStdString();
}
