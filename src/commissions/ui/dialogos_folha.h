#pragma once

// The small dialogs of the payroll export: which way, which dates, which file, and the list of problems.

#include "commissions/payroll/payroll_file.h"

#include <QDate>
#include <QString>

#include <optional>

class QWidget;

/// How "Tipo de Folha" was closed: with one of its buttons, or in another way, which means the text file.
enum class TTipoFolha { Metadados = 1, Texto = 2, Csv = 3, Rorever = 5 };

TTipoFolha EscolheTipoFolha(QWidget* janela);

struct TDatasFolha
{
    /// Invalid when left blank.
    QDate vencimento;
    QDate lancamento;
};

/// Nothing when cancelled.
std::optional<TDatasFolha> PedeDatasFolha(QWidget* janela);

/// What the user typed or browsed to, starting from `dirExportacao`; nothing when cancelled.
std::optional<QString> PedeArquivoFolha(QWidget* janela, const QString& dirExportacao, TFormatoFolha formato);

/// The text in a read-only box, in a dialog of that client size.
void MostraMensagem(QWidget* janela, const QString& titulo, const QString& texto, int largura, int altura);
