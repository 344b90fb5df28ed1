#pragma once

// The filter panels of report and query windows: their controls' values kept as one state text (the shape of the
// windows' remembered defaults), so that a scheduled report runs with the filters that the user chose, and the filled
// filters listed as name and value for the printed report's header. A control takes part in that list through its
// "HelpKeyword" property, which holds the label that the report prints.

#include <QList>
#include <QString>

class QWidget;

/// The property that names a filter in the report.
inline constexpr auto PropriedadeHelpKeyword = "HelpKeyword";

struct TParametroRelatorio
{
    QString nomeCampo;
    QString valorCampo;

    bool operator==(const TParametroRelatorio&) const = default;
};

/// `config` followed by the entries of the container's controls, at any depth, in their order. Date and month edits
/// that are hidden or empty write none.
QString GravaConfiguracaoFiltro(const QString& config, const QWidget& container);
/// Each control with an entry takes its value, in the walk's order, and the others stay as they are. An entry that
/// does not convert stops the restore with its `ConversionError`.
void RestauraConfiguracaoFiltro(const QString& config, const QWidget& container);

/// The visible, filled filters. A check list gives one row per ticked item: the first ones under the name " ", the
/// last under the list's label.
QList<TParametroRelatorio> ExportaFiltro(const QWidget& container);
/// Nothing for an empty name.
void GravaParametroRelatorio(QList<TParametroRelatorio>& parametros, const QString& nome, const QString& valor);
