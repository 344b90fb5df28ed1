#include "utils/sql/tradutor.h"

#include "utils/sql/agregados.h"
#include "utils/sql/concatenacao.h"

using namespace TextoSql;

namespace {

QString ColaAgregadosAoParentese(QString sql)
{
    for (const QString nome : {"SUM", "COUNT", "MIN", "MAX", "AVG"}) {
        for (const QChar antes : {u' ', u','})
            sql.replace(antes + nome + " (", antes + nome + '(', Qt::CaseInsensitive);
    }
    return sql;
}

/// A condition that no further join or WHERE follows stays as it is.
QString PoeJuncoesEntreParenteses(QString sql)
{
    static const QRegularExpression condicaoSolta = Padrao(R"( ON(?= \s*+[^(]))");
    static const QRegularExpression continuacao = Padrao("(LEFT|RIGHT|INNER|FULL|WHERE) ");
    QRegularExpressionMatch achado;
    for (qsizetype inicio = 0; sql.indexOf(condicaoSolta, inicio, &achado) >= 0;) {
        inicio = achado.capturedEnd();
        if (sql.indexOf(continuacao, inicio) < 0)
            break;
        const qsizetype tamanho = FimDaCondicaoDeJuncao(sql, inicio) - inicio;
        sql.replace(inicio, tamanho, " (" + sql.sliced(inicio, tamanho).trimmed() + ") ");
    }
    return sql;
}

QString TrocaPalavrasChave(QString sql)
{
    static const std::pair<QRegularExpression, QString> trocas[] = {
        {Padrao(" DATE(?=[ )])"), " DATETIME"},       {Padrao(R"(\bCURRENT_DATE\b)"), "CURRENT_TIMESTAMP"},
        {Padrao(" NUMBER(?=[ ()])"), " NUMERIC"},     {Padrao(" SUBSTR([ (])"), R"( SUBSTRING\1 )"},
        {Padrao(R"(\bSUBSTR(?=[ (]))"), "SUBSTRING"},
    };
    for (const auto& [oracle, sqlServer] : trocas)
        sql.replace(oracle, sqlServer);
    return sql;
}

QString ParaSqlServer(const QString& original)
{
    Mascara mascara;
    QString sql = ColaAgregadosAoParentese(mascara.Oculta(original));
    sql = TrocaSubSelectsPorJuncoes(PoeJuncoesEntreParenteses(sql));
    sql = TrocaConcatenacoes(sql.replace(u'\n', u' '), mascara);
    return mascara.Revela(TrocaPalavrasChave(sql).trimmed());
}

} // namespace

QString QELUtils::ConverteSQLBanco(const QString& sql, const QString& bancoDados, int revenda, bool precoComParametros)
{
    const QString comPrecos = AjustaPrecoTabelaSQL(sql, revenda, precoComParametros);
    return bancoDados.compare(u"SQLSERVER", Qt::CaseInsensitive) == 0 ? ParaSqlServer(comPrecos) : comPrecos;
}
