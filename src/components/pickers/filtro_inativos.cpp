#include "components/pickers/filtro_inativos.h"

#include "core/conexao.h"
#include "utils/sql/texto_sql.h"

using namespace TextoSql;

namespace {

/// Empty for a kind whose catalogue is not examined.
QString ConsultaDoCatalogo(DatabaseKind tipo)
{
    switch (tipo) {
    case DatabaseKind::Firebird:
        return "select 1 from rdb$relation_fields where rdb$relation_name = ? and rdb$field_name = 'INATIVO_CONSULTAS'";
    case DatabaseKind::Oracle:
        return "select 1 from user_tab_columns where table_name = ? and column_name = 'INATIVO_CONSULTAS'";
    case DatabaseKind::SqlServer:
        return "select 1 from INFORMATION_SCHEMA.COLUMNS"
               " where table_name = ? and table_schema = 'dbo' and column_name = 'INATIVO_CONSULTAS'";
    case DatabaseKind::Db2: break;
    }
    return {};
}

bool TemColunaInativo(Database& banco, const QString& tabela)
{
    const QString consulta = ConsultaDoCatalogo(banco.Sql().Kind());
    return !consulta.isEmpty() && !banco.Scalar(consulta, {tabela}).IsNull();
}

/// Where the pattern first matches outside parentheses; the text's size when it does not.
qsizetype Posicao(const QString& sql, const QString& padrao, qsizetype inicio = 0)
{
    const QRegularExpressionMatch achado = BuscaNoNivel(sql, Padrao(padrao), inicio);
    return achado.hasMatch() ? achado.capturedStart() : sql.size();
}

QStringList CondicoesDasTabelas(Database& banco, const QString& lista)
{
    static const QRegularExpression tabelaEApelido(R"(^\s*([\w$]+)(?:\s+([\w$]+))?\s*$)");
    QStringList condicoes;
    for (qsizetype inicio = 0, fim = 0; inicio < lista.size(); inicio = fim + 1) {
        fim = Posicao(lista, ",", inicio);
        const QRegularExpressionMatch item = tabelaEApelido.match(lista.mid(inicio, fim - inicio));
        if (item.hasMatch() && TemColunaInativo(banco, item.captured(1)))
            condicoes
                << QString("(coalesce(%1.INATIVO_CONSULTAS,'N') <> 'S')").arg(item.captured(item.lastCapturedIndex()));
    }
    return condicoes;
}

/// `select` is one member of a union, with its literals hidden.
QString FiltraSelect(Database& banco, QString select)
{
    const qsizetype fim = Posicao(select, R"(\b(GROUP|ORDER)\s+BY\b)");
    const qsizetype where = Posicao(select, R"(\bWHERE\b)");
    const qsizetype lista = Posicao(select, R"(\bFROM\b)") + qsizetype(std::strlen("FROM"));
    const QStringList condicoes = CondicoesDasTabelas(banco, select.left(std::min(where, fim)).mid(lista));
    if (condicoes.isEmpty())
        return select;
    if (where >= fim)
        return select.insert(fim, " WHERE " + condicoes.join(" AND ") + " ");
    // The query's own conditions go between parentheses, so that an OR among them cannot let inactive records by.
    select.insert(fim, ") AND " + condicoes.join(" AND ") + " ");
    return select.insert(where + qsizetype(std::strlen("WHERE")), " (");
}

} // namespace

bool VerificaTipoTelaManutencao(const TdmConexao& conexao)
{
    return conexao.Escalar("select TIPO_TELA from GER_MENU where MENU = ?", {MenuAtual}) == "M";
}

bool VerificaTipoTelaManutencaoLembrada(const TdmConexao& conexao)
{
    if (MenuAtual == 0)
        return false;
    if (MenuAtual != ComponentesUltimoMenu) {
        // Asked first, so that a failed query leaves nothing remembered for the new entry.
        ComponentesUltimoTipoTelaM = VerificaTipoTelaManutencao(conexao);
        ComponentesUltimoMenu = MenuAtual;
    }
    return ComponentesUltimoTipoTelaM;
}

QString VerificaColunaInativo(const TdmConexao& conexao, const QString& sql)
{
    return VerificaColunaInativo(conexao, sql, VerificaTipoTelaManutencao(conexao));
}

QString VerificaColunaInativo(const TdmConexao& conexao, const QString& sql, bool telaManutencao)
{
    if (!telaManutencao)
        return sql;

    Mascara mascara;
    const QString oculto = mascara.Oculta(sql).toUpper();
    QString filtrado;
    for (qsizetype inicio = 0, fim = 0; inicio < oculto.size(); inicio = fim) {
        fim = Posicao(oculto, R"(\bUNION\b)", inicio + 1);
        filtrado += FiltraSelect(conexao.Banco(), oculto.mid(inicio, fim - inicio));
    }
    return mascara.Revela(filtrado);
}
