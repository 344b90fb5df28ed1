#pragma once

#include "support/programs.h"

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
