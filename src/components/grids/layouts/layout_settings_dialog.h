#pragma once

// Asks for a layout's colours and, for a table, when its groups show their totals or, for a chart, where it writes its
// values.

#include "components/grids/layouts/layout_settings.h"
#include "components/grids/view_definition.h"

#include <QDialog>

class QComboBox;
class QGroupBox;

class LayoutSettingsDialog : public QDialog
{
public:
    /// Without `groupFooters`, the view is a chart.
    LayoutSettingsDialog(const LayoutSettings& settings, std::optional<GroupFooters> groupFooters, QWidget* parent);

    LayoutSettings Settings() const;
    GroupFooters GroupFooterMode() const;

private:
    QGroupBox* BuildColors();
    QWidget* BuildSwatch(const QString& name, const QString& caption, QColor& color);

    LayoutSettings m_settings;
    QComboBox* m_valueCaption;
    QComboBox* m_groupFooters;
};
