#pragma once

// What is typed into one cell of the filter row, without regard to case.
//
// - A text passes the cells that contain it; % stands for any text and _ for any character.
// - A number or a whole date passes the cells equal to it. Until it is one, it is matched as a text.
// - Any of them may follow one of = <> < <= > >=.

#include "components/grids/table_column.h"

struct FilterComparison;

class ColumnFilter
{
public:
    ColumnFilter(TableColumn column, const QString& typed);

    /// An operator alone filters nothing.
    bool IsEmpty() const { return m_text.isEmpty(); }
    bool Accepts(int row) const;
    /// In the language of dataset filters; empty when that cannot say it.
    QString Expression() const;
    QString Description() const;

private:
    /// Nothing for an empty cell in a column of dates, which only ever differs.
    std::optional<std::weak_ordering> Compare(const Value& cell) const;
    QString Pattern() const { return '%' + m_text.toUpper() + '%'; }

    TableColumn m_column;
    QString m_text;
    /// Null while the cells are only searched for the text.
    const FilterComparison* m_comparison = nullptr;
    Value m_operand;
};

/// Those of the view's filter row that filter something.
std::vector<ColumnFilter> ColumnFiltersOf(const GridView& view, const RowSource& source);
