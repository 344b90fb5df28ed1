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
    static const QString nome = Palavras + QString(R"(\w{0,40}\\?["']?\s*[:=]\s*)");
    // A string, a string of JSON that is itself inside a string, or a bare value.
    static const QString valor = R"("(?:[^"\\]++|\\.)*+"|'[^']*'|\\".*?(?<!\\)\\"|[^&,}\s]+)";
    static const QRegularExpression segredo("(" + nome + ")(?:" + valor + ")",
                                            QRegularExpression::CaseInsensitiveOption);
    return texto.replace(segredo, QString("\\1") + MascaraDeSegredo);
}
