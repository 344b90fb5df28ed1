#pragma once

// Combo boxes that show one thing and, when bound, store another.

#include "components/edits/standard_fields.h"
#include "platform/value.h"

#include <QComboBox>

class Dataset;

/// Over a fixed list.
class TDBComboBoxQEL : public QComboBox, public ComboBoxField
{
    Q_OBJECT

public:
    explicit TDBComboBoxQEL(QWidget* parent = nullptr);

    /// An item whose value is missing or empty is found by its own text. None is chosen.
    void SetItems(const QStringList& items, const QStringList& values = {});
    /// Empty for none; the chosen item's entry of the values, even an empty one, or its text beyond them.
    QString Value() const;
    /// An unknown value chooses none. Unless the value is the chosen item's entry of the values, the change is
    /// handled as the user's choice, even when the selection stays.
    void SetValue(const QString& value);

    bool ClearsWithForm() const override { return false; }
    void ShowField(Field& field) override;
    void WriteField(Field& field) override;

private:
    /// The chosen item has the value as its entry of the values.
    bool Escolhido(const QString& value) const;
};

/// Over the rows of a dataset, which it follows and never moves. Delete clears the choice.
class TDBLookupComboBox : public QComboBox, public FormField
{
    Q_OBJECT

public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr);

    void SetListSource(Dataset& source, const QString& keyField, const QString& listField);
    /// Null for none. A key that the list lacks is kept, and shows nothing.
    const Value& KeyValue() const { return m_key; }
    void SetKeyValue(const Value& key);

    QString Text() const override { return currentText(); }
    void SetText(const QString& text) override;
    bool HasValue() const override { return !m_key.IsNull(); }
    void Clear() override { SetKeyValue({}); }
    QString SavedText() const override { return m_key.AsString(); }
    void Restore(const QString& saved) override;
    void ShowField(Field& field) override;
    void WriteField(Field& field) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void ShowKey();
    Value KeyAt(int index) const;

    QPointer<Dataset> m_source;
    QString m_keyField;
    QString m_listField;
    Value m_key;
    bool m_showing = false;
};
