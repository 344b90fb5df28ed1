#include "components/grids/grid_mouse.h"

#include "components/grids/cell_editor.h"
#include "components/grids/grid_canvas.h"
#include "components/grids/grid_menus.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QToolTip>

namespace {

constexpr int NarrowestColumn = 20;

bool IsColumnsButton(const GridHit& hit)
{
    const GridTable* table = hit.place.line.table;
    return hit.part == GridHit::Indicator && hit.IsOn(LineKind::Header) && !table->Master()
           && table->View().Options().quickColumns;
}

bool IsTickable(const GridHit& hit)
{
    return hit.part == GridHit::Cell && hit.IsOn(LineKind::Row) && hit.Column().checkBox && hit.Column().editable;
}

void SortByClick(GridView& view, const QString& field, Qt::KeyboardModifiers modifiers)
{
    std::vector<SortKey> keys = view.Definition().sorting;
    const auto isClicked = [&](const SortKey& key) { return SameField(key.field, field); };
    if (modifiers & Qt::ControlModifier) {
        std::erase_if(keys, isClicked);
        return view.SetSorting(keys);
    }
    if (!(modifiers & Qt::ShiftModifier))
        std::erase_if(keys, std::not_fn(isClicked));
    if (const auto key = std::ranges::find_if(keys, isClicked); key != keys.end())
        key->Reverse();
    else
        keys.push_back({field});
    view.SetSorting(keys);
}

} // namespace

GridMouse::GridMouse(GridCanvas& canvas, QWidget& groupTarget)
    : m_canvas(canvas), m_groupTarget(groupTarget), m_ghost(new QLabel(canvas.parentWidget()))
{
    m_ghost->setTextFormat(Qt::PlainText);
    m_ghost->setMargin(CellPadding - 2);
    m_ghost->setAutoFillBackground(true);
    m_ghost->setBackgroundRole(QPalette::Highlight);
    m_ghost->setForegroundRole(QPalette::HighlightedText);
    m_ghost->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_ghost->hide();
}

bool GridMouse::Handle(QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress: Press(static_cast<QMouseEvent&>(event)); break;
    case QEvent::MouseMove: Move(static_cast<QMouseEvent&>(event)); break;
    case QEvent::MouseButtonRelease: Release(static_cast<QMouseEvent&>(event)); break;
    case QEvent::MouseButtonDblClick: DoubleClick(static_cast<QMouseEvent&>(event)); break;
    case QEvent::ContextMenu: ShowMenu(static_cast<QContextMenuEvent&>(event)); break;
    case QEvent::ToolTip: ShowToolTip(static_cast<QHelpEvent&>(event)); break;
    case QEvent::Leave:
        m_canvas.Marks().mouse.reset();
        m_canvas.viewport()->update();
        break;
    default: return false;
    }
    return true;
}

void GridMouse::Press(const QMouseEvent& event)
{
    if (!m_canvas.Editor().Post())
        return;
    const GridHit hit = m_canvas.Geometry().HitAt(event.pos());
    if (event.button() != Qt::LeftButton || hit.part == GridHit::Nothing)
        return;
    GridTable& table = *hit.place.line.table;
    if (hit.place.line.IsFocusable()) {
        PressRow(hit, event.modifiers() & Qt::ShiftModifier);
    } else if (IsColumnsButton(hit)) {
        const QPoint below(0, hit.place.top + m_canvas.Geometry().LineHeight());
        NewColumnsMenu(table.View(), m_canvas)->popup(m_canvas.viewport()->mapToGlobal(below));
    } else if (hit.IsOn(LineKind::Header) && hit.column >= 0) {
        m_grip = {hit.part == GridHit::ColumnEdge ? Grip::Resize : Grip::Sort, table.weak_from_this(),
                  hit.Column().definition->field, event.pos(), m_canvas.Geometry().CellRect(hit.place, hit.column)};
    }
}

void GridMouse::PressRow(const GridHit& hit, bool extend)
{
    const bool tick = IsTickable(hit) && !extend;
    const bool again = hit.place.index == m_canvas.Outline().Focus() && hit.column == m_canvas.FocusedColumn();
    if (!m_canvas.MoveFocus(hit.place.index, hit.column, extend) || m_canvas.Outline().Focus() < 0)
        return;
    if (hit.part == GridHit::Expander)
        m_canvas.Expand(m_canvas.Outline().Focus(), !hit.place.line.open);
    else if (tick)
        m_canvas.ToggleCheckBox(hit.column);
    else
        m_selecting = !again || !m_canvas.Editor().Open();
}

void GridMouse::Move(const QMouseEvent& event)
{
    QWidget& viewport = *m_canvas.viewport();
    m_canvas.Marks().mouse = m_grip ? std::nullopt : std::optional(event.pos());
    viewport.update();
    if (const std::shared_ptr<GridTable> table = m_grip ? m_grip->table.lock() : nullptr)
        DragHeader(*table, event.pos());
    else if (m_selecting && event.buttons() & Qt::LeftButton)
        SelectTo(event.pos());
    else if (m_canvas.Geometry().HitAt(event.pos()).part == GridHit::ColumnEdge)
        viewport.setCursor(Qt::SplitHCursor);
    else
        viewport.unsetCursor();
}

void GridMouse::SelectTo(QPoint point)
{
    GridGeometry& geometry = m_canvas.Geometry();
    const int under = int(std::floor(double(point.y() - geometry.TopOf(0)) / geometry.LineHeight()));
    const int focus = m_canvas.Outline().Focus();
    const int line = m_canvas.Outline().FocusableNear(under, under > focus ? -1 : 1);
    if (line != focus)
        m_selecting = m_canvas.MoveFocus(line, -1, true);
}

void GridMouse::DragHeader(GridTable& table, QPoint point)
{
    Grip& grip = *m_grip;
    if (grip.purpose == Grip::Resize) {
        const int width = grip.header.width() + point.x() - grip.start.x();
        return table.View().SetColumnWidth(grip.field, std::max(NarrowestColumn, width));
    }
    if (grip.purpose == Grip::Sort && (point - grip.start).manhattanLength() < QApplication::startDragDistance())
        return;
    grip.purpose = Grip::Move;

    QWidget& viewport = *m_canvas.viewport();
    const int beyond = point.x() - std::clamp(point.x(), 0, viewport.width());
    m_canvas.horizontalScrollBar()->setValue(m_canvas.horizontalScrollBar()->value() + beyond);
    const std::optional<Landing> landing = LandingAt(table, grip, point);
    m_canvas.Marks().dropMark = landing ? QRect(landing->x - 2, grip.header.top(), 3, grip.header.height()) : QRect();

    if (const int column = table.ColumnOf(grip.field); column >= 0)
        m_ghost->setText(table.Columns()[column].caption);
    m_ghost->adjustSize();
    m_ghost->move(viewport.mapTo(m_ghost->parentWidget(), point) + QPoint(CellPadding, CellPadding));
    m_ghost->show();
    m_ghost->raise();
}

std::optional<GridMouse::Landing> GridMouse::LandingAt(GridTable& table, const Grip& grip, QPoint point) const
{
    const std::vector<int> edges = m_canvas.Geometry().Edges(table);
    const bool near = std::abs(point.y() - grip.header.center().y()) <= 2 * grip.header.height();
    if (!near || edges.size() < 2 || IsOverGroupTarget(table, point))
        return std::nullopt;
    const auto right = std::upper_bound(edges.begin() + 1, edges.end() - 1, point.x());
    const bool after = point.x() > (right[-1] + *right) / 2;
    return Landing{table.Columns()[right - edges.begin() - 1].definition->field, after, after ? *right : right[-1]};
}

bool GridMouse::IsOverGroupTarget(const GridTable& table, QPoint point) const
{
    return table.View().Options().groupByBox
           && m_groupTarget.rect().contains(m_groupTarget.mapFromGlobal(m_canvas.viewport()->mapToGlobal(point)));
}

void GridMouse::Release(const QMouseEvent& event)
{
    m_selecting = false;
    m_ghost->hide();
    m_canvas.Marks().dropMark = {};
    m_canvas.viewport()->update();
    const std::optional<Grip> grip = std::exchange(m_grip, std::nullopt);
    const std::shared_ptr<GridTable> table = grip ? grip->table.lock() : nullptr;
    if (table && grip->purpose == Grip::Sort)
        SortByClick(table->View(), grip->field, event.modifiers());
    else if (table && grip->purpose == Grip::Move)
        DropHeader(*table, *grip, event.pos());
}

void GridMouse::DropHeader(GridTable& table, const Grip& grip, QPoint point)
{
    if (const std::optional<Landing> landing = LandingAt(table, grip, point))
        table.View().Change([&](auto& view) { view.MoveColumn(grip.field, landing->neighbour, landing->after); });
    else if (IsOverGroupTarget(table, point))
        table.View().Change([&](auto& view) { view.GroupBy(grip.field); });
}

void GridMouse::DoubleClick(const QMouseEvent& event)
{
    const GridHit hit = m_canvas.Geometry().HitAt(event.pos());
    if (event.button() != Qt::LeftButton || hit.part == GridHit::Nothing)
        return;
    GridTable& table = *hit.place.line.table;
    const QString field = hit.column < 0 ? QString() : hit.Column().definition->field;
    if (hit.part == GridHit::ColumnEdge)
        return table.View().SetColumnWidth(field, m_canvas.Geometry().Widths().BestWidth(table, hit.column));
    // Where a click acts, two quick ones act twice.
    if (!hit.place.line.IsFocusable() || hit.part == GridHit::Expander || IsTickable(hit))
        return Press(event);

    if (!m_canvas.MoveFocus(hit.place.index, hit.column) || m_canvas.Outline().Focus() < 0)
        return;
    const GridLine line = m_canvas.Outline().Lines()[m_canvas.Outline().Focus()];
    if (line.kind == LineKind::Group)
        return m_canvas.Expand(m_canvas.Outline().Focus(), !line.open);
    if (hit.part == GridHit::Cell && m_canvas.Editor().Open())
        return;
    emit line.table->View().RowDoubleClicked(line.table->RowAt(line.index), field);
    emit m_canvas.RowDoubleClicked();
}

void GridMouse::ShowMenu(const QContextMenuEvent& event)
{
    const GridHit hit = m_canvas.Geometry().HitAt(event.pos());
    if (hit.IsOn(LineKind::Header) || hit.IsOn(LineKind::Bands)) {
        const QString field = hit.column < 0 ? QString() : hit.Column().definition->field;
        return NewHeaderMenu(hit.place.line.table->View(), field, m_canvas)->popup(event.globalPos());
    }
    if (hit.part == GridHit::Nothing || !hit.place.line.IsFocusable())
        return;
    const auto [first, last] = m_canvas.Outline().Selection();
    const bool inSelection = first < last && hit.place.index >= first && hit.place.index <= last;
    if (inSelection || m_canvas.MoveFocus(hit.place.index, hit.column))
        NewRowMenu(m_canvas)->popup(event.globalPos());
}

void GridMouse::ShowToolTip(const QHelpEvent& event)
{
    const GridHit hit = m_canvas.Geometry().HitAt(event.pos());
    const GridLine& line = hit.place.line;
    QString text;
    QRect area;
    if (IsColumnsButton(hit)) {
        text = "Pressione aqui para selecionar as colunas visíveis";
    } else if (hit.part == GridHit::Cell) {
        const GridCell cell = CellAt(line, hit.column);
        const QFontMetrics metrics(line.kind == LineKind::Row ? m_canvas.font() : StrongFont(m_canvas.font()));
        area = m_canvas.Geometry().CellRect(hit.place, hit.column);
        const QRect room = GridPainter::TextRect(line, hit.column, area) & m_canvas.viewport()->rect();
        if (!cell.checkBox && !cell.text.isEmpty() && metrics.horizontalAdvance(cell.text) > room.width())
            text = "<p style='white-space: pre-wrap'>" + cell.text.toHtmlEscaped() + "</p>";
    }
    QToolTip::showText(event.globalPos(), text, m_canvas.viewport(), area);
}
