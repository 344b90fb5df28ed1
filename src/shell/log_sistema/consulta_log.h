#pragma once

// The queries of the system audit-log window, over `GER_LOG_SISTEMA` (GLS) and the suite's users (GUS). Only entries of
// the commission tables, of a suite user and with a numeric key are listed, each once. The dates are whole days.

#include "platform/sql/dialect.h"

#include <QDate>
#include <QStringList>

struct TFiltroLog
{
    QDate inicio;
    /// Invalid: no end.
    QDate fim;
    /// "E", "I" or "A"; empty for all kinds.
    QString tipo;
    /// Users' numbers separated by ",".
    QString usuarios;
};

namespace ConsultaLog {

/// The commission tables whose entries are listed.
extern const QStringList Tabelas;

/// Oracle, or SQL Server 2012 (version 11) or later.
bool BancoSuportado(DatabaseKind banco, int versaoSQLServer);
inline constexpr auto BancoNaoSuportado = "Este processo é suportado somente pelos seguintes bancos de dados [ORACLE e "
                                          "SQL Server 2012 ou superior].";

/// From " where"; throws `ConversionError` for a user that is not a number.
QString Filtro(DatabaseKind banco, const TFiltroLog& filtro);
/// The entries that the filter lets through.
QString Entradas(const QString& filtro);
/// The changed fields of all those entries.
QString Detalhes(const QString& filtro);
/// Of one entry, whose number is the only parameter.
inline constexpr auto Itens = "select CAMPO, VAL_ANTERIOR, VAL_POSTERIOR from GER_LOG_SISTEMA_CLOB where LOG_NUM = ?";

} // namespace ConsultaLog
