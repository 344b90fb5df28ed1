#pragma once

// A list of items to tick. Its text, which is also what it stores when bound, has one character per item: "1" for
// ticked and "0" for not. It asks for the room that its items need; `setFlow(LeftToRight)` puts them on one line.

#include "components/edits/form_field.h"

#include <QListWidget>

class TCheckListBox : public QListWidget, public FormField
{
    Q_OBJECT

public:
    explicit TCheckListBox(const QStringList& items = {}, QWidget* parent = nullptr);

    /// None is ticked.
    void SetItems(const QStringList& items);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);

    QString Text() const override;
    /// Items beyond the text's end are not ticked.
    void SetText(const QString& text) override;
    bool HasValue() const override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

private:
    QSize SizeFor(int mostRows) const;
};
