#include "services/functions/aftersales/ciclo_sql.h"

QString Ciclo::ModeloCiclo(const Dialect& sql, const QString& ficha, const QString& sufixo, bool aceitaUltimaRevisao)
{
    const QString mo = "MO" + sufixo, fam = "FAM" + sufixo, ocm = "OCM" + sufixo, ocma = "OCMA" + sufixo;
    const QString venda = DataVenda(sql, ficha);
    QString presenca = venda + " is not null";
    if (aceitaUltimaRevisao)
        presenca = "(" + presenca + " or " + ficha + ".DTA_ULTIMA_REVISAO is not null)";
    return QString("%1.EMPRESA = %2.EMPRESA and %1.MODELO = %2.MODELO and %2.EMPRESA = %3.EMPRESA"
                   " and %2.FAMILIA = %3.FAMILIA and %4.MARCA = %3.MARCA and %4.MODELO = %2.MODELO"
                   " and %5.ID_CICLO_MODELO = %4.ID and %1.ANO_MODELO between %5.ANO_INI and %5.ANO_FIM"
                   " and %6 between coalesce(%5.DTA_VENDA_INI, %7) and coalesce(%5.DTA_VENDA_FIM, %8) and %9")
        .arg(ficha, mo, fam, ocm, ocma, venda, sql.DateLiteral(QDate(1900, 1, 1)), sql.DateLiteral(QDate(2999, 12, 31)),
             presenca);
}

QString Ciclo::CicloItens(const Dialect& sql)
{
    return ModeloCiclo(sql, "FICHA")
           + " and ITENS.ID_CICLO_TAB_PERIODICO = OCMA.ID_PERIODICO"
             " and ITENS.GRUPO_MANUTENCAO = coalesce(FICHA.GRUPO_MANUTENCAO, 2)";
}

QString Ciclo::DataVenda(const Dialect& sql, const QString& ficha)
{
    if (sql.Kind() == DatabaseKind::Firebird)
        return QString("coalesce(%1.DTA_PRIMEIRA_VENDA, cast(%1.DTA_VENDA as date))").arg(ficha);
    return QString("coalesce(%1.DTA_PRIMEIRA_VENDA, %1.DTA_VENDA)").arg(ficha);
}

QString Ciclo::SomaMeses(const Dialect& sql, const QString& data, const QString& meses)
{
    if (sql.Kind() == DatabaseKind::Oracle)
        return QString("add_months(%1, %2)").arg(data, meses);
    return QString("dateadd(month, %1, %2)").arg(meses, data);
}
