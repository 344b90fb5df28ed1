#include "shell/log_sistema/consulta_log.h"

#include "utils/sql_filters.h"

namespace {

constexpr int UsuariosPorBloco = 995;
constexpr int PrimeiraVersao2012 = 11;

} // namespace

namespace ConsultaLog {

const QStringList Tabelas = {"MCC_COMISSAO",   "MCC_COMISSAO_REGRA", "MCC_REGRA_VEICULO",
                             "MCC_REGRA_PECA", "MCC_REGRA_OFICINA",  "MCC_REGRA_DSR"};

bool BancoSuportado(DatabaseKind banco, int versaoSQLServer)
{
    return banco == DatabaseKind::Oracle || (banco == DatabaseKind::SqlServer && versaoSQLServer >= PrimeiraVersao2012);
}

QString Filtro(DatabaseKind banco, const TFiltroLog& filtro)
{
    QStringList tabelas;
    for (const QString& tabela : Tabelas)
        tabelas << QELUtils::TextoPSql(tabela);
    QString sql = " where GLS.TABELA in ( " + tabelas.join(u',') + ")";
    // Midnight of the day after the end belongs to that day.
    if (filtro.inicio.isValid())
        sql += " and GLS.DATA_HORA >= " + QELUtils::DataPSql(banco, filtro.inicio);
    if (filtro.inicio.isValid() && filtro.fim.isValid())
        sql += " and GLS.DATA_HORA < " + QELUtils::DataPSql(banco, filtro.fim.addDays(1));
    if (filtro.tipo == "E" || filtro.tipo == "I" || filtro.tipo == "A")
        sql += " and GLS.TIPO = '" + filtro.tipo + "'";
    if (!filtro.usuarios.trimmed().isEmpty())
        sql += " and (" + QELUtils::MontaSQLIn("GLS.USUARIO_KORVAN", filtro.usuarios, UsuariosPorBloco, false) + ")";
    return sql + " and exists (select GLN.LOG_NUM from GER_LOG_CHAVE_NUMBER GLN where GLN.LOG_NUM = GLS.LOG_NUM)";
}

QString Entradas(const QString& filtro)
{
    return "select GLS.LOG_NUM, GLS.TABELA, GLS.DATA_HORA,"
           " case GLS.TIPO when 'E' then 'Exclusão' when 'I' then 'Inclusão' when 'A' then 'Alteração' end TIPO,"
           " GLS.COMPUTADOR, GLS.USUARIO, GLS.PROGRAMA, GUS.LOGIN"
           " from GER_LOG_SISTEMA GLS inner join GER_USUARIO GUS on (GLS.USUARIO_KORVAN = GUS.USUARIO)"
           + filtro + " order by GLS.DATA_HORA, GLS.LOG_NUM";
}

QString Detalhes(const QString& filtro)
{
    return "select DET.* from GER_LOG_SISTEMA GLS inner join GER_LOG_SISTEMA_CLOB DET on (GLS.LOG_NUM = DET.LOG_NUM)"
           + filtro;
}

} // namespace ConsultaLog
