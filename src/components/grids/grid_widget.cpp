#include "components/grids/grid_widget.h"

#include "components/grids/cell_editor.h"
#include "components/grids/filter_row.h"
#include "components/grids/grid_canvas.h"
#include "components/grids/grid_panels.h"
#include "platform/error.h"
#include "platform/prompts.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

GridWidget::GridWidget(QWidget* parent)
    : QFrame(parent),
      m_outline(new GridOutline(this)),
      m_findPanel(new FindPanel(this)),
      m_groupByBox(new GroupByBox(this)),
      m_canvas(new GridCanvas(*m_outline, *m_groupByBox, this)),
      m_filterBar(new FilterBar(this)),
      m_catchUp(new QTimer(this))
{
    setFrameShape(StyledPanel);
    setFocusProxy(m_canvas);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(m_findPanel);
    column->addWidget(m_groupByBox);
    column->addWidget(m_canvas, 1);
    column->addWidget(m_filterBar);

    m_catchUp->setSingleShot(true);
    connect(m_catchUp, &QTimer::timeout, this, [this] {
        if (isVisible())
            CatchUp();
    });
    for (const auto signal : {&GridOutline::Changed, &GridOutline::FocusChanged})
        connect(m_outline, signal, m_catchUp, qOverload<>(&QTimer::start));
    connect(m_outline, &GridOutline::FocusChanged, this, &GridWidget::FocusedLineChanged);
    connect(m_canvas, &GridCanvas::RowDoubleClicked, this, &GridWidget::RowDoubleClicked);
    connect(m_canvas, &GridCanvas::FindRequested, this, [this](const QString& typed) {
        FindEdit()->setFocus(Qt::ShortcutFocusReason);
        if (!typed.isEmpty())
            FindEdit()->setText(typed);
    });
    connect(m_findPanel, &FindPanel::Applied, this, &GridWidget::CatchUp);
    // Down in the find box goes on down the list, so that "Down, Enter" takes the second row.
    connect(m_findPanel, &FindPanel::Left, this, [this] {
        m_canvas->setFocus(Qt::TabFocusReason);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QCoreApplication::sendEvent(m_canvas, &down);
    });
}

GridWidget::~GridWidget()
{
    // Before the outline and the views, which its editors would reach for as they lose the focus.
    delete m_canvas;
}

GridView& GridWidget::AddView(ViewDefinition definition)
{
    auto* view = new GridView(std::move(definition), this);
    m_views.push_back(view);
    m_outline->AddView(*view);
    connect(view, &GridView::LookChanged, m_catchUp, qOverload<>(&QTimer::start));
    if (m_views.size() == 1) {
        m_findPanel->Bind(*view);
        connect(view, &GridView::SourceReplaced, this, [this] { m_canvas->Geometry().Widths().Reset(); });
        for (const auto signal : {&GridView::SourceReplaced, &GridView::SortingChanged, &GridView::FilterChanged,
                                  &GridView::FindTextChanged})
            connect(view, signal, m_canvas, &GridCanvas::RevealFocusSoon);
    }
    UpdatePanels();
    return *view;
}

GridView& GridWidget::RootView() const
{
    if (m_views.empty())
        throw Error("A grade não possui colunas.");
    return *m_views.front();
}

GridView& GridWidget::ActiveView() const
{
    const int focus = m_outline->Focus();
    return focus < 0 ? RootView() : LineAt(focus).table->View();
}

const GridColors& GridWidget::Colors() const
{
    return m_canvas->Colors();
}

void GridWidget::SetColors(const GridColors& colors)
{
    m_canvas->SetColors(colors);
}

GridTable& GridWidget::RootTable() const
{
    RootView();
    return *m_outline->Root();
}

void GridWidget::ExpandGroups(bool expand)
{
    RootTable().OpenAllGroups(expand);
    m_outline->Invalidate();
    m_canvas->RevealFocusSoon();
}

bool GridWidget::ExpandDetails(bool expand, const Progress& progress)
{
    // `progress` may run the event loop, so the rows go by key.
    std::vector<int> keys = RootTable().Rows();
    for (int& key : keys)
        key = RootTable().Source().KeyOf(key);
    const auto show = qScopeGuard([this] {
        m_outline->Invalidate();
        m_canvas->RevealFocusSoon();
    });
    for (int done = 0; const int key : keys) {
        if (progress && !progress(done++, int(keys.size())))
            return false;
        if (const int row = RootTable().Source().RowOf(key); row >= 0)
            RootTable().OpenDetailTree(row, expand);
    }
    return true;
}

void GridWidget::ExpandLine(int line, bool expand)
{
    m_outline->Expand(line, expand);
}

std::vector<int> GridWidget::PassingRows()
{
    m_findPanel->Flush();
    return RootTable().Rows();
}

int GridWidget::LineCount() const
{
    return m_outline->Count();
}

GridLine GridWidget::LineAt(int line) const
{
    return m_outline->Lines().at(line);
}

std::vector<GridLine> GridWidget::AllLines(LineScope scope)
{
    m_findPanel->Flush();
    std::vector<GridLine> lines;
    do
        lines = FlattenLines(RootTable(), scope);
    while (AnnounceNewViews(lines));
    return lines;
}

std::vector<int> GridWidget::ColumnWidths(GridTable& table) const
{
    return m_canvas->Geometry().Widths().Of(table);
}

QStringList GridWidget::HeaderTexts() const
{
    return TextsOf({.table = &RootTable(), .kind = LineKind::Header});
}

QStringList GridWidget::FooterTexts() const
{
    return m_outline->Foot() ? TextsOf(*m_outline->Foot()) : QStringList();
}

QStringList GridWidget::LineTexts() const
{
    QStringList texts;
    for (const GridLine& line : m_outline->Lines())
        texts.append(TextsOf(line).join(" | "));
    return texts;
}

QStringList GridWidget::ColumnTexts(const QString& field) const
{
    QStringList texts;
    for (const GridLine& line : m_outline->Lines())
        if (const int column = line.table->ColumnOf(field); line.kind == LineKind::Row && column >= 0)
            texts.append(CellAt(line, column).text);
    return texts;
}

QString GridWidget::CellText(int line, const QString& field) const
{
    return CellAt(LineAt(line), ShownColumn(*LineAt(line).table, field)).text;
}

int GridWidget::FocusedLine()
{
    Synchronize();
    return m_outline->Focus();
}

std::optional<GridRow> GridWidget::FocusedRow()
{
    const int focus = FocusedLine();
    if (focus < 0 || LineAt(focus).kind != LineKind::Row)
        return std::nullopt;
    return LineAt(focus).table->RowAt(LineAt(focus).index);
}

bool GridWidget::FocusLine(int line, const QString& field)
{
    return m_canvas->MoveFocus(line, field.isEmpty() ? -1 : ShownColumn(*LineAt(line).table, field));
}

bool GridWidget::PostEditor()
{
    return m_canvas->Editor().Post();
}

void GridWidget::Synchronize()
{
    m_findPanel->Flush();
    CatchUp();
}

QWidget* GridWidget::Viewport() const
{
    return m_canvas->viewport();
}

QRect GridWidget::CellRect(int line, const QString& field)
{
    Synchronize();
    GridTable& table = *LineAt(line).table;
    const int column = ShownColumn(table, field);
    m_canvas->RevealLine(line);
    m_canvas->RevealColumn(table, column);
    return m_canvas->Geometry().CellRect(m_canvas->Place(line), column);
}

QRect GridWidget::HeaderRect(const QString& field)
{
    Synchronize();
    const int column = ShownColumn(RootTable(), field);
    m_canvas->RevealColumn(RootTable(), column);
    GridGeometry& geometry = m_canvas->Geometry();
    const int top = geometry.FilterRowRect().top() - geometry.LineHeight();
    return geometry.CellRect({m_outline->Head().back(), -1, top}, column);
}

QRect GridWidget::ExpanderRect(int line)
{
    Synchronize();
    m_canvas->RevealLine(line);
    m_canvas->RevealColumn(*LineAt(line).table, 0);
    return m_canvas->Geometry().ExpanderRect(m_canvas->Place(line));
}

QLineEdit* GridWidget::FindEdit() const
{
    return &m_findPanel->Edit();
}

QLineEdit* GridWidget::FilterEdit(const QString& field)
{
    Synchronize();
    return m_canvas->Filters().EditOf(field);
}

void GridWidget::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const auto signal = enter ? &GridWidget::EnterPressed : &GridWidget::EscapePressed;
    if ((enter || event->key() == Qt::Key_Escape) && isSignalConnected(QMetaMethod::fromSignal(signal)))
        (this->*signal)();
    else
        QFrame::keyPressEvent(event);
}

void GridWidget::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    CatchUp();
}

bool GridWidget::AnnounceNewViews(const std::vector<GridLine>& lines)
{
    // Gathered first: a receiver that changes its view voids the lines.
    std::vector<GridView*> fresh;
    for (const GridLine& line : lines) {
        if (line.kind != LineKind::Header || m_announced.contains(&line.table->View()))
            continue;
        m_announced.insert(&line.table->View());
        fresh.push_back(&line.table->View());
    }
    for (GridView* view : fresh)
        emit ViewFirstShown(*view);
    return !fresh.empty();
}

void GridWidget::CatchUp()
{
    if (m_views.empty())
        return;
    Guarded([this] {
        for (bool fresh = isVisible(); fresh;)
            fresh = AnnounceNewViews(m_outline->TableKinds());
        m_outline->Settle();
        UpdatePanels();
        if (isVisible())
            m_canvas->Relayout();
        else
            m_canvas->Filters().Arrange();
    });
    m_catchUp->stop();
}

void GridWidget::UpdatePanels()
{
    m_findPanel->setVisible(RootView().Options().findPanel);
    m_groupByBox->Show(m_views);
    m_filterBar->Show(RootView());
}

int GridWidget::ShownColumn(GridTable& table, const QString& field)
{
    const int column = table.ColumnOf(field);
    if (column < 0)
        throw Error(QString("A grade %1 não mostra a coluna %2.").arg(table.View().objectName(), field));
    return column;
}
