#include "components/edits/standard_fields.h"

#include "platform/data/field.h"
#include "platform/formats.h"
#include "utils/text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QValidator>

namespace {

/// What a line edit answers as its length limit when it was given none.
constexpr int NoLengthLimit = 32767;
/// The suite's stored texts end their lines so.
const QString LineEnd = "\r\n";

class MemoField : public FormField
{
public:
    explicit MemoField(QPlainTextEdit& memo) : FormField(memo), m_memo(memo)
    {
        QObject::connect(&memo, &QPlainTextEdit::textChanged, &memo, [this] {
            CutToLimit();
            NotifyChange();
        });
    }

    QString Text() const override { return m_memo.toPlainText().replace(u'\n', LineEnd); }
    void SetText(const QString& text) override
    {
        if (text != Text())
            m_memo.setPlainText(text);
    }
    void ShowField(Field& field) override
    {
        m_limit = 0;
        SetText(field.AsString());
        m_limit = field.Type() == FieldType::Text ? field.Size() : 0;
    }
    bool IsTyped() const override { return true; }
    bool IsReadOnly() const override { return m_memo.isReadOnly(); }
    void SetReadOnly(bool readOnly) override { m_memo.setReadOnly(readOnly); }

private:
    /// Takes back the end of what was just typed or pasted.
    void CutToLimit()
    {
        if (m_limit == 0)
            return;
        const QSignalBlocker blocker(m_memo);
        QTextCursor cursor = m_memo.textCursor();
        for (qsizetype excess = Text().size() - m_limit; excess > 0 && !cursor.atStart();
             excess = Text().size() - m_limit) {
            // A line end counts as two characters.
            cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, int((excess + 1) / 2));
            cursor.removeSelectedText();
        }
    }

    QPlainTextEdit& m_memo;
    int m_limit = 0;
};

class CheckBoxField : public FormField
{
public:
    explicit CheckBoxField(QCheckBox& box) : FormField(box), m_box(box)
    {
        QObject::connect(&box, &QCheckBox::toggled, &box, [this] { NotifyChange(); });
    }

    QString Text() const override { return m_box.isChecked() ? "S" : "N"; }
    void SetText(const QString& text) override { m_box.setChecked(text == u"S"); }
    bool HasValue() const override { return m_box.isChecked(); }
    QString SavedText() const override { return QELUtils::BoolParaStr(m_box.isChecked()); }
    void Restore(const QString& saved) override { m_box.setChecked(QELUtils::StrParaBool(saved)); }
    void ShowField(Field& field) override { m_box.setChecked(field.AsBoolean()); }

private:
    QCheckBox& m_box;
};

class SpinBoxField : public FormField
{
public:
    explicit SpinBoxField(QSpinBox& spin) : FormField(spin), m_spin(spin)
    {
        QObject::connect(&spin, &QSpinBox::valueChanged, &spin, [this] { NotifyChange(); });
    }

    QString Text() const override { return QString::number(m_spin.value()); }
    void SetText(const QString& text) override { m_spin.setValue(ParseInteger(text)); }
    bool HasValue() const override { return m_spin.value() != 0; }
    void Clear() override { m_spin.setValue(0); }
    void ShowField(Field& field) override { m_spin.setValue(field.AsInteger()); }
    bool IsTyped() const override { return true; }
    bool IsReadOnly() const override { return m_spin.isReadOnly(); }
    void SetReadOnly(bool readOnly) override { m_spin.setReadOnly(readOnly); }

private:
    QSpinBox& m_spin;
};

/// A list's items are remembered with its form, but are not something that the user fills in.
class ListBoxField : public FormField
{
public:
    explicit ListBoxField(QListWidget& list) : FormField(list), m_list(list) {}

    QString Text() const override
    {
        QString text;
        for (int i = 0; i < m_list.count(); ++i)
            text += m_list.item(i)->text() + LineEnd;
        return text;
    }
    void SetText(const QString& text) override
    {
        QStringList lines = QString(text).remove(u'\r').split(u'\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        m_list.clear();
        m_list.addItems(lines);
        NotifyChange();
    }
    bool HasValue() const override { return false; }
    bool ClearsWithForm() const override { return false; }

private:
    QListWidget& m_list;
};

/// Lives as a child of its widget.
template <typename Base>
class Adapter : public QObject, public Base
{
public:
    explicit Adapter(auto& widget) : QObject(&widget), Base(widget) {}
};

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        for (QChar& character : text)
            character = character.toUpper();
        return Acceptable;
    }
};

} // namespace

LineEditField::LineEditField(QLineEdit& edit) : FormField(edit), m_edit(edit)
{
    QObject::connect(&edit, &QLineEdit::textChanged, &edit, [this] { NotifyChange(); });
}

QString LineEditField::Text() const
{
    return m_edit.text();
}

void LineEditField::SetText(const QString& text)
{
    if (text != m_edit.text())
        m_edit.setText(text);
}

void LineEditField::ShowField(Field& field)
{
    if (field.Type() == FieldType::Text && field.Size() > 0 && m_edit.maxLength() == NoLengthLimit)
        m_edit.setMaxLength(field.Size());
    FormField::ShowField(field);
    if (!m_edit.hasFocus())
        m_edit.setCursorPosition(0);
}

bool LineEditField::IsReadOnly() const
{
    return m_edit.isReadOnly();
}

void LineEditField::SetReadOnly(bool readOnly)
{
    m_edit.setReadOnly(readOnly);
}

ComboBoxField::ComboBoxField(QComboBox& combo) : FormField(combo), m_combo(combo)
{
    QObject::connect(&combo, &QComboBox::currentIndexChanged, &combo, [this] { NotifyChange(); });
    QObject::connect(&combo, &QComboBox::editTextChanged, &combo, [this] { NotifyChange(); });
}

QString ComboBoxField::Text() const
{
    return m_combo.currentText();
}

void ComboBoxField::SetText(const QString& text)
{
    const int index = IndexOfItem(ItemTexts(m_combo), text);
    m_combo.setCurrentIndex(index);
    if (index < 0)
        m_combo.setEditText(text);
}

bool ComboBoxField::HasValue() const
{
    return m_combo.isEditable() ? !Text().isEmpty() : m_combo.currentIndex() >= 0;
}

void ComboBoxField::Clear()
{
    m_combo.setCurrentIndex(-1);
    m_combo.clearEditText();
}

QString ComboBoxField::SavedText() const
{
    return QString::number(m_combo.currentIndex());
}

void ComboBoxField::Restore(const QString& saved)
{
    m_combo.setCurrentIndex(ParseInteger(saved));
}

bool ComboBoxField::IsTyped() const
{
    return m_combo.isEditable();
}

FormField* AdaptStandardWidget(QWidget& widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(&widget))
        return new Adapter<LineEditField>(*edit);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(&widget))
        return new Adapter<MemoField>(*memo);
    if (auto* box = qobject_cast<QCheckBox*>(&widget))
        return new Adapter<CheckBoxField>(*box);
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        return new Adapter<ComboBoxField>(*combo);
    if (auto* spin = qobject_cast<QSpinBox*>(&widget))
        return new Adapter<SpinBoxField>(*spin);
    if (auto* list = qobject_cast<QListWidget*>(&widget))
        return new Adapter<ListBoxField>(*list);
    return nullptr;
}

QStringList ItemTexts(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

int IndexOfItem(const QStringList& items, const QString& text)
{
    const auto found =
        std::ranges::find_if(items, [&](const QString& item) { return item == text || item.startsWith(text + u'='); });
    return found == items.end() ? -1 : int(found - items.begin());
}

int IndexOfName(const QStringList& items, const QString& name)
{
    // An item without "=" has no name, so no answer selects it.
    const auto found = std::ranges::find_if(items, [&](const QString& item) { return item.startsWith(name + u'='); });
    return found == items.end() ? -1 : int(found - items.begin());
}

void ForceUpperCase(QLineEdit* edit)
{
    edit->setValidator(new UpperCaseValidator(edit));
}
