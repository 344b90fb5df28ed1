#pragma once

// What a grid shows, as a ";"-separated text file: a line of the visible columns' titles, then a line per row, each
// value followed by ";". A value loses its ";" and has its line breaks turned into blanks, so that it keeps to its
// column and its row. And the date check of report windows.

#include <QString>

class QTableView;
class TAplicacao;
class TDatePicker;

namespace ExportaTexto {

/// Into `diretorio` (the export folder instead of the dealership's files folder), named `arquivo` with the extension,
/// ".txt" by default. Without a folder the user chooses the file. How it went is shown; false when nothing was written.
bool GeraTexto(const QTableView& grade, const TAplicacao& aplicacao, const QString& arquivo, const QString& diretorio,
               const QString& extensao);
/// Into the export folder.
bool GeraTexto(const QTableView& grade, const TAplicacao& aplicacao, const QString& arquivo);
bool GeraTexto(const QTableView& grade, const TAplicacao& aplicacao, const QString& extensao, const QString& arquivo);

/// The lines that `GeraTexto` writes.
QString TextoDaGrade(const QTableView& grade);

/// Whether the picker holds a valid date; an empty one is not, and is not reported. An invalid one is reported at
/// every other try, which the picker's property "Tag" counts, and takes the focus back.
bool PeriodoOK(TDatePicker& data);

} // namespace ExportaTexto
