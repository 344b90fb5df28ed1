#pragma once

#include "components/edits/field_binding.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "support/gui.h"
#include "support/printers.h"
#include "support/seams.h"

#include <QFormLayout>
#include <QLineEdit>

#include <gmock/gmock.h>

/// An active window to put controls in, on 15 May 2025, with one edit to move the focus to.
class EditForm : public testing::Test
{
protected:
    EditForm() { ShowActive(form); }

    template <typename Control>
    Control& Add(const QString& name, auto&&... arguments)
    {
        auto* control = new Control(arguments...);
        control->setObjectName(name);
        layout.addRow(name, control);
        control->show();
        return *control;
    }

    template <typename Control>
    Control& AddBound(Dataset& dataset, const QString& field, auto&&... arguments)
    {
        Control& control = Add<Control>(field, arguments...);
        Bind(&control, dataset, field);
        return control;
    }

    void Leave() { elsewhere.setFocus(); }

    FixedClock clock{QDateTime({2025, 5, 15}, {10, 20, 30})};
    ScriptedPrompts prompts;
    QWidget form;
    QFormLayout layout{&form};
    QLineEdit& elsewhere = Add<QLineEdit>("edtOutro");
};
