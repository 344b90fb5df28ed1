#pragma once

// What a user last left in a window's controls. The values travel as one text of entries, "name||value;;", by the
// controls' object names; controls without a name, or bound to a dataset, are left out.

#include "services/general/estado_controles.h"

#include <QString>

#include <functional>

class QWidget;

/// One value that a window remembers: a control's, or one item's of a check list.
struct TValorControle
{
    TEntradaEstado entrada;
    QWidget* controle = nullptr;
    /// The item of a check list; -1 for a whole control.
    int item = -1;
    /// Throws `ConversionError`, and changes nothing, for a text that is no value of the control.
    std::function<void(const QString&)> restaura;
};

/// In order of creation.
QList<TValorControle> ValoresControles(const QWidget& pai);

/// The entries of the controls in a container.
QString ObjetoToDefault(const QWidget& pai);
/// A control with no entry, or whose entry does not convert, stays as it is.
void DefaultToObjeto(const QString& config, const QWidget& pai);
/// `config` with the entries of the container's controls brought up to date, and the others kept.
QString MesclaDefault(const QString& config, const QWidget& pai);
