#pragma once

// The calculator of the numeric edits, worked with the keyboard or the mouse. Enter finishes the sum and confirms.

#include "components/edits/calculator.h"

#include <QDialog>

class QLineEdit;

class CalculatorDialog : public QDialog
{
    Q_OBJECT

public:
    CalculatorDialog(double initial, QWidget* parent);

    void Press(QChar key);
    /// Nothing when the calculation failed.
    std::optional<double> Result() const { return m_calculator.Shown(); }

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLayout* CreateKeypad();

    Calculator m_calculator;
    QLineEdit* m_display;
};
