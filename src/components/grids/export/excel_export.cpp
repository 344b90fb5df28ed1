#include "components/grids/export/flat_rows.h"
#include "components/grids/export/grid_export.h"
#include "components/grids/export/xls_workbook.h"
#include "components/grids/grid_widget.h"
#include "components/grids/line_look.h"
#include "platform/files.h"
#include "platform/formats.h"

namespace {

constexpr int WidestColumn = 60;
/// A spreadsheet keeps 15 digits, and counts days as we do only from March 1900 on.
constexpr double LongestInteger = 1e15;
constexpr int FirstDaySerial = 61;

std::optional<QRgb> RgbOf(const QColor& color)
{
    return color.isValid() ? std::optional(color.rgb()) : std::nullopt;
}

XlsStyle::Alignment AlignmentOf(const GridCell& cell)
{
    if (cell.alignment & Qt::AlignHCenter)
        return XlsStyle::Center;
    return cell.alignment & Qt::AlignRight ? XlsStyle::Right : XlsStyle::Left;
}

class SheetFiller
{
public:
    SheetFiller(const GridColors& colors, const ExcelOptions& options)
        : m_colors(colors), m_options(options), m_workbook(options.sheetName)
    {}

    void Save(const std::vector<GridLine>& lines, const QString& path)
    {
        for (const GridLine& line : lines) {
            if (IsHeading(line) && line.table->Level() == 0)
                m_workbook.AddHeading(RowOf(line));
            else
                m_workbook.AddRow(RowOf(line));
        }
        SaveFile(path, m_workbook.Bytes());
    }

private:
    /// Each level of details begins a column further to the right.
    XlsRow RowOf(const GridLine& line)
    {
        const LineLook look = LookOf(line, m_colors);
        XlsRow row{.level = line.depth,
                   .hidden = !line.onScreen && !m_options.expand,
                   .collapsed = line.IsExpandable() && !line.open && !m_options.expand};
        for (const GridCell& cell : CellsOf(line)) {
            XlsCell& written = row.cells.emplace_back(XlsCell{.column = line.table->Level() + cell.column,
                                                              .span = cell.span,
                                                              .value = cell.text,
                                                              .style = {.alignment = AlignmentOf(cell),
                                                                        .bold = look.bold,
                                                                        .fill = RgbOf(look.fill),
                                                                        .ink = RgbOf(look.ink)}});
            if (m_options.native)
                GiveType(written, cell);
            if (cell.span == 1)
                m_workbook.WidenColumn(written.column, std::min(int(cell.text.size()) * 9 / 8 + 2, WidestColumn));
        }
        return row;
    }

    void GiveType(XlsCell& written, const GridCell& cell)
    {
        const ValueType type = cell.value.Type();
        // A code that its field shows by a description is exported as that description.
        if (type == ValueType::Text || cell.text != FormatValue(cell.value, cell.format))
            return;

        if (type == ValueType::Float
            || (type == ValueType::Integer && std::abs(cell.value.AsFloat()) < LongestInteger)) {
            written.value = cell.value.AsFloat();
            written.style.format = Translated(cell.format, XlsNumberFormat);
        } else if (type == ValueType::Time) {
            written.value = cell.value.AsTime().msecsSinceStartOfDay() / 86'400'000.0;
            written.style.format = "hh:mm:ss";
        } else if (IsMoment(type) && ToDaySerial(cell.value.AsDate()) >= FirstDaySerial) {
            const double serial = ToDaySerial(cell.value.AsDateTime());
            const QString usual = serial == std::floor(serial) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss";
            written.value = serial;
            written.style.format = Translated(cell.format.isEmpty() ? usual : cell.format, XlsDateFormat);
        }
    }

    const QString& Translated(const QString& pattern, QString (*translate)(const QString&))
    {
        if (!m_formats.contains(pattern))
            m_formats[pattern] = translate(pattern);
        return m_formats[pattern];
    }

    GridColors m_colors;
    ExcelOptions m_options;
    XlsWorkbook m_workbook;
    QHash<QString, QString> m_formats;
};

} // namespace

void ExportGridToExcel(GridWidget& grid, const QString& path, const ExcelOptions& options)
{
    const std::vector<GridLine> lines = grid.AllLines({.closedGroups = true, .closedDetails = true});
    SheetFiller(grid.Colors(), options).Save(lines, path);
}

void ExportFlatGridToExcel(GridWidget& grid, const QString& path, const ExcelOptions& options)
{
    const auto rows = std::make_shared<FlatRows>(grid.Views());
    GridView view({.columns = rows->Columns()});
    view.SetSource(rows);
    const auto table = std::make_shared<GridTable>(view);
    SheetFiller({}, options).Save(FlattenLines(*table), path);
}
