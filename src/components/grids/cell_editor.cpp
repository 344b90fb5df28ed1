#include "components/grids/cell_editor.h"

#include "components/grids/grid_canvas.h"
#include "platform/error.h"
#include "platform/prompts.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

CellTarget::CellTarget(const GridLine& line, const TableColumn& column)
    : m_view(&line.table->View()),
      m_source(line.table->SharedSource()),
      m_key(m_source->KeyOf(line.index)),
      m_field(column.definition->field)
{}

bool CellTarget::IsIn(const GridLine& line) const
{
    return line.kind == LineKind::Row && &line.table->View() == m_view
           && line.table->Source().KeyOf(line.index) == m_key;
}

void CellTarget::Write(const Value& value) const
{
    const int row = m_source->RowOf(m_key);
    const int field = m_source->FindField(m_field);
    if (row < 0 || field < 0)
        throw Error("O registro não está mais disponível.");
    m_source->Write(row, field, value);
    m_view->Reload();
    emit m_view->CellEdited(m_field);
}

CellEditor::CellEditor(GridCanvas& canvas) : QLineEdit(canvas.viewport()), m_canvas(canvas)
{
    setObjectName("edtCelula");
    hide();
}

bool CellEditor::Open(const QString& typed)
{
    const int at = m_canvas.FocusedColumn();
    if (at < 0)
        return false;
    const int focus = m_canvas.Outline().Focus();
    const GridLine line = m_canvas.Outline().Lines()[focus];
    const TableColumn& column = line.table->Columns()[at];
    if (!column.editable || column.checkBox)
        return false;

    m_canvas.RevealLine(focus);
    m_canvas.RevealColumn(*line.table, at);
    m_target.emplace(line, column);
    m_original = column.ValueAt(line.index).AsString();
    setAlignment(column.alignment);
    setText(typed.isEmpty() ? m_original : typed);
    if (typed.isEmpty())
        selectAll();
    Arrange();
    show();
    setFocus();
    return true;
}

bool CellEditor::Post()
{
    if (!m_target || m_posting)
        return true;
    const QScopedValueRollback posting(m_posting, true);
    if (text() != m_original && !Guarded([this] { m_target->Write(text()); })) {
        selectAll();
        return false;
    }
    Close();
    return true;
}

void CellEditor::Arrange()
{
    if (!m_target || m_posting)
        return;
    const int focus = m_canvas.Outline().Focus();
    if (focus < 0)
        return Close();
    const PlacedLine place = m_canvas.Place(focus);
    const int column = place.line.table->ColumnOf(m_target->FieldName());
    if (!m_target->IsIn(place.line) || column < 0)
        return Close();
    const QRect cell = m_canvas.Geometry().CellRect(place, column);
    // Scrolled away, it must neither cover the header nor lose the focus by being hidden.
    setGeometry(cell.top() < m_canvas.Geometry().BodyRect().top() ? cell.translated(0, -cell.bottom() - 1) : cell);
}

void CellEditor::Close()
{
    m_target.reset();
    if (hasFocus())
        m_canvas.setFocus();
    hide();
}

bool CellEditor::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !Post())
            Close();
    }
    return QLineEdit::event(event);
}

bool CellEditor::HandleKey(const QKeyEvent& event)
{
    const auto postAndPress = [this](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        if (Post())
            QCoreApplication::sendEvent(&m_canvas, &press);
    };
    switch (event.key()) {
    case Qt::Key_Escape: Close(); break;
    case Qt::Key_Enter:
    case Qt::Key_Return: Post(); break;
    case Qt::Key_Tab: postAndPress(Qt::Key_Right); break;
    case Qt::Key_Backtab: postAndPress(Qt::Key_Left); break;
    case Qt::Key_Up:
    case Qt::Key_Down: postAndPress(Qt::Key(event.key())); break;
    default: return false;
    }
    return true;
}
