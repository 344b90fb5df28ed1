#pragma once

// What a grid shows, as a file: every row that passes its filters, those of collapsed groups included, and in a
// workbook or a page the details of every level too (a workbook folds away those closed on screen). A failure throws,
// and leaves a file that was there as it was.

#include <QString>

class GridWidget;

struct ExcelOptions
{
    /// Opens every group and master row in the file. Otherwise what is closed on screen is folded in the sheet too.
    bool expand = false;
    /// Numbers and dates as such; otherwise every cell is the text on screen.
    bool native = true;
    QString sheetName;
};

/// What one sheet cannot hold goes on in further ones.
void ExportGridToExcel(GridWidget& grid, const QString& path, const ExcelOptions& options = {});
/// One line for each detail record, which repeats its master's fields; no groups, colours or totals.
void ExportFlatGridToExcel(GridWidget& grid, const QString& path, const ExcelOptions& options = {});
/// Windows-1252, each value in quotes, separated by ";".
void ExportGridToCsv(GridWidget& grid, const QString& path);
void ExportGridToHtml(GridWidget& grid, const QString& path);

/// In the program that the desktop has for it. When there is none, tells the user where the file is.
void OpenExportedFile(const QString& path);
