#pragma once

// Writes an Excel 97-2003 workbook (BIFF8, [MS-XLS]), row after row. Rows are never dropped: when a sheet is full they
// go on in a further one, which begins with the heading rows again.

#include "components/grids/export/xls_styles.h"

#include <QHash>

#include <variant>

struct XlsCell
{
    int column = 0;
    /// More than one merges it with the cells to its right.
    int span = 1;
    /// A date is its day serial. An empty text leaves the cell blank.
    std::variant<QString, double> value;
    XlsStyle style;
};

struct XlsRow
{
    /// From left to right.
    std::vector<XlsCell> cells;
    /// Of the outline; a row belongs to the nearest one above it of a lower level.
    int level = 0;
    bool hidden = false;
    /// The rows that belong to it are folded away.
    bool collapsed = false;
};

class XlsWorkbook
{
public:
    static constexpr int RowsPerSheet = 65536;
    static constexpr int ColumnsPerSheet = 256;

    /// The name is made fit for a sheet; further sheets number it.
    explicit XlsWorkbook(const QString& sheetName);

    /// Before any other row. It stays in sight while the sheet scrolls.
    void AddHeading(const XlsRow& row);
    /// Throws for a cell beyond the last column.
    void AddRow(const XlsRow& row);
    /// Makes the column at least that wide.
    void WidenColumn(int column, int characters);

    QByteArray Bytes() const;

private:
    struct Sheet
    {
        LittleEndian rows;
        LittleEndian merges;
        int rowCount = 0;
        int columnCount = 0;
        int deepestLevel = 0;
    };

    void WriteRow(Sheet& sheet, const XlsRow& row);
    void WriteCell(Sheet& sheet, const XlsCell& cell);
    int TextIndex(const QString& text);

    LittleEndian Globals(const std::vector<int>& sheetOffsets) const;
    LittleEndian SheetStream(const Sheet& sheet) const;
    void WriteTexts(LittleEndian& stream) const;
    QString SheetName(int sheet) const;

    QString m_sheetName;
    std::vector<Sheet> m_sheets{1};
    std::vector<XlsRow> m_heading;
    std::map<int, int> m_columnWidths;
    XlsStyles m_styles;
    /// Each text is stored once, and cells refer to it.
    QStringList m_texts;
    QHash<QString, int> m_textIndexes;
    int m_textCells = 0;
};
