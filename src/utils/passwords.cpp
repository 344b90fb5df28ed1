#include "utils/passwords.h"

#include "utils/cipher.h"

namespace QELUtils {

QString Criptografa(const QString& texto)
{
    return Cipher::Current().Encipher(texto);
}

QString Descriptografa(const QString& texto)
{
    return Cipher::Current().Decipher(texto);
}

QString EmbaralhaTexto(QString texto)
{
    constexpr int visiveis = u'~' - u'!' + 1;
    for (QChar& caractere : texto) {
        if (caractere >= u'!' && caractere <= u'~')
            caractere = QChar(u'!' + (caractere.unicode() - u'!' + visiveis / 2) % visiveis);
    }
    return texto;
}

int ForcaSenha(const QString& senha)
{
    constexpr QStringView grupos[] = {u"!-,.@#$%¨&*()_;:?/\\]}{[=+", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                      u"abcdefghijklmnopqrstuvwxyz", u"0123456789"};
    const auto usados = std::ranges::count_if(
        grupos, [&](QStringView grupo) { return std::ranges::find_first_of(senha, grupo) != senha.end(); });
    if (senha.size() < 7 || usados < 3)
        return 0;
    return senha.size() > 7 && usados == std::ssize(grupos) ? 2 : 1;
}

} // namespace QELUtils
