#include "services/functions/segredos.h"

#include <QRegularExpression>

namespace {

constexpr auto Palavras = "(?:senha|passw|pwd|token|secret|authorization|api_?key)";

/// The end of the JSON string that opens at `inicio`, past its closing quote; -1 when it does not close.
qsizetype FimDaString(const QString& texto, qsizetype inicio)
{
    for (qsizetype i = inicio + 1; i < texto.size(); ++i) {
        if (texto[i] == u'\\')
            ++i;
        else if (texto[i] == u'"')
            return i + 1;
    }
    return -1;
}

/// The content of a JSON string as JSON reads it, escapes decoded.
QString Decodifica(QStringView bruto)
{
    QString texto;
    for (qsizetype i = 0; i < bruto.size(); ++i) {
        if (bruto[i] != u'\\' || i + 1 == bruto.size()) {
            texto += bruto[i];
            continue;
        }
        const QChar escape = bruto[++i];
        bool ok = false;
        const ushort codigo = escape == u'u' ? bruto.mid(i + 1, 4).toUShort(&ok, 16) : 0;
        if (ok) {
            texto += QChar(codigo);
            i += 4;
            continue;
        }
        switch (escape.unicode()) {
        case 'n': texto += u'\n'; break;
        case 'r': texto += u'\r'; break;
        case 't': texto += u'\t'; break;
        case 'b': texto += u'\b'; break;
        case 'f': texto += u'\f'; break;
        default: texto += escape; break;
        }
    }
    return texto;
}

QString Codifica(const QString& texto)
{
    QString bruto;
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '"': bruto += R"(\")"; break;
        case '\\': bruto += R"(\\)"; break;
        case '\n': bruto += R"(\n)"; break;
        case '\r': bruto += R"(\r)"; break;
        case '\t': bruto += R"(\t)"; break;
        default: bruto += c; break;
        }
    }
    return bruto;
}

qsizetype PulaBrancos(const QString& texto, qsizetype i)
{
    while (i < texto.size() && texto[i].isSpace())
        ++i;
    return i;
}

/// The end of the JSON value that starts at `inicio`, whatever its type: a string, an object or an array with all
/// they hold, or a bare number or word. A value cut short runs to the end of the text.
qsizetype FimDoValor(const QString& texto, qsizetype inicio)
{
    if (inicio >= texto.size())
        return inicio;
    if (texto[inicio] == u'"') {
        const qsizetype fim = FimDaString(texto, inicio);
        return fim < 0 ? texto.size() : fim;
    }
    if (texto[inicio] == u'{' || texto[inicio] == u'[') {
        int profundidade = 0;
        for (qsizetype i = inicio; i < texto.size(); ++i) {
            const QChar c = texto[i];
            if (c == u'"') {
                const qsizetype fim = FimDaString(texto, i);
                if (fim < 0)
                    return texto.size();
                i = fim - 1;
            } else if (c == u'{' || c == u'[') {
                ++profundidade;
            } else if ((c == u'}' || c == u']') && --profundidade == 0) {
                return i + 1;
            }
        }
        return texto.size();
    }
    qsizetype i = inicio;
    while (i < texto.size() && !texto[i].isSpace() && texto[i] != u',' && texto[i] != u'}' && texto[i] != u']')
        ++i;
    return i;
}

/// Masks the values of JSON members whose name, as JSON reads it, is a secret's. A string that holds JSON of its
/// own is masked inside too.
QString MascaraMembrosJson(const QString& texto)
{
    QString saida;
    qsizetype copiado = 0;
    for (qsizetype i = texto.indexOf(u'"'); i >= 0 && i < texto.size(); i = texto.indexOf(u'"', i)) {
        const qsizetype fim = FimDaString(texto, i);
        if (fim < 0)
            break;
        const QString conteudo = Decodifica(texto.mid(i + 1, fim - i - 2));
        const qsizetype depois = PulaBrancos(texto, fim);
        if (depois < texto.size() && texto[depois] == u':') {
            if (!EhNomeDeSegredo(conteudo)) {
                i = fim;
                continue;
            }
            const qsizetype valor = PulaBrancos(texto, depois + 1);
            saida += texto.mid(copiado, valor - copiado) + MascaraDeSegredo;
            copiado = i = FimDoValor(texto, valor);
            continue;
        }
        const QString aberto = conteudo.trimmed();
        if (aberto.startsWith(u'{') || aberto.startsWith(u'[')) {
            const QString mascarado = MascaraMembrosJson(conteudo);
            if (mascarado != conteudo) {
                saida += texto.mid(copiado, i - copiado) + u'"' + Codifica(mascarado) + u'"';
                copiado = fim;
            }
        }
        i = fim;
    }
    return saida + texto.mid(copiado);
}

} // namespace

bool EhNomeDeSegredo(const QString& nome)
{
    static const QRegularExpression palavra(Palavras, QRegularExpression::CaseInsensitiveOption);
    return nome.contains(palavra);
}

QString MascaraSegredos(QString texto)
{
    texto = MascaraMembrosJson(texto);
    // Address parameters, headers and what is not well-formed JSON. A name goes on to its quote or its separator,
    // whatever it is made of ("senha-atual", "Senha.Nova") and however long; an authorisation's scheme stays and its
    // credential is masked.
    static const QString nome =
        Palavras + QString(R"([^"'\s:=&?,{}\\]*+\\?["']?\s*[:=]\s*(?:(?:Bearer|Basic|Digest)\s+)?)");
    // A string, a string of JSON that is itself inside a string, or a bare value.
    static const QString valor = R"("(?:[^"\\]++|\\.)*+"|'[^']*'|\\".*?(?<!\\)\\"|[^&,}\s]+)";
    static const QRegularExpression segredo("(" + nome + ")(?:" + valor + ")",
                                            QRegularExpression::CaseInsensitiveOption);
    return texto.replace(segredo, QString("\\1") + MascaraDeSegredo);
}
