#include "components/grids/grid_keyboard.h"

#include "components/grids/cell_editor.h"
#include "components/grids/filter_row.h"
#include "components/grids/grid_canvas.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {

/// Further than any grid is long or wide.
constexpr int Farthest = 1 << 28;

std::optional<GridLine> FocusedLine(GridCanvas& canvas)
{
    const int focus = canvas.Outline().Focus();
    return focus < 0 ? std::nullopt : std::optional(canvas.Outline().Lines()[focus]);
}

} // namespace

bool GridKeyboard::Handle(const QKeyEvent& event)
{
    if (HandleShortcut(event) || HandleSearchKey(event))
        return true;
    const bool plain = !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && HandleTreeKey(event.key()))
        return true;
    return HandleMove(event) || (plain && (HandleEditKey(event.key()) || HandleText(event.text())));
}

bool GridKeyboard::HandleShortcut(const QKeyEvent& event)
{
    if (event.matches(QKeySequence::Copy)) {
        m_canvas.Copy();
    } else if (event.matches(QKeySequence::SelectAll)) {
        m_canvas.Outline().SelectAll();
        m_canvas.viewport()->update();
    } else if (event.matches(QKeySequence::Find) && m_canvas.Outline().Root()->View().Options().findPanel) {
        emit m_canvas.FindRequested({});
    } else {
        return false;
    }
    return true;
}

bool GridKeyboard::HandleSearchKey(const QKeyEvent& event)
{
    QString& searched = m_canvas.Marks().searched;
    if (searched.isEmpty() || m_canvas.FocusedColumn() < 0)
        return false;
    const int key = event.key();
    if (key == Qt::Key_Escape)
        searched.clear();
    else if (key == Qt::Key_Backspace)
        searched.chop(1);
    else if (event.modifiers() == Qt::ControlModifier && (key == Qt::Key_Down || key == Qt::Key_Up))
        Search(QString(searched), key == Qt::Key_Down ? 1 : -1, 1);
    else if (!event.text().isEmpty() && event.text().front().isPrint())
        Search(searched + Folded(event.text()), 1, 0);
    else
        return false;
    m_canvas.viewport()->update();
    return true;
}

bool GridKeyboard::HandleTreeKey(int key)
{
    const std::optional<GridLine> line = FocusedLine(m_canvas);
    if (!line)
        return false;
    const int focus = m_canvas.Outline().Focus();
    const bool group = line->kind == LineKind::Group;
    const bool atStart = m_canvas.FocusedColumn() <= 0;
    if (key == Qt::Key_Left && atStart && !line->open && line->depth > 0)
        return m_canvas.MoveFocus(m_canvas.Outline().ParentOf(focus));
    if (!line->IsExpandable())
        return false;

    if (key == Qt::Key_Asterisk && !group)
        line->table->OpenDetailTree(line->index, true);
    if (key == Qt::Key_Plus || key == Qt::Key_Asterisk || (key == Qt::Key_Right && atStart && !line->open))
        m_canvas.Expand(focus, true);
    else if (key == Qt::Key_Minus || (key == Qt::Key_Left && atStart && line->open))
        m_canvas.Expand(focus, false);
    else if (group && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))
        m_canvas.Expand(focus, !line->open);
    else
        return false;
    return true;
}

bool GridKeyboard::HandleMove(const QKeyEvent& event)
{
    if (event.modifiers() & Qt::AltModifier)
        return false;
    const bool extend = event.modifiers() & Qt::ShiftModifier;
    const bool wholeRows =
        m_canvas.FocusedColumn() < 0 || !FocusedLine(m_canvas)->table->View().Options().cellSelection;
    const int page = std::max(1, m_canvas.Geometry().PageLines() - 1);
    switch (event.key()) {
    case Qt::Key_Up: MoveDown(-1, extend); break;
    case Qt::Key_Down: MoveDown(1, extend); break;
    case Qt::Key_PageUp: MoveDown(-page, extend); break;
    case Qt::Key_PageDown: MoveDown(page, extend); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (const bool left = event.key() == Qt::Key_Left; !wholeRows)
            MoveAcross(left ? -1 : 1);
        else
            m_canvas.horizontalScrollBar()->triggerAction(left ? QScrollBar::SliderSingleStepSub
                                                               : QScrollBar::SliderSingleStepAdd);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (const int distance = event.key() == Qt::Key_Home ? -Farthest : Farthest;
            wholeRows || event.modifiers() & Qt::ControlModifier)
            MoveDown(distance, extend);
        else
            MoveAcross(distance);
        break;
    default: return false;
    }
    return true;
}

void GridKeyboard::MoveDown(int distance, bool extend)
{
    GridOutline& outline = m_canvas.Outline();
    const int focus = outline.Focus();
    const int target = outline.FocusableNear(focus + distance, distance > 0 ? 1 : -1);
    const bool overTheTop = distance == -1 && target == focus && !extend;
    if (!overTheTop || !m_canvas.Filters().FocusColumn(std::max(0, m_canvas.FocusedColumn())))
        m_canvas.MoveFocus(target, -1, extend);
}

void GridKeyboard::MoveAcross(int distance)
{
    const int last = int(FocusedLine(m_canvas)->table->Columns().size()) - 1;
    m_canvas.MoveFocus(m_canvas.Outline().Focus(), std::clamp(m_canvas.FocusedColumn() + distance, 0, last));
}

bool GridKeyboard::HandleEditKey(int key)
{
    if (key == Qt::Key_Space)
        return ToggleCheckBox();
    return (key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) && m_canvas.Editor().Open();
}

bool GridKeyboard::ToggleCheckBox()
{
    // On a whole row, as in a list to pick from, Space ticks its first box.
    const int focused = m_canvas.FocusedColumn();
    const std::optional<GridLine> line = FocusedLine(m_canvas);
    if (!line || line->kind != LineKind::Row)
        return false;
    const std::vector<TableColumn>& columns = line->table->Columns();
    const auto ticks = [](const TableColumn& column) { return column.checkBox && column.editable; };
    const bool onBox = focused >= 0 && focused < int(columns.size()) && ticks(columns[focused]);
    const auto box = onBox ? columns.begin() + focused : std::ranges::find_if(columns, ticks);
    if (box == columns.end())
        return false;
    m_canvas.ToggleCheckBox(int(box - columns.begin()));
    return true;
}

bool GridKeyboard::HandleText(const QString& text)
{
    if (text.trimmed().isEmpty() || !text.front().isPrint())
        return false;
    if (m_canvas.Editor().Open(text))
        return true;

    const int column = m_canvas.FocusedColumn();
    GridTable* table = column < 0 ? nullptr : FocusedLine(m_canvas)->table;
    if (table && table->View().Options().incrementalSearch && !table->Columns()[column].checkBox)
        Search(Folded(text), 1, 0);
    else if (m_canvas.Outline().Root()->View().Options().findPanel)
        emit m_canvas.FindRequested(text);
    else
        return false;
    return true;
}

void GridKeyboard::Search(const QString& prefix, int direction, int skip)
{
    const std::vector<GridLine>& lines = m_canvas.Outline().Lines();
    const int count = int(lines.size());
    const int focus = m_canvas.Outline().Focus();
    const GridTable* table = lines[focus].table;
    const TableColumn& column = lines[focus].table->Columns()[m_canvas.FocusedColumn()];
    for (int step = skip; step < count; ++step) {
        const int at = (focus + direction * step + count) % count;
        const GridLine& line = lines[at];
        if (line.table != table || line.kind != LineKind::Row || !Folded(column.TextAt(line.index)).startsWith(prefix))
            continue;
        if (m_canvas.MoveFocus(at))
            m_canvas.Marks().searched = prefix;
        return;
    }
}
