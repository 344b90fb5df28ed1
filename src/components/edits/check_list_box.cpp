#include "components/edits/check_list_box.h"

#include <QMouseEvent>

namespace {

constexpr int MostRowsAskedFor = 10;
constexpr int FewestRowsShown = 5;

} // namespace

TCheckListBox::TCheckListBox(const QStringList& items, QWidget* parent)
    : QListWidget(parent), FormField(static_cast<QWidget&>(*this))
{
    setSelectionMode(NoSelection);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    connect(this, &QListWidget::itemChanged, this, [this] { NotifyChange(); });
    SetItems(items);
}

void TCheckListBox::SetItems(const QStringList& items)
{
    Quietly([&] {
        clear();
        for (const QString& caption : items)
            (new QListWidgetItem(caption, this))->setCheckState(Qt::Unchecked);
    });
    updateGeometry();
}

bool TCheckListBox::Checked(int index) const
{
    return item(index) && item(index)->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked)
{
    if (item(index))
        item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString TCheckListBox::Text() const
{
    QString states;
    for (int i = 0; i < count(); ++i)
        states += Checked(i) ? u'1' : u'0';
    return states;
}

void TCheckListBox::SetText(const QString& text)
{
    const QString before = Text();
    Quietly([&] {
        for (int i = 0; i < count(); ++i)
            SetChecked(i, text.mid(i, 1) == u"1");
    });
    if (Text() != before)
        NotifyChange();
}

bool TCheckListBox::HasValue() const
{
    return Text().contains(u'1');
}

QSize TCheckListBox::sizeHint() const
{
    return SizeFor(MostRowsAskedFor);
}

QSize TCheckListBox::minimumSizeHint() const
{
    return SizeFor(FewestRowsShown);
}

/// The whole row is the mark's target, as a check box's caption is.
void TCheckListBox::mousePressEvent(QMouseEvent* event)
{
    const int row = indexAt(event->position().toPoint()).row();
    if (event->button() != Qt::LeftButton || row < 0)
        return;
    setCurrentRow(row);
    SetChecked(row, !Checked(row));
}

QSize TCheckListBox::SizeFor(int mostRows) const
{
    if (count() == 0)
        return QListWidget::minimumSizeHint();
    QSize size(sizeHintForColumn(0), sizeHintForRow(0) * std::min(count(), mostRows));
    if (flow() == LeftToRight) {
        size = {0, sizeHintForRow(0)};
        for (int i = 0; i < count(); ++i)
            size.rwidth() += sizeHintForIndex(model()->index(i, 0)).width();
    }
    return size + 2 * (frameWidth() + 1) * QSize(1, 1);
}
