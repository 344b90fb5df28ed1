#include "components/edits/radio_group.h"

#include "components/edits/standard_fields.h"
#include "platform/data/field.h"
#include "platform/formats.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(const QString& title, const QList<Item>& items, int columns, QWidget* parent)
    : QGroupBox(title, parent), FormField(static_cast<QWidget&>(*this)), m_buttons(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    const int rows = int(items.size() + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i].caption, this);
        // The group alone keeps the choice single, so that it can also undo it.
        button->setAutoExclusive(false);
        m_buttons->addButton(button, i);
        grid->addWidget(button, i % rows, i / rows);
        m_captions << items[i].caption;
        m_values << (items[i].value.isEmpty() ? items[i].caption : items[i].value);
    }
    connect(m_buttons, &QButtonGroup::idToggled, this, [this](int, bool chosen) {
        if (chosen)
            NotifyChange();
    });
}

int TRadioGroup::ItemIndex() const
{
    return m_buttons->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (QAbstractButton* button = Button(index))
        return button->setChecked(true);
    if (QAbstractButton* chosen = m_buttons->checkedButton()) {
        Quietly([&] {
            m_buttons->setExclusive(false);
            chosen->setChecked(false);
            m_buttons->setExclusive(true);
        });
        NotifyChange();
    }
}

QString TRadioGroup::Value() const
{
    return m_values.value(ItemIndex());
}

void TRadioGroup::SetValue(const QString& value)
{
    SetItemIndex(int(m_values.indexOf(value)));
}

QAbstractButton* TRadioGroup::Button(int index) const
{
    return m_buttons->button(index);
}

QString TRadioGroup::Text() const
{
    return m_captions.value(ItemIndex());
}

void TRadioGroup::SetText(const QString& text)
{
    SetItemIndex(IndexOfItem(m_captions, text));
}

QString TRadioGroup::SavedText() const
{
    return QString::number(ItemIndex());
}

void TRadioGroup::Restore(const QString& saved)
{
    SetItemIndex(ParseInteger(saved));
}

void TRadioGroup::ShowField(Field& field)
{
    SetValue(field.AsString());
}

void TRadioGroup::WriteField(Field& field)
{
    field.SetText(Value());
}
