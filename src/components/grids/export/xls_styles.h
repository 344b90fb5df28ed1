#pragma once

// The looks of a workbook's cells, each stored once, with the fonts, number formats and colours that they use.

#include "components/grids/export/little_endian.h"

#include <QColor>
#include <QStringList>

#include <map>

struct XlsStyle
{
    enum Alignment { Left = 1, Center = 2, Right = 3 };

    /// In the spreadsheet's own notation; empty for the general format.
    QString format;
    Alignment alignment = Left;
    bool bold = false;
    /// Unset: none, and black.
    std::optional<QRgb> fill;
    std::optional<QRgb> ink;

    bool operator<(const XlsStyle& other) const
    {
        return std::tie(format, alignment, bold, fill, ink)
               < std::tie(other.format, other.alignment, other.bold, other.fill, other.ink);
    }
};

class XlsStyles
{
public:
    /// The index of the look that cells have unless they ask for another.
    static constexpr int Default = 15;

    int IndexOf(const XlsStyle& style);
    void Write(LittleEndian& stream) const;

private:
    int FontIndex(const XlsStyle& style);
    int FormatIndex(const QString& format);
    /// Nothing for no colour, and once the palette is full.
    std::optional<int> ColorIndex(std::optional<QRgb> color);

    std::map<XlsStyle, int> m_indexes;
    LittleEndian m_records;
    /// Whether bold, and the index of the colour.
    QList<std::pair<bool, int>> m_fonts;
    QStringList m_formats;
    QList<QRgb> m_palette;
};

// A pattern of `platform/formats.h` in the spreadsheet's notation.
QString XlsNumberFormat(const QString& pattern);
QString XlsDateFormat(const QString& pattern);
