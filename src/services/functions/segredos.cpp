#include "services/functions/segredos.h"

#include <QRegularExpression>

namespace {

constexpr auto Palavras = "(?:senha|passw|pwd|token|secret|authorization|api_?key)";

} // namespace

bool EhNomeDeSegredo(const QString& nome)
{
    static const QRegularExpression palavra(Palavras, QRegularExpression::CaseInsensitiveOption);
    return nome.contains(palavra);
}

QString MascaraSegredos(QString texto)
{
    // A name goes on to its quote or its separator, whatever it is made of ("senha-atual", "Senha.Nova"); an
    // authorisation's scheme stays and its credential is masked.
    static const QString nome =
        Palavras + QString(R"([^"'\s:=&?,{}\\]{0,40}\\?["']?\s*[:=]\s*(?:(?:Bearer|Basic|Digest)\s+)?)");
    // A string, a string of JSON that is itself inside a string, or a bare value.
    static const QString valor = R"("(?:[^"\\]++|\\.)*+"|'[^']*'|\\".*?(?<!\\)\\"|[^&,}\s]+)";
    static const QRegularExpression segredo("(" + nome + ")(?:" + valor + ")",
                                            QRegularExpression::CaseInsensitiveOption);
    return texto.replace(segredo, QString("\\1") + MascaraDeSegredo);
}
