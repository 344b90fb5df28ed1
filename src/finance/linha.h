#pragma once

// One row of a query kept in memory, read by column name. A name that the query did not select is a fault of the
// caller and throws, so that a misspelt column never reads as null.

#include "platform/value.h"

#include <QHash>

#include <vector>

class Cursor;

class TLinha
{
public:
    Value operator[](const QString& coluna) const;
    bool Tem(const QString& coluna) const { return m_valores.contains(coluna.toUpper()); }
    /// Adds the column when it is not there.
    void Define(const QString& coluna, Value valor) { m_valores.insert(coluna.toUpper(), std::move(valor)); }

    /// Trimmed text; empty for null.
    QString Texto(const QString& coluna) const { return (*this)[coluna].AsString().trimmed(); }
    /// The first character, or a blank.
    QChar Letra(const QString& coluna) const;

private:
    QHash<QString, Value> m_valores;
};

/// Every row that is left.
std::vector<TLinha> CarregaLinhas(Cursor& cursor);
