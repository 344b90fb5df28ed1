#pragma once

// Boxes for a number written the Brazilian way. A key or a paste that does not fit the mask is refused, and leaving
// the box formats it. Pressing Ctrl twice opens a calculator.

#include "components/edits/campo_orm.h"
#include "components/edits/number_mask.h"
#include "components/edits/standard_fields.h"

#include <QLineEdit>

/// What the two numeric edits share.
class TCustomEditNumero : public QLineEdit, public LineEditField
{
    Q_OBJECT

public:
    QString MascaraEdicao() const { return m_mask.Pattern(); }
    void SetMascaraEdicao(const QString& mask);

    /// The number in the box; 0 when there is none.
    double ValorFloat() const;
    /// The number last written or left in the box: as the mask rounds it, but for a `Text` write, which keeps it
    /// whole. Typing alone does not change it; with no mask, or one of a time of day, leaving does not either.
    double Value() const { return m_value; }
    void SetValue(double value);

    QString Text() const override { return text().trimmed(); }
    /// A text that does not look like a number empties the box; one that only looks like it, such as "1-2", throws.
    void SetText(const QString& text) override;
    void Clear() override;
    /// Gives the mask to a numeric field as its display format.
    void ShowField(Field& field) override;
    void WriteField(Field& field) override;

protected:
    explicit TCustomEditNumero(QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    virtual bool ShowsThousands() const;
    /// Whether leaving the box shows the number with its thousands separators.
    virtual bool MilharesAoSair() const { return true; }
    /// The mask as it was given, before a short form such as ",0.##" became its digits.
    const QString& MascaraEscrita() const { return m_mascaraEscrita; }
    /// The most characters that typing or pasting may bring the text to while editing; 0 for no limit. What code
    /// writes is never cut.
    virtual qsizetype LimiteDigitado() const { return 0; }

private:
    QString Formatado(double value, bool milhares) const;
    void Mostra(double value, bool milhares);
    void Display(const QString& number);
    void Reformat();
    void RunCalculator();

    QString m_mascaraEscrita;
    NumberMask m_mask;
    double m_value = 0;
    bool m_editing = false;
    /// The click that brings the focus must leave the whole text selected.
    bool m_selectOnClick = false;
    bool m_ctrlWasLastKey = false;
};

class TEditNumero : public TCustomEditNumero, public TCampoORM
{
    Q_OBJECT

public:
    explicit TEditNumero(QWidget* parent = nullptr) : TCustomEditNumero(parent) {}
};

/// For `Bind`. While its record is being edited, and once the user has left it, it shows no thousands separators.
/// While it has the focus, typing goes no longer than the mask as it was written.
class TDBEditNumero : public TCustomEditNumero
{
    Q_OBJECT

public:
    explicit TDBEditNumero(QWidget* parent = nullptr) : TCustomEditNumero(parent) {}

protected:
    qsizetype LimiteDigitado() const override { return MascaraEscrita().size(); }

private:
    bool ShowsThousands() const override;
    bool MilharesAoSair() const override;
};
