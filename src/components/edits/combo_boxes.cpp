#include "components/edits/combo_boxes.h"

#include "components/edits/field_binding.h"
#include "platform/data/dataset.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

TDBComboBoxQEL::TDBComboBoxQEL(QWidget* parent) : QComboBox(parent), ComboBoxField(static_cast<QComboBox&>(*this)) {}

namespace {

/// The entry of the values list, which may be empty; none where the list is shorter than the items.
constexpr int PapelValor = Qt::UserRole + 1;

} // namespace

void TDBComboBoxQEL::SetItems(const QStringList& items, const QStringList& values)
{
    Quietly([&] {
        clear();
        for (int i = 0; i < items.size(); ++i) {
            addItem(items[i], values.value(i).isEmpty() ? items[i] : values[i]);
            if (i < values.size())
                setItemData(i, values[i], PapelValor);
        }
        setCurrentIndex(-1);
    });
    if (Binding())
        Binding()->Show();
}

QString TDBComboBoxQEL::Value() const
{
    if (currentIndex() < 0)
        return {};
    const QVariant valor = currentData(PapelValor);
    return valor.isValid() ? valor.toString() : currentText();
}

void TDBComboBoxQEL::SetValue(const QString& value)
{
    if (Escolhido(value))
        return;
    // Once, whether or not the selection moves.
    Quietly([&] { setCurrentIndex(findData(value)); });
    NotifyChange();
}

bool TDBComboBoxQEL::Escolhido(const QString& value) const
{
    const QVariant escolhido = currentData(PapelValor);
    return escolhido.isValid() && escolhido.toString() == value;
}

void TDBComboBoxQEL::ShowField(Field& field)
{
    if (!Escolhido(field.AsString()))
        setCurrentIndex(findData(field.AsString()));
}

void TDBComboBoxQEL::WriteField(Field& field)
{
    field.SetText(Value());
}

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent), FormField(static_cast<QWidget&>(*this))
{
    setSizeAdjustPolicy(AdjustToContents);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_showing)
            SetKeyValue(KeyAt(index));
    });
}

void TDBLookupComboBox::SetListSource(Dataset& source, const QString& keyField, const QString& listField)
{
    if (m_source)
        m_source->disconnect(this);
    m_source = &source;
    m_keyField = keyField;
    m_listField = listField;
    connect(&source, &Dataset::Reset, this, &TDBLookupComboBox::Fill);
    for (const auto changed : {&Dataset::RowInserted, &Dataset::RowRemoved, &Dataset::RowChanged})
        connect(&source, changed, this, &TDBLookupComboBox::Fill);
    Fill();
}

void TDBLookupComboBox::SetKeyValue(const Value& key)
{
    const bool changed = std::exchange(m_key, key) != key;
    ShowKey();
    if (changed)
        NotifyChange();
}

void TDBLookupComboBox::SetText(const QString& text)
{
    SetKeyValue(KeyAt(findText(text)));
}

void TDBLookupComboBox::Restore(const QString& saved)
{
    const Field* key = m_source ? m_source->FindField(m_keyField) : nullptr;
    if (saved.isEmpty())
        Clear();
    else
        SetKeyValue(key ? key->Convert(saved) : saved);
}

void TDBLookupComboBox::ShowField(Field& field)
{
    SetKeyValue(field.Get());
}

void TDBLookupComboBox::WriteField(Field& field)
{
    field.Set(m_key);
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
        Clear();
    else
        QComboBox::keyPressEvent(event);
}

void TDBLookupComboBox::Fill()
{
    const QScopedValueRollback showing(m_showing, true);
    clear();
    const Field* key = m_source->FindField(m_keyField);
    const Field* caption = m_source->FindField(m_listField);
    if (key && caption)
        for (const Row row : m_source->Rows())
            addItem(caption->Format(row[*caption]), row[*key].AsVariant());
    ShowKey();
}

/// Keys compare as texts, so that a number finds its row whichever type it comes in.
void TDBLookupComboBox::ShowKey()
{
    const QScopedValueRollback showing(m_showing, true);
    int index = m_key.IsNull() ? -1 : count() - 1;
    while (index >= 0 && KeyAt(index).AsString() != m_key.AsString())
        --index;
    setCurrentIndex(index);
}

Value TDBLookupComboBox::KeyAt(int index) const
{
    return Value::FromVariant(itemData(index));
}
