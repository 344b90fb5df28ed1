#pragma once

// An export window's screen, saved for its period and put back (services/general/periodos.h). The values of its
// controls travel as in the window's defaults (components/edits/form_defaults.h); the datasets placed on the window
// travel as their rows, under their names. The change log shows a choice by its item's text and a check mark as
// "Marcado" or "Desmarcado", and names a control by its accessible name when it has one.

#include "services/general/periodos.h"

class Dataset;
class QWidget;

namespace TelaPeriodo {

/// The controls' entries, and the rows that each grid of the window shows, under the name of its dataset.
TTelaSalva CapturaTela(const QWidget& janela);

/// With `exibeTela`, a wait window is shown meanwhile. Database errors reach the caller.
void SalvaPeriodo(TPeriodos& periodos, const TChavePeriodo& periodo, const QString& status, const QWidget& janela,
                  const QString& arquivo = {}, bool exibeTela = false);

/// Puts back the controls and datasets that the saved screen has an entry for; the others stay as they are, but for
/// lists, which are emptied. Answers the name of the last control handled, with an entry or not, or of the last
/// dataset restored, whichever comes later in the window. A value that a radio group or a spin box
/// cannot take throws a `ConversionError` whose message begins with that control's name and ": "; the controls
/// before it keep their new values.
QString CarregaConfTelaPeriodo(TPeriodos& periodos, const TChavePeriodo& periodo, QWidget& janela);
/// The same, but a control without an entry is reset, and nothing is ever raised.
void CarregaConfTelaPeriodoExt(TPeriodos& periodos, const TChavePeriodo& periodo, QWidget& janela);

/// Writes the period's saved screen to a configuration file (`TPeriodos::GravaConfig`); with `limpaTabelas`, then
/// removes the saved screens of that period key. Failures are shown.
void GravaConfig(TPeriodos& periodos, const QString& arquivo, const TChavePeriodo& periodo, const QWidget& janela,
                 bool exibeTela = false, bool limpaTabelas = false);
/// Loads a configuration file into the window as `CarregaConfTelaPeriodoExt` does. A file that cannot be read loads
/// nothing.
void CarregaConfig(const QString& arquivo, QWidget& janela, bool exibeTela = false);

/// Puts one saved value into a control: an empty value resets it (a radio group to its first option; a combo box, a
/// spin box and a date picker stay as they are). A check list takes its items' entries from `config`, the whole
/// state text. A value that does not convert changes nothing.
void ConfiguraComponente(QWidget& componente, const QString& valor, const QString& config);
/// Rows as JSON; an empty or unreadable text leaves the rows as they were.
void ConfiguraComponente(Dataset& dataset, const QString& valor);

} // namespace TelaPeriodo
