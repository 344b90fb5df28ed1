#include "components/edits/moeda_edit.h"

#include "components/edits/calculator_dialog.h"
#include "components/edits/drop_down.h"
#include "components/forms/theme.h"
#include "platform/data/field.h"
#include "platform/decimal.h"
#include "platform/formats.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

#include <cmath>

namespace {

const QString Symbol = "R$ ";
/// From here on a further digit would make more than the fifteen that a double holds faithfully.
constexpr double FullCents = 1e14;

double Cents(double amount)
{
    return RoundDecimal(amount * 100, 0);
}

double ParseAmount(QString text)
{
    return ParseFloat(WithoutThousands(text.remove(Symbol.trimmed()).trimmed()));
}

/// "1234567,5" becomes "1.234.567,5".
QString ComMilhares(QString texto)
{
    const qsizetype inicio = texto.startsWith(u'-') ? 1 : 0;
    qsizetype fim = texto.indexOf(u',');
    for (fim = fim < 0 ? texto.size() : fim; fim - inicio > 3; fim -= 3)
        texto.insert(fim - 3, u'.');
    return texto;
}

/// The number with `digitos` significant digits, with a decimal comma and "E" before an exponent that has no zeros
/// in front: "1,5E-7", "1E20", or in scientific text "1,50000000000000E+3".
QString TextoSemMascara(double valor, int digitos, bool cientifico)
{
    QString texto = QString::number(valor, cientifico ? 'e' : 'g', cientifico ? digitos - 1 : digitos);
    texto.replace(u'.', u',');
    const qsizetype e = texto.indexOf(u'e');
    if (e < 0)
        return texto;
    const int expoente = texto.mid(e + 1).toInt();
    const QString sinal = expoente < 0 ? "-" : cientifico ? "+" : "";
    return texto.left(e) + u'E' + sinal + QString::number(std::abs(expoente));
}

} // namespace

TcxMoedaEdit::TcxMoedaEdit(QWidget* parent) : QLineEdit(parent), LineEditField(static_cast<QLineEdit&>(*this))
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The text only ever shows the amount: whatever else changes it, such as a drop, is undone.
    connect(this, &QLineEdit::textEdited, this, [this] { setText(Formatted()); });
    AddDropDownButton(*this, "calculator", "Calculadora", [this] { DropCalculator({}); });
    SetSimboloMoeda(false);
}

void TcxMoedaEdit::SetValue(double value)
{
    m_value = value;
    QPalette colours;
    if (NegativoVermelho && value < 0)
        colours.setColor(QPalette::Text, Theme::Danger);
    setPalette(colours);
    LineEditField::SetText(Formatted());
    end(false);
}

void TcxMoedaEdit::SetSimboloMoeda(bool mostrar)
{
    m_mostrarSimboloMoeda = mostrar;
    SetDisplayFormat(mostrar ? "R$ ,0.00;R$ -,0.00" : ",0.00;-,0.00");
}

void TcxMoedaEdit::SetDisplayFormat(const QString& format)
{
    m_displayFormat = format;
    Quietly([this] { SetValue(m_value); });
}

void TcxMoedaEdit::SetText(const QString& text)
{
    SetValue(text.isEmpty() ? 0 : ParseAmount(text));
}

void TcxMoedaEdit::ShowField(Field& field)
{
    SetValue(field.AsFloat());
}

void TcxMoedaEdit::WriteField(Field& field)
{
    field.Set(m_value);
}

void TcxMoedaEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly() || !HandleKey(*event))
        QLineEdit::keyPressEvent(event);
}

bool TcxMoedaEdit::HandleKey(const QKeyEvent& event)
{
    const bool typed = !event.text().isEmpty() && !(event.modifiers() & Qt::ControlModifier);
    const QChar key = typed ? event.text().at(0) : QChar();
    if (event.matches(QKeySequence::Paste))
        Guarded([this] { TakeAmount(ParseAmount(QApplication::clipboard()->text())); });
    else if (event.key() == Qt::Key_Escape || event.key() == Qt::Key_Delete)
        SetValue(0);
    else if (event.key() == Qt::Key_Backspace)
        SetValue(std::trunc(Cents(m_value) / 10) / 100);
    else if (key.isDigit())
        AppendDigit(key.digitValue());
    else if (key == u'.' && AceitaNegativo)
        SetValue(-m_value);
    else if (QStringView(u"*+-/").contains(key))
        DropCalculator(key);
    else
        return key.isPrint();
    return true;
}

void TcxMoedaEdit::AppendDigit(int digit)
{
    const double cents = selectedText() == text() ? 0 : Cents(m_value);
    if (std::abs(cents) < FullCents)
        SetValue((cents * 10 + (cents < 0 ? -digit : digit)) / 100);
}

void TcxMoedaEdit::TakeAmount(double amount)
{
    SetValue(RoundDecimal(AceitaNegativo ? amount : std::abs(amount), 2));
}

void TcxMoedaEdit::DropCalculator(QChar firstKey)
{
    CalculatorDialog calculator(m_value, this);
    calculator.setWindowFlags(Qt::Popup);
    calculator.Press(firstKey);
    PlaceDropDown(calculator);
    if (calculator.exec() != QDialog::Accepted)
        return;
    TakeAmount(calculator.Result().value_or(0));
    selectAll();
}

QString TcxMoedaEdit::Formatted() const
{
    if (!m_displayFormat.isEmpty())
        return FormatFloat(m_displayFormat, m_value);
    const QString texto = TextoSemMascara(m_value, Precision > 0 ? Precision : 15, ScientificFormat);
    if (ScientificFormat)
        return AparaZerosMantissa(texto);
    return UseThousandSeparator && !texto.contains(u'E') ? ComMilhares(texto) : texto;
}

QString AparaZerosMantissa(const QString& texto)
{
    if (!texto.contains(u','))
        return texto;
    const qsizetype e = texto.indexOf(u'E', 0, Qt::CaseInsensitive);
    QString mantissa = e < 0 ? texto : texto.left(e);
    while (mantissa.endsWith(u'0'))
        mantissa.chop(1);
    if (mantissa.endsWith(u','))
        mantissa.chop(1);
    return mantissa + (e < 0 ? QString() : texto.mid(e));
}
