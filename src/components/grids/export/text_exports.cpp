#include "components/grids/export/grid_export.h"
#include "components/grids/grid_widget.h"
#include "components/grids/line_look.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "platform/windows1252.h"

#include <QFileInfo>

namespace {

constexpr LineScope AllRecords{.closedGroups = true};
/// The page nests each detail table under its master row, open on screen or not.
constexpr LineScope AllLevels{.closedGroups = true, .closedDetails = true};

constexpr auto HtmlPage = R"(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<title>%1</title>
<style>
body { margin: 24px; color: #1e2735; font: 13px Inter, "Segoe UI", Arial, sans-serif; }
table { border-collapse: collapse; }
th, td { padding: 4px 10px; border: 1px solid #c9d0da; text-align: left; vertical-align: top; white-space: pre-line; }
.right { text-align: right; }
.center { text-align: center; }
.detail { padding: 6px 6px 10px 28px; white-space: normal; }
</style>
</head>
<body>
<table>
%2</table>
</body>
</html>
)";

QString CsvLine(const GridLine& line)
{
    QStringList values(line.table->Level());
    for (GridCell& cell : CellsOf(line)) {
        values.append(cell.text.replace('"', "\"\""));
        values.resize(values.size() + std::max(0, cell.span - 1));
    }
    return '"' + values.join("\";\"") + "\"\r\n";
}

QString HtmlCell(const GridCell& cell, const QString& tag)
{
    QString attributes;
    if (cell.span > 1)
        attributes += QString(" colspan=\"%1\"").arg(cell.span);
    if (cell.alignment & (Qt::AlignRight | Qt::AlignHCenter))
        attributes += cell.alignment & Qt::AlignRight ? " class=\"right\"" : " class=\"center\"";
    return '<' + tag + attributes + '>' + cell.text.toHtmlEscaped() + "</" + tag + '>';
}

QString HtmlRow(const GridLine& line, const GridColors& colors)
{
    const LineLook look = LookOf(line, colors);
    QStringList style;
    if (look.fill.isValid())
        style.append("background:" + look.fill.name());
    if (look.ink.isValid())
        style.append("color:" + look.ink.name());
    if (look.bold)
        style.append("font-weight:600");

    QString row = style.isEmpty() ? "<tr>" : "<tr style=\"" + style.join(';') + "\">";
    for (const GridCell& cell : CellsOf(line))
        row += HtmlCell(cell, IsHeading(line) ? "th" : "td");
    return row + "</tr>\n";
}

/// A detail is a table of its own, in a cell that spans its master's columns.
QString HtmlRows(const std::vector<GridLine>& lines, const GridColors& colors)
{
    constexpr auto EndOfDetail = "</table></td></tr>\n";
    QString html;
    int level = 0;
    for (const GridLine& line : lines) {
        const int next = line.table->Level();
        if (next > level)
            html += QString("<tr><td class=\"detail\" colspan=\"%1\"><table>\n")
                        .arg(line.table->Master()->Columns().size());
        html += QString(EndOfDetail).repeated(level - next) + HtmlRow(line, colors);
        level = next;
    }
    return html + QString(EndOfDetail).repeated(level);
}

} // namespace

void ExportGridToCsv(GridWidget& grid, const QString& path)
{
    QString text;
    for (const GridLine& line : grid.AllLines(AllRecords))
        text += CsvLine(line);
    SaveFile(path, ToWindows1252(text));
}

void ExportGridToHtml(GridWidget& grid, const QString& path)
{
    const std::vector<GridLine> lines = grid.AllLines(AllLevels);
    const QString title = QFileInfo(path).completeBaseName().toHtmlEscaped();
    SaveFile(path, QString(HtmlPage).arg(title, HtmlRows(lines, grid.Colors())).toUtf8());
}

void OpenExportedFile(const QString& path)
{
    if (!Launcher::Current().OpenFile(path))
        ShowWarning(QString("O arquivo [%1] foi gerado, mas não foi possível abri-lo.").arg(path));
}
