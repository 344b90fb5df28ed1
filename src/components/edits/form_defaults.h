#pragma once

// What a user last left in a window's controls. The values travel as one text of entries, "name||value;;", by the
// controls' object names; controls without a name, or bound to a dataset, are left out.

#include <QString>

class QWidget;

/// The entries of the controls in a container.
QString ObjetoToDefault(const QWidget& pai);
/// A control with no entry, or whose entry does not convert, stays as it is.
void DefaultToObjeto(const QString& config, const QWidget& pai);
/// `config` with the entries of the container's controls brought up to date, and the others kept.
QString MesclaDefault(const QString& config, const QWidget& pai);
