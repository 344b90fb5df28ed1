#include "components/edits/edit_numero.h"

#include "components/edits/calculator_dialog.h"
#include "components/edits/field_binding.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "platform/prompts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

namespace {

QString RemovePontos(const QString& text)
{
    return text.trimmed().remove(u'.');
}

bool EhNumero(const QString& text)
{
    static const QRegularExpression numeric(R"(\A[-0-9.,]+\z)");
    return numeric.match(text.trimmed()).hasMatch();
}

class MaskValidator : public QValidator
{
public:
    MaskValidator(const NumberMask& mask, QObject* parent) : QValidator(parent), m_mask(mask) {}

    State validate(QString& text, int& caret) const override
    {
        const QString number = WithoutThousands(text.trimmed());
        if (!m_mask.Admits(number))
            return Invalid;
        caret = std::max(0, caret - int(text.size() - number.size()));
        text = number;
        return Acceptable;
    }

private:
    const NumberMask& m_mask;
};

} // namespace

TCustomEditNumero::TCustomEditNumero(QWidget* parent) : QLineEdit(parent), LineEditField(static_cast<QLineEdit&>(*this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new MaskValidator(m_mask, this));
}

void TCustomEditNumero::SetMascaraEdicao(const QString& mask)
{
    m_mascaraEscrita = mask;
    m_mask = NumberMask(mask);
    if (Binding())
        Binding()->Show();
}

double TCustomEditNumero::ValorFloat() const
{
    return TryParseFloat(RemovePontos(text())).value_or(0);
}

void TCustomEditNumero::SetValue(double value)
{
    Mostra(value, ShowsThousands());
}

/// The number as written, not as the mask rounds it.
void TCustomEditNumero::SetText(const QString& text)
{
    if (EhNumero(text)) {
        const double number = ParseFloat(RemovePontos(text));
        m_value = number;
        Display(Formatado(number, ShowsThousands()));
    } else if (Binding())
        Clear();
    else
        Quietly([this] { Clear(); });
}

void TCustomEditNumero::Clear()
{
    m_value = 0;
    Display({});
}

void TCustomEditNumero::ShowField(Field& field)
{
    if (!IsNumeric(field.Type()))
        return SetText(field.AsString());
    if (!m_mask.Pattern().isEmpty())
        field.SetDisplayFormat(m_mask.Pattern());
    if (field.IsNull())
        Clear();
    else
        SetValue(field.AsFloat());
}

void TCustomEditNumero::WriteField(Field& field)
{
    field.SetText(RemovePontos(text()));
}

void TCustomEditNumero::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->key() == Qt::Key_Control && !event->isAutoRepeat();
    const bool secondCtrl = ctrl && m_ctrlWasLastKey;
    m_ctrlWasLastKey = ctrl && !secondCtrl;
    // A paste is held to the limit too, whole or not at all, as the mask holds it.
    const bool cola = event->matches(QKeySequence::Paste);
    const QString entra = cola ? QGuiApplication::clipboard()->text() : event->text();
    const qsizetype limite = m_editing ? LimiteDigitado() : 0;
    const bool longo = limite > 0 && !entra.isEmpty() && (cola || entra[0].isPrint())
                       && text().size() - selectedText().size() + entra.size() > limite;
    if (secondCtrl && !isReadOnly())
        Guarded([this] { RunCalculator(); });
    else if (!longo)
        QLineEdit::keyPressEvent(event);
}

void TCustomEditNumero::focusInEvent(QFocusEvent* event)
{
    if (!std::exchange(m_editing, true)) {
        // The text is written again, which makes its number the value.
        m_value = TryParseFloat(RemovePontos(text())).value_or(0);
        Quietly([this] { Display(RemovePontos(text())); });
        m_selectOnClick = event->reason() == Qt::MouseFocusReason;
        selectAll();
    }
    QLineEdit::focusInEvent(event);
}

void TCustomEditNumero::mousePressEvent(QMouseEvent* event)
{
    if (!std::exchange(m_selectOnClick, false))
        QLineEdit::mousePressEvent(event);
}

void TCustomEditNumero::focusOutEvent(QFocusEvent* event)
{
    m_ctrlWasLastKey = false;
    if (LeavesControl(*event)) {
        m_editing = false;
        Reformat();
    }
    QLineEdit::focusOutEvent(event);
}

bool TCustomEditNumero::ShowsThousands() const
{
    return !m_editing;
}

QString TCustomEditNumero::Formatado(double value, bool milhares) const
{
    const QString formatted = m_mask.Format(value);
    return milhares ? formatted : RemovePontos(formatted);
}

/// The value becomes the number as shown.
void TCustomEditNumero::Mostra(double value, bool milhares)
{
    m_value = TryParseFloat(RemovePontos(m_mask.Format(value))).value_or(0);
    Display(Formatado(value, milhares));
}

/// What code writes need not fit the mask.
void TCustomEditNumero::Display(const QString& number)
{
    const QValidator* typing = validator();
    setValidator(nullptr);
    LineEditField::SetText(number);
    setValidator(typing);
}

void TCustomEditNumero::Reformat()
{
    // A mask of a time of day, or none at all, leaves the text as it was typed and the value as it was on entering.
    if (m_mascaraEscrita.isEmpty() || m_mascaraEscrita.contains(u':'))
        return;
    // A plain edit tells of the text it formats; a bound one only shows again what its field already holds.
    if (const auto number = TryParseFloat(RemovePontos(text())); number && !Binding())
        Mostra(*number, MilharesAoSair());
    else if (number)
        Quietly([&] { Mostra(*number, MilharesAoSair()); });
    else if (!Binding())
        Quietly([this] { Clear(); });
}

void TCustomEditNumero::RunCalculator()
{
    CalculatorDialog calculadora(ValorFloat(), this);
    const auto largest = m_mask.Largest();
    if (calculadora.exec() != QDialog::Accepted || !largest)
        return;
    const auto result = calculadora.Result();
    if (result && *result <= *largest)
        return SetValue(*result);
    if (result)
        ShowError("Número inválido!");
    Clear();
}

bool TDBEditNumero::MilharesAoSair() const
{
    return false;
}

bool TDBEditNumero::ShowsThousands() const
{
    const Field* field = Binding() ? Binding()->BoundField() : nullptr;
    return TCustomEditNumero::ShowsThousands() && !(field && field->Owner().IsEditing());
}
