#include "components/grids/grid_canvas.h"

#include "components/grids/cell_editor.h"
#include "components/grids/filter_row.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

QString TabSeparated(const GridLine& line)
{
    static const QRegularExpression breaks("[\t\r\n]+");
    QStringList texts = TextsOf(line);
    return texts.replaceInStrings(breaks, " ").join('\t') + '\n';
}

} // namespace

GridCanvas::GridCanvas(GridOutline& outline, QWidget& groupTarget, QWidget* parent)
    : QAbstractScrollArea(parent),
      m_outline(outline),
      m_geometry(outline),
      m_mouse(*this, groupTarget),
      m_keyboard(*this),
      m_editor(new CellEditor(*this)),
      m_filterRow(new FilterRow(*this))
{
    setFrameShape(NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_geometry.SetFont(font());
    connect(&outline, &GridOutline::Changed, viewport(), qOverload<>(&QWidget::update));
    connect(&outline, &GridOutline::FocusChanged, this, [this] {
        m_marks.searched.clear();
        RevealFocusSoon();
        viewport()->update();
    });
}

GridGeometry& GridCanvas::Geometry()
{
    m_geometry.SetWindow(viewport()->size(), {horizontalScrollBar()->value(), verticalScrollBar()->value()});
    return m_geometry;
}

void GridCanvas::SetColors(const GridColors& colors)
{
    m_colors = colors;
    viewport()->update();
}

void GridCanvas::Relayout()
{
    UpdateScrollBars();
    if (std::exchange(m_revealPending, false) && m_outline.Focus() >= 0)
        RevealLine(m_outline.Focus());
    PlaceEditors();
    viewport()->update();
}

void GridCanvas::UpdateScrollBars()
{
    const int pageLines = Geometry().PageLines();
    verticalScrollBar()->setPageStep(pageLines);
    verticalScrollBar()->setRange(0, std::max(0, m_outline.Count() - pageLines));
    horizontalScrollBar()->setSingleStep(m_geometry.LineHeight());
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, Geometry().ContentWidth() - viewport()->width()));
}

void GridCanvas::PlaceEditors()
{
    m_filterRow->Arrange();
    m_editor->Arrange();
}

void GridCanvas::RevealLine(int line)
{
    UpdateScrollBars();
    const int pageLines = Geometry().PageLines();
    // The first line in sight may be covered by the header of a detail.
    const int highest = m_outline.Lines().at(line).table->Master() && pageLines > 1 ? line - 1 : line;
    // After the last row come only totals, which should show with it.
    const int lowest = line == m_outline.FocusableNear(m_outline.Count(), -1) ? m_outline.Count() - 1 : line;
    verticalScrollBar()->setValue(std::min(highest, std::max(verticalScrollBar()->value(), lowest - pageLines + 1)));
}

void GridCanvas::RevealColumn(GridTable& table, int column)
{
    UpdateScrollBars();
    const std::vector<int> edges = Geometry().Edges(table);
    const int overRight = std::max(0, edges[column + 1] - viewport()->width());
    const int shift = std::min(overRight, edges[column] - m_geometry.IndicatorWidth());
    horizontalScrollBar()->setValue(column == 0 ? 0 : horizontalScrollBar()->value() + shift);
}

PlacedLine GridCanvas::Place(int line)
{
    return {m_outline.Lines().at(line), line, Geometry().TopOf(line)};
}

int GridCanvas::FocusedColumn()
{
    const int focus = m_outline.Focus();
    if (focus < 0 || m_outline.Lines()[focus].kind != LineKind::Row)
        return -1;
    return std::min(m_marks.focusColumn, int(m_outline.Lines()[focus].table->Columns().size()) - 1);
}

bool GridCanvas::MoveFocus(int line, int column, bool extend)
{
    if (!m_editor->Post() || line < 0 || line >= m_outline.Count() || !m_outline.Lines()[line].IsFocusable())
        return false;
    if (!Guarded([&] { m_outline.SetFocus(line, extend); }))
        return false;
    if (column >= 0) {
        m_marks.focusColumn = column;
        if (FocusedColumn() >= 0)
            RevealColumn(*m_outline.Lines()[m_outline.Focus()].table, FocusedColumn());
    }
    Relayout();
    return true;
}

void GridCanvas::Expand(int line, bool open)
{
    m_outline.Expand(line, open);
    const std::vector<GridLine>& lines = m_outline.Lines();
    const int limit = std::min(int(lines.size()), line + Geometry().PageLines());
    int last = line;
    while (last + 1 < limit && lines[last + 1].depth > lines[line].depth)
        ++last;
    RevealLine(last);
    RevealLine(line);
    Relayout();
}

void GridCanvas::ToggleCheckBox(int at)
{
    const GridLine line = m_outline.Lines().at(m_outline.Focus());
    const TableColumn& column = line.table->Columns()[at];
    CellTarget(line, column).Write(!column.ValueAt(line.index).AsBoolean());
}

void GridCanvas::Copy()
{
    const auto [first, last] = m_outline.Selection();
    if (first < 0 || last < first)
        return;
    const std::vector<GridLine>& lines = m_outline.Lines();
    if (first == last && FocusedColumn() >= 0 && lines[first].table->View().Options().cellSelection)
        return QApplication::clipboard()->setText(CellAt(lines[first], FocusedColumn()).text);

    QString text = TabSeparated({.table = lines[first].table, .kind = LineKind::Header});
    for (int line = first; line <= last; ++line)
        if (lines[line].kind != LineKind::Bands)
            text += TabSeparated(lines[line]);
    QApplication::clipboard()->setText(text);
}

bool GridCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        m_geometry.SetFont(font());
        m_outline.Invalidate();
    } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_marks.hasFocus = event->type() == QEvent::FocusIn;
        m_marks.searched.clear();
        viewport()->update();
    }
    return QAbstractScrollArea::event(event);
}

bool GridCanvas::viewportEvent(QEvent* event)
{
    bool handled = false;
    Guarded([&] {
        if (event->type() == QEvent::Resize && isVisible())
            Relayout();
        handled = m_mouse.Handle(*event);
    });
    return handled || QAbstractScrollArea::viewportEvent(event);
}

void GridCanvas::paintEvent(QPaintEvent*)
{
    GridPainter painter(*viewport(), m_outline, Geometry(), m_colors, m_marks);
    try {
        painter.Paint();
    } catch (const std::exception& failure) {
        // A message box would uncover the grid, and so fail again, each time that it closed.
        painter.PaintNotice(QString::fromUtf8(failure.what()));
    }
}

void GridCanvas::keyPressEvent(QKeyEvent* event)
{
    bool handled = true;
    Guarded([&] { handled = m_outline.Root() && m_keyboard.Handle(*event); });
    event->setAccepted(handled);
}

void GridCanvas::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() != Qt::ShiftModifier)
        return QAbstractScrollArea::wheelEvent(event);
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - event->angleDelta().y());
}

void GridCanvas::scrollContentsBy(int, int)
{
    Guarded([this] { PlaceEditors(); });
    viewport()->update();
}
