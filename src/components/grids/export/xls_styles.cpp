#include "components/grids/export/xls_styles.h"

#include <QRegularExpression>

namespace {

enum RecordType { Font = 0x31, Palette = 0x92, ExtendedFormat = 0xE0, Style = 0x293, Format = 0x41E };

/// Four fonts are expected to be there, and the number 4 is never used.
constexpr int StandardFonts = 4;
constexpr int FirstOwnFont = 5;
constexpr int FirstOwnFormat = 164;
constexpr int FirstOwnColor = 8;
constexpr int PaletteSize = 56;
constexpr int AutomaticInk = 0x7FFF;
constexpr int AutomaticFill = 64;

template <typename Item>
int PlaceOf(QList<Item>& items, const Item& item)
{
    if (!items.contains(item))
        items.append(item);
    return int(items.indexOf(item));
}

LittleEndian FontRecord(bool bold, int color)
{
    constexpr int TenPoints = 200;
    constexpr QStringView Family = u"Arial";
    LittleEndian font;
    font.U16(TenPoints).U16(0).U16(color).U16(bold ? 700 : 400).Zeros(6);
    return font.U8(Family.size()).U8(1).Utf16(Family);
}

LittleEndian LookRecord(bool ofCell, int font = 0, int format = 0, int alignment = 0, std::optional<int> fill = {})
{
    constexpr int AtBottom = 0x20;
    constexpr int SolidFill = 1 << 26;
    LittleEndian look;
    look.U16(font).U16(format).U16(ofCell ? 0x0001 : 0xFFF5).U8(alignment | AtBottom).Zeros(2).U8(ofCell ? 0xFC : 0);
    return look.U32(0).U32(fill ? SolidFill : 0).U16(fill.value_or(AutomaticFill) | (AutomaticFill + 1) << 7);
}

/// Quoted texts, and characters that mean nothing in a pattern, must not mean anything to the spreadsheet: its "%"
/// would multiply by 100.
QString Translate(const QString& pattern, const QRegularExpression& tokens, QString (*translate)(QString))
{
    QString format;
    for (const QRegularExpressionMatch& match : tokens.globalMatch(pattern)) {
        if (match.hasCaptured("code"))
            format += translate(match.captured());
        else if (match.hasCaptured("quoted"))
            format += '"' + match.captured("quoted").remove('"') + '"';
        else
            format += '\\' + match.captured();
    }
    return format;
}

QRegularExpression TokensWith(const QString& code)
{
    return QRegularExpression(QString(R"((?<code>%1)|(["'])(?<quoted>.*?)\2|.)").arg(code),
                              QRegularExpression::CaseInsensitiveOption);
}

/// A "," anywhere asks for thousands separators; the spreadsheet wants it between digits.
QString TranslateDigits(QString digits)
{
    if (!digits.contains(','))
        return digits;
    digits.remove(',');
    const QString whole = digits.section('.', 0, 0);
    return QString(whole.count('0'), '0').rightJustified(4, '#').insert(1, ',') + digits.mid(whole.size());
}

} // namespace

int XlsStyles::IndexOf(const XlsStyle& style)
{
    const auto [entry, added] = m_indexes.try_emplace(style, Default + 1 + int(m_indexes.size()));
    if (added) {
        const int font = FontIndex(style);
        m_records.Record(ExtendedFormat,
                         LookRecord(true, font, FormatIndex(style.format), style.alignment, ColorIndex(style.fill)));
    }
    return entry->second;
}

void XlsStyles::Write(LittleEndian& stream) const
{
    for (int font = 0; font < StandardFonts; ++font)
        stream.Record(Font, FontRecord(false, AutomaticInk));
    for (const auto& [bold, color] : m_fonts)
        stream.Record(Font, FontRecord(bold, color));

    int index = FirstOwnFormat;
    for (const QString& format : m_formats)
        stream.Record(Format, LittleEndian().U16(index++).U16(int(format.size())).U8(1).Utf16(format));

    for (int look = 0; look <= Default; ++look)
        stream.Record(ExtendedFormat, LookRecord(look == Default));
    stream.Raw(m_records.Bytes());
    stream.Record(Style, LittleEndian().U16(0x8000).U8(0).U8(0xFF)); // "Normal"

    LittleEndian palette;
    palette.U16(PaletteSize);
    for (int entry = 0; entry < PaletteSize; ++entry) {
        const QRgb color = m_palette.value(entry);
        palette.U8(qRed(color)).U8(qGreen(color)).U8(qBlue(color)).U8(0);
    }
    stream.Record(Palette, palette);
}

int XlsStyles::FontIndex(const XlsStyle& style)
{
    return FirstOwnFont + PlaceOf(m_fonts, {style.bold, ColorIndex(style.ink).value_or(AutomaticInk)});
}

int XlsStyles::FormatIndex(const QString& format)
{
    return format.isEmpty() ? 0 : FirstOwnFormat + PlaceOf(m_formats, format);
}

std::optional<int> XlsStyles::ColorIndex(std::optional<QRgb> color)
{
    if (!color || (m_palette.size() == PaletteSize && !m_palette.contains(*color)))
        return {};
    return FirstOwnColor + PlaceOf(m_palette, *color);
}

QString XlsNumberFormat(const QString& pattern)
{
    static const QRegularExpression Tokens = TokensWith("[#0,.]+|;");
    return Translate(pattern, Tokens, TranslateDigits);
}

QString XlsDateFormat(const QString& pattern)
{
    static const QRegularExpression Tokens = TokensWith("[dmyhns/: ]+|\\.?z+");
    return Translate(pattern, Tokens, [](QString code) { return code.toLower().replace('n', 'm').replace('z', '0'); });
}
