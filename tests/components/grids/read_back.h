#pragma once

// Files of the grid as outside programs read them back.

#include "components/grids/print/grid_report.h"
#include "support/programs.h"

#include <QPrinter>
#include <QTemporaryDir>

/// A workbook as an outside reader sees it: "#" and the name of each sheet, then its rows, cells joined by "|" without
/// the trailing empty ones. Numbers read as Python writes them, dates as "yyyy-mm-dd"; a hidden row starts with "-",
/// and each level of the outline adds a ">". Past `rowsPerSheet` rows only a sheet's last one is given, after "...".
inline QStringList XlsRows(const QString& path, int rowsPerSheet = 1 << 20)
{
    constexpr auto Reader = R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
limit = int(sys.argv[2])
def text(sheet, cell):
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return repr(cell.value)
    if cell.ctype == xlrd.XL_CELL_DATE:
        return "%04d-%02d-%02d" % xlrd.xldate_as_tuple(cell.value, book.datemode)[:3]
    return str(cell.value)
def row(sheet, r):
    info = sheet.rowinfo_map.get(r)
    mark = ("-" if info and info.hidden else "") + (">" * info.outline_level if info else "")
    return mark + "|".join(text(sheet, c) for c in sheet.row(r)).rstrip("|")
for sheet in book.sheets():
    print("#" + sheet.name)
    for r in range(min(sheet.nrows, limit)):
        print(row(sheet, r))
    if sheet.nrows > limit:
        print("...")
        print(row(sheet, sheet.nrows - 1))
)";
    return ProgramOutput("/usr/bin/python3", {"-c", Reader, path, QString::number(rowsPerSheet)})
        .split('\n', Qt::SkipEmptyParts);
}

/// The report printed to PDF, as the text extractor lays it out, each line with its blanks simplified.
inline QStringList PrintedLines(GridWidget& grid, const GridReport& report)
{
    const QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("grade.pdf"));
    SetUpPrinter(printer, report);
    PrintGrid(grid, report, printer);
    QStringList lines = ProgramOutput("pdftotext", {"-layout", folder.filePath("grade.pdf"), "-"}).split('\n');
    for (QString& line : lines)
        line = line.simplified();
    return lines;
}
