#pragma once

// The dialog in which the user picks the columns of a report that go into its text file.

#include <QString>

class Dataset;
class QWidget;
class TExportacaoTexto;

/// Offers the columns of `tabela`, ticking those already chosen, and stores the choice in the master or the detail
/// list of `exportacao`: the names in quotes, or `SelecaoCancelada` when the dialog is not confirmed.
void SelecionaCamposArquivo(TExportacaoTexto& exportacao, const Dataset& tabela, bool tabelaMaster,
                            const QString& nomeTabela, QWidget* janela = nullptr);
