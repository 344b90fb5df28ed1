#pragma once

// A titled box of options, of which one or none is chosen. Bound, it stores the chosen option's value.

#include "components/edits/form_field.h"

#include <QGroupBox>

class QButtonGroup;

class TRadioGroup : public QGroupBox, public FormField
{
    Q_OBJECT

public:
    struct Item
    {
        QString caption;
        /// Empty: the caption.
        QString value;
    };

    /// The options fill each column in turn. None is chosen at first.
    TRadioGroup(const QString& title, const QList<Item>& items, int columns = 1, QWidget* parent = nullptr);

    /// -1 for none.
    int ItemIndex() const;
    void SetItemIndex(int index);
    /// Empty for none; an unknown value chooses none.
    QString Value() const;
    void SetValue(const QString& value);
    QAbstractButton* Button(int index) const;
    const QStringList& Captions() const { return m_captions; }

    QString Text() const override;
    void SetText(const QString& text) override;
    QString SavedText() const override;
    void Restore(const QString& saved) override;
    void ShowField(Field& field) override;
    void WriteField(Field& field) override;

private:
    QStringList m_captions;
    QStringList m_values;
    QButtonGroup* m_buttons;
};
