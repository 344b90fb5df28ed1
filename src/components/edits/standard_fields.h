#pragma once

// Qt's own input widgets as form fields. Our edits and combo boxes build on the two declared here.

#include "components/edits/form_field.h"

class QComboBox;
class QLineEdit;

class LineEditField : public FormField
{
public:
    explicit LineEditField(QLineEdit& edit);

    QString Text() const override;
    void SetText(const QString& text) override;
    /// An edit with no length limit of its own takes that of a text field.
    void ShowField(Field& field) override;
    bool IsTyped() const override { return true; }
    bool IsReadOnly() const override;
    void SetReadOnly(bool readOnly) override;

private:
    QLineEdit& m_edit;
};

class ComboBoxField : public FormField
{
public:
    explicit ComboBoxField(QComboBox& combo);

    QString Text() const override;
    void SetText(const QString& text) override;
    bool HasValue() const override;
    void Clear() override;
    QString SavedText() const override;
    void Restore(const QString& saved) override;
    bool IsTyped() const override;

private:
    QComboBox& m_combo;
};

/// A new adapter, owned by the widget; null pointer for a kind of widget that has none. Use `FormField::Of`.
FormField* AdaptStandardWidget(QWidget& widget);

/// The texts of a drop-down list's items, in their order.
QStringList ItemTexts(const QComboBox& combo);
/// The first item that is `text`, or that begins with it and "="; -1 when there is none.
int IndexOfItem(const QStringList& items, const QString& text);
/// The first item that begins with `name` and "=", as the customer's libraries name the items; -1 when there is none.
int IndexOfName(const QStringList& items, const QString& name);

/// Whatever is typed or pasted turns to upper case.
void ForceUpperCase(QLineEdit* edit);
