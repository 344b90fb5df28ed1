#pragma once

// A box for a month, "MM/YYYY", typed or picked from a month calendar. It starts on the current month. Leaving it with
// a text that is no month warns, and keeps the text.

#include "components/edits/standard_fields.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>

class QLabel;

class TMesAnoEdit : public QLineEdit, public LineEditField
{
    Q_OBJECT

public:
    explicit TMesAnoEdit(QWidget* parent = nullptr);

    /// The month's first day; invalid when the text is no month.
    QDate Mes() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void AbreCalendarioMes();
    void ValidaMesAno() const;
};

/// Twelve months under a year that can be stepped. Picking one accepts.
class TFCalMes : public QDialog
{
    Q_OBJECT

public:
    TFCalMes(QDate data, QWidget* parent);

    /// The first day of the month that was picked.
    QDate VData() const { return m_data; }

private:
    QLayout* CriaBarraDoAno();
    QLayout* CriaMeses();
    void MudaAno(int anos);

    QDate m_data;
    QLabel* m_lblAno;
};
