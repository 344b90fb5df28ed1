#pragma once

// A box for money, typed as on a cash register: each digit enters at the right, and the last two are the cents.
// "." changes the sign, Esc and Delete set zero, and an arithmetic key drops down the calculator.

#include "components/edits/campo_orm.h"
#include "components/edits/standard_fields.h"

#include <QLineEdit>

class TcxMoedaEdit : public QLineEdit, public LineEditField, public TCampoORM
{
    Q_OBJECT

public:
    explicit TcxMoedaEdit(QWidget* parent = nullptr);

    double Value() const { return m_value; }
    void SetValue(double value);

    bool MostrarSimboloMoeda() const { return m_mostrarSimboloMoeda; }
    /// Also sets the display format: "R$ ,0.00;R$ -,0.00" with the symbol, ",0.00;-,0.00" without.
    void SetSimboloMoeda(bool mostrar);
    const QString& DisplayFormat() const { return m_displayFormat; }
    /// Empty: the amount's general or scientific text, as the three settings below make it.
    void SetDisplayFormat(const QString& format);
    /// Significant digits of the text with no display format; 0 is 15.
    int Precision = 0;
    bool ScientificFormat = false;
    /// Not in scientific text.
    bool UseThousandSeparator = false;
    bool NegativoVermelho = true;
    bool AceitaNegativo = false;

    /// Takes the amount with or without the currency symbol; an empty text is zero.
    void SetText(const QString& text) override;
    bool HasValue() const override { return m_value != 0; }
    void ShowField(Field& field) override;
    void WriteField(Field& field) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool HandleKey(const QKeyEvent& event);
    void AppendDigit(int digit);
    void TakeAmount(double amount);
    void DropCalculator(QChar firstKey);
    QString Formatted() const;

    double m_value = 0;
    bool m_mostrarSimboloMoeda = false;
    QString m_displayFormat;
};

/// A scientific text without the zeros that end its mantissa: "1,2300E+3" is "1,23E+3".
QString AparaZerosMantissa(const QString& texto);
