#include "components/grids/export/xls_workbook.h"

#include "components/grids/export/compound_file.h"
#include "platform/error.h"

#include <QRegularExpression>

namespace {

enum RecordType {
    EndOfStream = 0x0A,
    DateMode = 0x22,
    Continue = 0x3C,
    BookWindow = 0x3D,
    Pane = 0x41,
    CodePage = 0x42,
    Gutters = 0x80,
    SheetOptions = 0x81,
    ColumnInfo = 0x7D,
    BoundSheet = 0x85,
    MergedCells = 0xE5,
    SharedTexts = 0xFC,
    TextCell = 0xFD,
    Dimensions = 0x200,
    BlankCell = 0x201,
    NumberCell = 0x203,
    RowInfo = 0x208,
    SheetWindow = 0x23E,
    BeginOfStream = 0x809
};

enum StreamKind { WorkbookGlobals = 0x05, Worksheet = 0x10 };

constexpr int LongestRecord = 8224;
constexpr int LongestText = 32767;
constexpr int LongestSheetName = 31;
constexpr int DeepestLevel = 7;
constexpr int Utf16Flag = 1;

LittleEndian Begin(StreamKind kind)
{
    constexpr int Biff8 = 0x0600;
    return LittleEndian().Record(BeginOfStream,
                                 LittleEndian().U16(Biff8).U16(kind).U16(0x0DBB).U16(1996).U32(0).U32(6));
}

/// At most that many code units, without parting a surrogate pair.
QStringView Leading(QStringView text, qsizetype units)
{
    if (text.size() <= units)
        return text;
    return text.first(text[units].isLowSurrogate() ? units - 1 : units);
}

QString FitForSheet(QString name)
{
    static const QRegularExpression Forbidden(R"([\\/?*\[\]:]|^'|'$)");
    name = name.replace(Forbidden, " ").simplified();
    return name.isEmpty() ? "Planilha" : name;
}

} // namespace

XlsWorkbook::XlsWorkbook(const QString& sheetName) : m_sheetName(FitForSheet(sheetName)) {}

void XlsWorkbook::AddHeading(const XlsRow& row)
{
    m_heading.push_back(row);
    AddRow(row);
}

void XlsWorkbook::AddRow(const XlsRow& row)
{
    if (m_sheets.back().rowCount == RowsPerSheet) {
        m_sheets.emplace_back();
        for (const XlsRow& heading : m_heading)
            WriteRow(m_sheets.back(), heading);
    }
    WriteRow(m_sheets.back(), row);
}

void XlsWorkbook::WidenColumn(int column, int characters)
{
    m_columnWidths[column] = std::max(m_columnWidths[column], characters);
}

QByteArray XlsWorkbook::Bytes() const
{
    // The globals tell where each sheet begins, and their own size does not depend on that.
    std::vector<int> offsets(m_sheets.size());
    const int globalsSize = Globals(offsets).Size();
    LittleEndian sheets;
    for (size_t sheet = 0; sheet < m_sheets.size(); ++sheet) {
        offsets[sheet] = globalsSize + sheets.Size();
        sheets.Raw(SheetStream(m_sheets[sheet]).Bytes());
    }
    return CompoundFile("Workbook", Globals(offsets).Bytes() + sheets.Bytes());
}

void XlsWorkbook::WriteRow(Sheet& sheet, const XlsRow& row)
{
    const int columns = row.cells.empty() ? 0 : row.cells.back().column + row.cells.back().span;
    if (columns > ColumnsPerSheet)
        throw Error(QString("Uma planilha XLS comporta no máximo %1 colunas.").arg(ColumnsPerSheet));

    constexpr int UsualHeight = 255;
    const int level = std::min(row.level, DeepestLevel);
    const int flags = level | row.collapsed << 4 | row.hidden << 5 | 0x100;
    sheet.rows.Record(RowInfo, LittleEndian()
                                   .U16(sheet.rowCount)
                                   .U16(0)
                                   .U16(columns)
                                   .U16(UsualHeight)
                                   .U32(0)
                                   .U16(flags)
                                   .U16(XlsStyles::Default));
    for (const XlsCell& cell : row.cells)
        WriteCell(sheet, cell);

    ++sheet.rowCount;
    sheet.columnCount = std::max(sheet.columnCount, columns);
    sheet.deepestLevel = std::max(sheet.deepestLevel, level);
}

void XlsWorkbook::WriteCell(Sheet& sheet, const XlsCell& cell)
{
    const int row = sheet.rowCount;
    LittleEndian record;
    record.U16(row).U16(cell.column).U16(m_styles.IndexOf(cell.style));
    if (const double* number = std::get_if<double>(&cell.value))
        sheet.rows.Record(NumberCell, record.Double(*number));
    else if (const QString& text = std::get<QString>(cell.value); !text.isEmpty())
        sheet.rows.Record(TextCell, record.U32(TextIndex(text)));
    else
        sheet.rows.Record(BlankCell, record);

    if (cell.span > 1)
        sheet.merges.Record(MergedCells,
                            LittleEndian().U16(1).U16(row).U16(row).U16(cell.column).U16(cell.column + cell.span - 1));
}

int XlsWorkbook::TextIndex(const QString& text)
{
    ++m_textCells;
    auto known = m_textIndexes.find(text);
    if (known == m_textIndexes.end()) {
        known = m_textIndexes.insert(text, int(m_texts.size()));
        m_texts.append(text);
    }
    return *known;
}

LittleEndian XlsWorkbook::Globals(const std::vector<int>& sheetOffsets) const
{
    constexpr int Utf16CodePage = 1200;
    constexpr int ScrollBarsAndTabs = 0x38;
    LittleEndian stream = Begin(WorkbookGlobals);
    stream.Record(CodePage, LittleEndian().U16(Utf16CodePage));
    stream.Record(BookWindow,
                  LittleEndian().U32(0).U16(20000).U16(12000).U16(ScrollBarsAndTabs).U32(0).U16(1).U16(600));
    stream.Record(DateMode, LittleEndian().U16(0));
    m_styles.Write(stream);
    for (int sheet = 0; sheet < int(sheetOffsets.size()); ++sheet) {
        const QString name = SheetName(sheet);
        stream.Record(BoundSheet,
                      LittleEndian().U32(sheetOffsets[sheet]).U16(0).U8(int(name.size())).U8(Utf16Flag).Utf16(name));
    }
    WriteTexts(stream);
    return stream.Record(EndOfStream);
}

LittleEndian XlsWorkbook::SheetStream(const Sheet& sheet) const
{
    constexpr int OutlineWithHeadsAbove = 0x0481;
    constexpr int UsualWindow = 0x00B6;
    constexpr int Frozen = 0x0108;
    constexpr int Selected = 0x0600;
    constexpr int LowerPane = 2;
    const int levels = sheet.deepestLevel > 0 ? sheet.deepestLevel + 1 : 0;
    const int heading = int(m_heading.size());

    LittleEndian stream = Begin(Worksheet);
    stream.Record(Gutters, LittleEndian().U16(levels > 0 ? 12 * levels + 5 : 0).U16(0).U16(levels).U16(0));
    stream.Record(SheetOptions, LittleEndian().U16(OutlineWithHeadsAbove));
    for (const auto& [column, width] : m_columnWidths)
        stream.Record(ColumnInfo,
                      LittleEndian().U16(column).U16(column).U16(256 * width).U16(XlsStyles::Default).U32(0));
    stream.Record(Dimensions, LittleEndian().U32(0).U32(sheet.rowCount).U16(0).U16(sheet.columnCount).U16(0));
    stream.Raw(sheet.rows.Bytes());

    const int window = UsualWindow | (heading > 0 ? Frozen : 0) | (&sheet == &m_sheets.front() ? Selected : 0);
    stream.Record(SheetWindow, LittleEndian().U16(window).U32(0).U32(64).Zeros(8));
    if (heading > 0)
        stream.Record(Pane, LittleEndian().U16(0).U16(heading).U16(heading).U16(0).U16(LowerPane));
    return stream.Raw(sheet.merges.Bytes()).Record(EndOfStream);
}

/// The table runs on through as many records as it takes. A text's length stays with its first character, and where
/// the characters run over, the next record says again how they are encoded.
void XlsWorkbook::WriteTexts(LittleEndian& stream) const
{
    constexpr int LengthAndFirstCharacter = 7;
    RecordType type = SharedTexts;
    LittleEndian record;
    const auto flush = [&] { stream.Record(std::exchange(type, Continue), std::exchange(record, {})); };

    record.U32(m_textCells).U32(m_texts.size());
    for (const QString& text : m_texts) {
        QStringView rest = Leading(text, LongestText);
        if (record.Size() + LengthAndFirstCharacter > LongestRecord)
            flush();
        record.U16(int(rest.size()));
        while (!rest.isEmpty()) {
            record.U8(Utf16Flag);
            const QStringView piece = Leading(rest, (LongestRecord - record.Size()) / 2);
            record.Utf16(piece);
            rest = rest.sliced(piece.size());
            if (!rest.isEmpty())
                flush();
        }
    }
    flush();
}

QString XlsWorkbook::SheetName(int sheet) const
{
    const QString number = sheet > 0 ? QString(" (%1)").arg(sheet + 1) : QString();
    return Leading(m_sheetName, LongestSheetName - number.size()).toString() + number;
}
