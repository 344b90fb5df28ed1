#pragma once

// Boxes for a date, typed as digits (the separators come by themselves) or picked from a calendar: the button, F4 or
// Alt+Down. A double click sets the present. The text is checked on leaving the box and on Enter. "No date" is an
// invalid one.

#include "components/edits/campo_orm.h"
#include "components/edits/standard_fields.h"

#include <QDateTime>
#include <QLineEdit>

class DigitMask;
class TDropDown;

enum class TDisplayKind { dtkDate, dtkDateTime, dtkTime };
enum class TTimeFormat { hhmmss, hhmm };

/// May replace `date`, which starts as the previous value, and decide whether the error is raised.
using TOnDateConvertError = std::function<void(const QString& text, QDateTime& date, bool& raiseException)>;

/// What the two pickers share.
class TCustomDatePicker : public QLineEdit, public LineEditField
{
    Q_OBJECT

public:
    /// The value last taken: what is typed counts once the user leaves the box or presses Enter.
    QDateTime DateTime() const { return m_value; }
    QDate Date() const { return DateTime().date(); }
    void SetDateTime(const QDateTime& moment);
    void SetDate(QDate date);

    /// The value as text; `text()` is what stands in the box.
    QString Text() const override;
    /// A text that is no date is shown, and leaves the value as it was.
    void SetText(const QString& text) override;
    void Restore(const QString& saved) override;
    void ShowField(Field& field) override;
    void WriteField(Field& field) override;

    bool IsDroppedDown() const;
    /// A heading over the drop-down calendar, such as "Selecione a Data"; none by default.
    void SetTituloCalendario(const QString& titulo);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    TOnDateConvertError OnDateConvertError;

protected:
    enum class BadText { Revert, Raise };

    TCustomDatePicker(BadText badText, QWidget* parent);

    void SetFormat(TDisplayKind kind, TTimeFormat timeFormat);
    TDisplayKind Kind() const { return m_kind; }
    TTimeFormat TimeFormat() const { return m_timeFormat; }

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString Format(const QDateTime& moment) const;
    std::optional<QDateTime> Parse(const QString& typed) const;
    void Store(const QDateTime& moment);
    void ValidaData();
    void FinishTyping();
    void AbreFechaCalendario();
    void FechaPopup(QDate date);

    BadText m_badText;
    TDisplayKind m_kind = TDisplayKind::dtkDate;
    TTimeFormat m_timeFormat = TTimeFormat::hhmmss;
    QDateTime m_value;
    DigitMask* m_mask;
    QAction* m_button;
    TDropDown* m_calendario = nullptr;
    QString m_tituloCalendario;
};

/// Starts on today. A text that is no date silently gives way to the previous one.
class TDatePicker : public TCustomDatePicker, public TCampoORM
{
    Q_OBJECT

public:
    explicit TDatePicker(QWidget* parent = nullptr);
};

/// For `Bind`, to a date, date-and-time or time field. A text that is no date is an error. Any key released in the box,
/// an arrow too, starts the edit of the record.
class TDBDatePicker : public TCustomDatePicker
{
    Q_OBJECT

public:
    explicit TDBDatePicker(QWidget* parent = nullptr);

    using TCustomDatePicker::Kind;
    using TCustomDatePicker::TimeFormat;
    void SetKind(TDisplayKind kind) { SetFormat(kind, TimeFormat()); }
    void SetTimeFormat(TTimeFormat timeFormat) { SetFormat(Kind(), timeFormat); }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
};
