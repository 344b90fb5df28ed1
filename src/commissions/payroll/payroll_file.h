#pragma once

// The payroll file: a line per row, laid out by the selected rows of `MCC_LAYOUT_ARQUIVO`, in Windows-1252 with CR LF.

#include "commissions/payroll/payroll_rows.h"

class Database;

enum class TFormatoFolha { Texto, Csv };

/// The file that the user means. An empty text or a directory stands for "ArquivoFolha_" + today + the extension, in
/// that directory; the empty text's is `dirExportacao`.
QString NomeArquivoFolha(const QString& informado, const QString& dirExportacao, TFormatoFolha formato);

/// Replaces the file only on success. A failure's message is "Erro na Geração do Arquivo" and, below it, the reason.
void ExportaArquivoFolha(Database& banco, const TLinhasFolha& linhas, TFormatoFolha formato, const QString& arquivo);
