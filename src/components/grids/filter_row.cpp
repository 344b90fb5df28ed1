#include "components/grids/filter_row.h"

#include "components/grids/grid_canvas.h"
#include "platform/prompts.h"

#include <QKeyEvent>
#include <QLineEdit>

FilterRow::FilterRow(GridCanvas& canvas) : QWidget(canvas.viewport()), m_canvas(canvas)
{
    hide();
}

void FilterRow::Arrange()
{
    GridGeometry& geometry = m_canvas.Geometry();
    const QRect row = geometry.FilterRowRect().adjusted(geometry.IndicatorWidth(), 0, 0, -1);
    setVisible(!row.isEmpty());
    if (row.isEmpty())
        return;
    setGeometry(row);

    GridTable& root = *m_canvas.Outline().Root();
    const std::vector<int> edges = geometry.Edges(root);
    for (int at = 0; const TableColumn& column : root.Columns()) {
        const QString& field = column.definition->field;
        QLineEdit& edit = EditOf(field) ? *EditOf(field) : NewEdit(field);
        edit.setGeometry(edges[at] - row.left(), 0, edges[at + 1] - edges[at] - 1, row.height());
        edit.setAlignment(column.alignment);
        edit.setAccessibleName("Filtro: " + column.caption);
        if (const QString filter = root.View().Definition().filters.value(field); edit.text() != filter)
            edit.setText(filter);
        ++at;
    }
    for (const auto [field, edit] : m_edits.asKeyValueRange())
        edit->setVisible(root.ColumnOf(field) >= 0);
}

QLineEdit* FilterRow::EditOf(const QString& field) const
{
    return m_edits.value(field.toUpper());
}

QLineEdit& FilterRow::NewEdit(const QString& field)
{
    auto* edit = new QLineEdit(this);
    edit->setFrame(false);
    edit->setTextMargins(CellPadding - 2, 0, CellPadding - 2, 0);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setToolTip("Clique aqui para definir um filtro");
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        Guarded([&] {
            m_canvas.Outline().Root()->View().SetColumnFilter(field, text);
            m_canvas.Outline().Settle();
        });
    });
    m_edits[field.toUpper()] = edit;
    return *edit;
}

bool FilterRow::FocusColumn(int column)
{
    Arrange();
    GridTable& root = *m_canvas.Outline().Root();
    if (isHidden() || column < 0 || column >= int(root.Columns().size()))
        return false;
    m_canvas.RevealColumn(root, column);
    EditOf(root.Columns()[column].definition->field)->setFocus(Qt::TabFocusReason);
    return true;
}

bool FilterRow::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::KeyPress
           && HandleKey(*static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event)->key());
}

bool FilterRow::HandleKey(QLineEdit& edit, int key)
{
    const int column = m_canvas.Outline().Root()->ColumnOf(m_edits.key(&edit));
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!FocusColumn(key == Qt::Key_Tab ? column + 1 : column - 1))
            m_canvas.setFocus();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Enter:
    case Qt::Key_Return:
        m_canvas.Marks().focusColumn = std::max(0, column);
        m_canvas.setFocus();
        return true;
    case Qt::Key_Escape:
        if (edit.text().isEmpty())
            return false;
        edit.selectAll();
        edit.del();
        return true;
    default: return false;
    }
}
