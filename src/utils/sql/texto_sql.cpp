#include "utils/sql/texto_sql.h"

#include "platform/sql/sql_text.h"

namespace TextoSql {

QString Mascara::Oculta(const QString& sql)
{
    QString oculto;
    for (qsizetype posicao = 0; posicao < sql.size();) {
        const qsizetype fim = SkipQuotedOrComment(sql, posicao);
        if (fim == posicao) {
            oculto += sql[posicao++];
            continue;
        }
        const QChar abertura = sql[posicao];
        const QString numero = QString::number(m_trechos.size());
        oculto += abertura == u'\'' || abertura == u'"' ? abertura + numero + abertura : "/*" + numero + "*/";
        m_trechos << sql.sliced(posicao, fim - posicao);
        posicao = fim;
    }
    return oculto;
}

QString Mascara::Revela(const QString& oculto) const
{
    static const QRegularExpression substituto(R"((?|'(\d+)'|"(\d+)\"|/\*(\d+)\*/))");
    QString sql;
    qsizetype copiado = 0;
    for (const QRegularExpressionMatch& achado : substituto.globalMatch(oculto)) {
        sql += QStringView(oculto).sliced(copiado, achado.capturedStart() - copiado);
        sql += m_trechos.value(achado.capturedView(1).toInt());
        copiado = achado.capturedEnd();
    }
    return sql + oculto.sliced(copiado);
}

bool Mascara::EhLiteralComEspaco(QStringView operando) const
{
    return operando.size() > 2 && operando.startsWith(u'\'') && operando.endsWith(u'\'')
           && m_trechos.value(operando.sliced(1).chopped(1).toInt()).contains(u' ');
}

QRegularExpression Padrao(const QString& expressao)
{
    return QRegularExpression(expressao, QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
}

qsizetype FimDoNivel(QStringView sql, qsizetype inicio)
{
    int abertos = 0;
    for (qsizetype posicao = inicio; posicao < sql.size(); ++posicao) {
        if (sql[posicao] == u'(')
            ++abertos;
        else if (sql[posicao] == u')' && --abertos < 0)
            return posicao;
    }
    return sql.size();
}

qsizetype InicioDoNivel(QStringView sql, qsizetype fim)
{
    int fechados = 0;
    for (qsizetype posicao = fim - 1; posicao >= 0; --posicao) {
        if (sql[posicao] == u')')
            ++fechados;
        else if (sql[posicao] == u'(' && --fechados < 0)
            return posicao;
    }
    return -1;
}

QRegularExpressionMatch BuscaNoNivel(const QString& sql, const QRegularExpression& padrao, qsizetype inicio)
{
    int abertos = 0;
    qsizetype posicao = inicio;
    for (const QRegularExpressionMatch& achado : padrao.globalMatch(sql, inicio)) {
        for (; posicao < achado.capturedStart(); ++posicao) {
            if (sql[posicao] == u'(')
                ++abertos;
            else if (sql[posicao] == u')' && abertos > 0)
                --abertos;
        }
        if (abertos == 0)
            return achado;
    }
    return {};
}

qsizetype FimDaCondicaoDeJuncao(const QString& sql, qsizetype inicio)
{
    // LEFT and RIGHT are also functions.
    static const QRegularExpression seguinte = Padrao(
        R"([,)]|\b(LEFT|RIGHT)\b(?!\s*\()|\b(INNER|FULL|CROSS|JOIN|WHERE|GROUP|HAVING|ORDER|UNION|WHEN\s+(NOT\s+)?MATCHED)\b)");
    const QRegularExpressionMatch achado = BuscaNoNivel(sql, seguinte, inicio);
    return achado.hasMatch() ? achado.capturedStart() : sql.size();
}

qsizetype Avanca(QStringView sql, qsizetype posicao)
{
    while (posicao < sql.size() && sql[posicao].isSpace())
        ++posicao;
    return posicao;
}

qsizetype Recua(QStringView sql, qsizetype posicao)
{
    while (posicao > 0 && sql[posicao - 1].isSpace())
        --posicao;
    return posicao;
}

QStringView PalavraAte(QStringView sql, qsizetype fim)
{
    qsizetype inicio = fim;
    while (inicio > 0 && IsNameCharacter(sql[inicio - 1]))
        --inicio;
    return sql.sliced(inicio, fim - inicio);
}

bool PrecedeValor(QStringView palavra)
{
    static const QStringList palavras{"SELECT", "DISTINCT", "ALL",  "WHERE", "ON",   "HAVING",  "BY",   "AND", "OR",
                                      "NOT",    "CASE",     "WHEN", "THEN",  "ELSE", "BETWEEN", "LIKE", "FROM"};
    return palavras.contains(palavra, Qt::CaseInsensitive);
}

} // namespace TextoSql
