#include "utils/sql/concatenacao.h"

#include "platform/sql/sql_text.h"

namespace TextoSql {
namespace {

/// Of a column, number, marker or literal.
bool EhDeTermo(QChar caractere)
{
    return IsNameCharacter(caractere) || QStringView(u".'\":?@").contains(caractere);
}

/// An operand is a term, a call or a group in parentheses.
qsizetype InicioDoOperando(QStringView sql, qsizetype fim)
{
    qsizetype inicio = fim;
    if (fim > 0 && sql[fim - 1] == u')') {
        inicio = InicioDoNivel(sql, fim - 1);
        if (inicio < 0)
            return fim;
        const QStringView funcao = PalavraAte(sql, Recua(sql, inicio));
        if (funcao.isEmpty() || funcao.front().isDigit() || PrecedeValor(funcao))
            return inicio;
        inicio = Recua(sql, inicio);
    }
    while (inicio > 0 && EhDeTermo(sql[inicio - 1]))
        --inicio;
    return inicio;
}

qsizetype FimDoOperando(QStringView sql, qsizetype inicio)
{
    qsizetype fim = inicio;
    while (fim < sql.size() && EhDeTermo(sql[fim]))
        ++fim;
    const qsizetype abertura = Avanca(sql, fim);
    if (!sql.sliced(abertura).startsWith(u'(') || PrecedeValor(sql.sliced(inicio, fim - inicio)))
        return fim;
    return std::min(FimDoNivel(sql, abertura + 1) + 1, sql.size());
}

/// False for what is a text already, and for the ends of a CASE, which are not the whole operand.
bool PedeConversao(const QString& operando)
{
    static const QRegularExpression dispensado = Padrao(R"(^(|CASE|END|CAST\s*\(.*\bAS\s+N?(VAR)?CHAR\b[\s\d()]*)$)");
    return !operando.contains(dispensado);
}

QString ComoTexto(const QString& operando)
{
    return "cast(" + operando + " as varchar(1000))";
}

} // namespace

QString TrocaConcatenacoes(QString sql, const Mascara& mascara)
{
    for (qsizetype barras = sql.indexOf("||"); barras >= 0; barras = sql.indexOf("||")) {
        const qsizetype fimDaEsquerda = Recua(sql, barras);
        const qsizetype inicio = InicioDoOperando(sql, fimDaEsquerda);
        const qsizetype inicioDaDireita = Avanca(sql, barras + 2);
        qsizetype fim = FimDoOperando(sql, inicioDaDireita);

        QString esquerda = sql.sliced(inicio, fimDaEsquerda - inicio);
        if (PedeConversao(esquerda) && !mascara.EhLiteralComEspaco(esquerda))
            esquerda = ComoTexto(esquerda);

        // An operand in the middle of a chain is cast as the left one of the next turn.
        QString direita = sql.sliced(inicioDaDireita, fim - inicioDaDireita);
        const qsizetype proximas = sql.indexOf("||", fim);
        if (PedeConversao(direita) && proximas < 0) {
            direita = ComoTexto(direita);
            fim = Avanca(sql, fim);
        } else if (PedeConversao(direita) && proximas != Avanca(sql, fim) && !mascara.EhLiteralComEspaco(direita)) {
            direita = ' ' + ComoTexto(direita);
        }
        sql.replace(inicio, fim - inicio, esquerda + '+' + direita);
    }
    return sql;
}

} // namespace TextoSql
