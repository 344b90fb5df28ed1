#include "utils/sql/tradutor.h"

#include "utils/sql/agregados.h"
#include "utils/sql/concatenacao.h"

using namespace TextoSql;

namespace {

/// The record picker's copy of the translation differs from the main one in two steps, which its callers see.
enum class Traducao { Principal, Componentes };

/// The main translation takes one blank from " SUM (", the picker's every blank before the parenthesis. A name that no
/// parenthesis follows is a column or an alias, and keeps its blanks in both.
QString ColaAgregadosAoParentese(QString sql, Traducao traducao)
{
    static const QRegularExpression umBranco = Padrao(R"((?<=[ ,])(SUM|COUNT|MIN|MAX|AVG) (?=\())");
    static const QRegularExpression brancos = Padrao(R"((?<=[ ,])(SUM|COUNT|MIN|MAX|AVG) +(?=\())");
    const QRegularExpression& chamada = traducao == Traducao::Principal ? umBranco : brancos;
    QRegularExpressionMatch achada;
    for (qsizetype inicio = 0; sql.indexOf(chamada, inicio, &achada) >= 0; inicio = achada.capturedEnd(1))
        sql.replace(achada.capturedStart(), achada.capturedLength(), achada.captured(1).toUpper());
    return sql;
}

/// In the main translation a condition that no further join or WHERE follows stays as it is; the picker's wraps it too.
QString PoeJuncoesEntreParenteses(QString sql, Traducao traducao)
{
    static const QRegularExpression condicaoSolta = Padrao(R"( ON(?= \s*+[^(]))");
    static const QRegularExpression continuacao = Padrao("(LEFT|RIGHT|INNER|FULL|WHERE) ");
    QRegularExpressionMatch achado;
    for (qsizetype inicio = 0; sql.indexOf(condicaoSolta, inicio, &achado) >= 0;) {
        inicio = achado.capturedEnd();
        if (traducao == Traducao::Principal && sql.indexOf(continuacao, inicio) < 0)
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

QString ParaSqlServer(const QString& original, Traducao traducao)
{
    Mascara mascara;
    QString sql = ColaAgregadosAoParentese(mascara.Oculta(original), traducao);
    sql = TrocaSubSelectsPorJuncoes(PoeJuncoesEntreParenteses(sql, traducao));
    sql = TrocaConcatenacoes(sql.replace(u'\n', u' '), mascara);
    return mascara.Revela(TrocaPalavrasChave(sql).trimmed());
}

QString Converte(const QString& sql, const QString& bancoDados, int revenda, bool precoComParametros, Traducao traducao)
{
    const QString comPrecos = QELUtils::AjustaPrecoTabelaSQL(sql, revenda, precoComParametros);
    const bool sqlServer = bancoDados.compare(u"SQLSERVER", Qt::CaseInsensitive) == 0;
    return sqlServer ? ParaSqlServer(comPrecos, traducao) : comPrecos;
}

} // namespace

QString QELUtils::ConverteSQLBanco(const QString& sql, const QString& bancoDados, int revenda, bool precoComParametros)
{
    return Converte(sql, bancoDados, revenda, precoComParametros, Traducao::Principal);
}

QString ZavorUtilsComponentes::ConverteSQLBanco(const QString& sql, const QString& bancoDados, int revenda,
                                                bool precoComParametros)
{
    return Converte(sql, bancoDados, revenda, precoComParametros, Traducao::Componentes);
}
