#include "services/functions/reports/sql_relatorios.h"

#include "platform/error.h"
#include "utils/sql_filters.h"

#include <QStringList>

namespace SqlRelatorios {

QString Em(const QString& coluna, const QString& lista, bool codigos, int bloco)
{
    if (lista.trimmed().isEmpty())
        return {};
    return " and " + QELUtils::MontaSQLIn(coluna, lista.trimmed(), bloco, codigos) + " ";
}

QString ForaDe(const QString& coluna, const QString& lista, bool codigos)
{
    if (lista.trimmed().isEmpty())
        return {};
    return " and " + QELUtils::MontaSQLInOperador(coluna, lista.trimmed(), "not in", 0, codigos) + " ";
}

QString Revendas(const QString& coluna, const QString& lista)
{
    const QString condicao = QELUtils::MontaSQLIn(coluna, lista.trimmed(), 0, false);
    if (condicao.isEmpty())
        throw ConversionError("Informe ao menos uma revenda.");
    return condicao;
}

QString ChaveNota(const QString& a, const QString& b)
{
    QStringList iguais;
    for (const char* coluna :
         {"EMPRESA", "REVENDA", "NUMERO_NOTA_FISCAL", "SERIE_NOTA_FISCAL", "TIPO_TRANSACAO", "CONTADOR"})
        iguais << QString("%1.%2 = %3.%2").arg(a, coluna, b);
    return iguais.join(" AND ");
}

} // namespace SqlRelatorios
