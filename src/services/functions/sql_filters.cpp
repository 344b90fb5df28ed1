#include "services/functions/sql_filters.h"

#include "platform/error.h"

namespace FuncoesGerais {

namespace {

std::pair<int, int> LeEmpresaRevenda(const QString& item)
{
    bool temEmpresa = false;
    bool temRevenda = false;
    const int empresa = item.section(u'.', 0, 0).toInt(&temEmpresa);
    const int revenda = item.section(u'.', 1).toInt(&temRevenda);
    if (!temEmpresa || !temRevenda)
        throw ConversionError(QString("\"%1\" não é um par válido de empresa e revenda.").arg(item.trimmed()));
    return {empresa, revenda};
}

} // namespace

QString SQLEmpresaRevenda(const QString& lista, const QString& campoEmpresa, const QString& campoRevenda, int opcao,
                          const QString& separador)
{
    QStringList itens = separador.isEmpty() ? QStringList{lista} : lista.split(separador);
    if (itens.last().trimmed().isEmpty())
        itens.removeLast();
    if (itens.isEmpty())
        return {};

    QStringList pares;
    QStringList empresas;
    for (const QString& item : std::as_const(itens)) {
        const auto [empresa, revenda] = LeEmpresaRevenda(item);
        empresas.append(QString::number(empresa));
        pares.append(QString("(%1 = %2 and %3 = %4)")
                         .arg(campoEmpresa, empresas.last(), campoRevenda, QString::number(revenda)));
    }
    if (opcao == 0)
        return pares.join(" or ");
    return opcao == 1 ? campoEmpresa + " in (" + empresas.join(u',') + ")" : empresas.join(u',');
}

} // namespace FuncoesGerais
