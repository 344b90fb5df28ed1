#pragma once

// What is typed into the find panel. A row passes when each term occurs in one of its cells, whatever the case and the
// accents:
//
//     silva joao        both words, in any cells          +silva       the same; and +-5 finds "-5"
//     "da silva"        the phrase                        -usado       rows without the word
//     nome:silva        only in the columns whose caption begins with "nome", or whose field is named so

#include "components/grids/table_column.h"

/// In lower case and without accents, character for character.
QString Folded(QString text);

class FindQuery
{
public:
    FindQuery(const QString& text, std::vector<TableColumn> columns);

    bool Accepts(int row) const;
    /// The folded texts looked for in one column, to mark them in its cells.
    QStringList Needles(int column) const;

private:
    struct Term
    {
        QString needle;
        std::vector<int> columns;
        bool excluded = false;
    };

    /// Those that can be searched; all of them for an empty name.
    std::vector<int> ColumnsNamed(const QString& name) const;

    std::vector<TableColumn> m_columns;
    std::vector<Term> m_terms;
};
