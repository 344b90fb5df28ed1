#include "components/edits/date_picker.h"

#include "components/edits/digit_mask.h"
#include "components/edits/drop_down.h"
#include "components/edits/field_binding.h"
#include "platform/clock.h"
#include "platform/data/field.h"
#include "platform/error.h"
#include "platform/formats.h"
#include "platform/prompts.h"

#include <QAction>
#include <QKeyEvent>
#include <QRegularExpression>

namespace {

QString FormatMask(TDisplayKind kind, TTimeFormat timeFormat)
{
    const QString date = "dd/mm/yyyy";
    const QString time = timeFormat == TTimeFormat::hhmm ? "hh:nn" : "hh:nn:ss";
    return kind == TDisplayKind::dtkDate ? date : kind == TDisplayKind::dtkTime ? time : date + u' ' + time;
}

/// The text without the separators that nothing follows.
QString Significant(QString typed)
{
    static const QRegularExpression danglingSeparators(R"([/:\s]+\z)");
    return typed.remove(danglingSeparators).trimmed();
}

/// Whatever is left out is zero.
std::optional<QTime> ParseTypedTime(const QString& typed)
{
    if (typed.isEmpty())
        return QTime(0, 0);
    return TryParseTime(typed.contains(u':') ? typed : typed + ":00");
}

/// A year of three digits is one that the user did not finish typing.
std::optional<QDate> ParseTypedDate(const QString& typed)
{
    return typed.section(u'/', 2).size() == 3 ? std::nullopt : TryParseDate(typed);
}

} // namespace

TCustomDatePicker::TCustomDatePicker(BadText badText, QWidget* parent)
    : QLineEdit(parent),
      LineEditField(static_cast<QLineEdit&>(*this)),
      m_badText(badText),
      m_mask(new DigitMask({}, this)),
      m_button(AddDropDownButton(*this, "calendar", "Selecione uma data", [this] { AbreFechaCalendario(); }))
{
    setValidator(m_mask);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SetFormat(m_kind, m_timeFormat);
    SetDateTime(Clock::Now());
}

void TCustomDatePicker::SetDateTime(const QDateTime& moment)
{
    Store(moment);
    if (Binding())
        Binding()->Write();
}

void TCustomDatePicker::SetDate(QDate date)
{
    SetDateTime(date.isValid() ? LocalMoment(date) : QDateTime());
}

QString TCustomDatePicker::Text() const
{
    return Format(DateTime());
}

void TCustomDatePicker::SetText(const QString& text)
{
    if (const auto moment = Parse(text))
        SetDateTime(*moment);
    else
        setText(text);
}

void TCustomDatePicker::Restore(const QString& saved)
{
    // Other programs of the suite save "no date" as day zero.
    const QDateTime moment = saved.isEmpty() ? QDateTime() : ParseDateTime(saved);
    SetDateTime(ToDaySerial(moment.date()) == 0 ? QDateTime() : moment);
}

void TCustomDatePicker::ShowField(Field& field)
{
    Store(field.AsDateTime());
}

void TCustomDatePicker::WriteField(Field& field)
{
    ValidaData();
    switch (m_kind) {
    case TDisplayKind::dtkDate: return field.Set(m_value.date());
    case TDisplayKind::dtkDateTime: return field.Set(m_value);
    case TDisplayKind::dtkTime: return field.Set(m_value.time());
    }
}

bool TCustomDatePicker::IsDroppedDown() const
{
    return m_calendario && m_calendario->isVisible();
}

void TCustomDatePicker::SetTituloCalendario(const QString& titulo)
{
    m_tituloCalendario = titulo;
    if (m_calendario)
        m_calendario->SetTitulo(titulo);
}

QSize TCustomDatePicker::sizeHint() const
{
    return {WidthFor(*this, QString(m_mask->Pattern()).replace(u'9', u'0')), QLineEdit::sizeHint().height()};
}

void TCustomDatePicker::SetFormat(TDisplayKind kind, TTimeFormat timeFormat)
{
    static const QRegularExpression letter("[a-z]");
    m_kind = kind;
    m_timeFormat = timeFormat;
    m_mask->SetPattern(FormatMask(kind, timeFormat).replace(letter, "9"));
    setPlaceholderText(FormatMask(kind, timeFormat).replace(letter, "_"));
    m_button->setVisible(kind != TDisplayKind::dtkTime);
    Quietly([this] { Store(m_value); });
    updateGeometry();
}

void TCustomDatePicker::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier))
        FinishTyping();
    QLineEdit::keyPressEvent(event);
}

void TCustomDatePicker::focusOutEvent(QFocusEvent* event)
{
    if (LeavesControl(*event))
        FinishTyping();
    QLineEdit::focusOutEvent(event);
}

void TCustomDatePicker::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!isReadOnly())
        Guarded([this] { SetDateTime(Clock::Now()); });
}

QString TCustomDatePicker::Format(const QDateTime& moment) const
{
    return FormatDateTime(FormatMask(m_kind, m_timeFormat), moment);
}

/// Nothing for a text that is no date; an invalid moment for a blank one.
std::optional<QDateTime> TCustomDatePicker::Parse(const QString& typed) const
{
    if (typed == Format(m_value))
        return m_value;
    const QString text = Significant(typed);
    if (text.isEmpty())
        return QDateTime();
    const bool timeOnly = m_kind == TDisplayKind::dtkTime;
    const auto date = timeOnly ? DateFromDaySerial(0) : ParseTypedDate(text.section(u' ', 0, 0));
    const auto time = ParseTypedTime(timeOnly ? text : text.section(u' ', 1));
    return date && time ? std::optional(LocalMoment(*date, *time)) : std::nullopt;
}

void TCustomDatePicker::Store(const QDateTime& moment)
{
    m_value = moment;
    LineEditField::SetText(Format(moment));
}

void TCustomDatePicker::ValidaData()
{
    if (const auto moment = Parse(text()))
        return Store(*moment);
    QDateTime substitute = m_value;
    bool raiseException = m_badText == BadText::Raise;
    if (OnDateConvertError)
        OnDateConvertError(text(), substitute, raiseException);
    if (!raiseException)
        return Store(substitute);
    m_value = {};
    const char* what = m_kind == TDisplayKind::dtkTime ? "hora" : "data";
    throw ConversionError(QString("'%1' não é uma %2 válida.").arg(text(), what));
}

void TCustomDatePicker::FinishTyping()
{
    // A binding asks for the value by itself, and only when something was typed.
    if (!Binding() && Guarded([this] { ValidaData(); }))
        NotifyChange();
}

void TCustomDatePicker::AbreFechaCalendario()
{
    if (!m_calendario) {
        m_calendario = new TDropDown(this);
        m_calendario->OnFechaPopup = [this](QDate date) { FechaPopup(date); };
        m_calendario->SetTitulo(m_tituloCalendario);
    }
    if (IsDroppedDown())
        m_calendario->close();
    else
        m_calendario->Mostra(Date());
}

void TCustomDatePicker::FechaPopup(QDate date)
{
    setFocus();
    SetDateTime(LocalMoment(date, ParseTypedTime(Significant(text()).section(u' ', 1)).value_or(QTime(0, 0))));
}

TDatePicker::TDatePicker(QWidget* parent) : TCustomDatePicker(BadText::Revert, parent) {}

TDBDatePicker::TDBDatePicker(QWidget* parent) : TCustomDatePicker(BadText::Raise, parent) {}

void TDBDatePicker::keyReleaseEvent(QKeyEvent* event)
{
    if (Binding() && !isReadOnly())
        Binding()->BeginEdit();
    TCustomDatePicker::keyReleaseEvent(event);
}
