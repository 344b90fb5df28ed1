// For a new installation, which has neither a key nor a user who can log in: creates the key in the server directory
// when it has none, and writes the enciphered form of the password read from standard input, as GER_USUARIO.SENHA
// keeps it. The password comes on standard input so that no process list shows it.

#include "platform/error.h"
#include "utils/cipher.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
try {
    const QCoreApplication application(argc, argv);
    const QString folder = QCoreApplication::arguments().value(1);
    if (argc != 2 || folder.isEmpty()) {
        std::fputs("usage: cifra_senha SERVER_DIR < PASSWORD\n", stderr);
        return 2;
    }

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        throw Error("Cannot read the standard input.");
    QString password = QString::fromUtf8(input.readLine());
    while (password.endsWith(u'\n') || password.endsWith(u'\r'))
        password.chop(1);
    if (password.trimmed().isEmpty()) {
        std::fputs("The password is empty.\n", stderr);
        return 1;
    }

    const KeyFileCipher cipher(folder);
    if (!QFile::exists(cipher.KeyPath())) {
        cipher.CreateKey();
        std::fprintf(stderr, "Key created: %s\n", qPrintable(cipher.KeyPath()));
    }
    std::printf("%s\n", qPrintable(cipher.Encipher(password)));
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
