#pragma once

// The data grid: a root view and any views under it, with the find panel, the group-by box and the filter row that the
// root's options ask for. Only the lines in sight are painted, however many there are.
//
//     GridView& view = grid->AddView({.name = "vwFormulas",
//                                     .columns = {{.field = "EXECUTA", .caption = "Sel.", .checkBox = true},
//                                                 {.field = "DESCRICAO", .caption = "Descrição", .readOnly = true}},
//                                     .options = {.editable = true}});
//     view.SetDataset(&formulas);
//
// Lines are numbered from 0 in the order shown, without the root's own bands, header and footer, which never scroll.

#include "components/grids/grid_colors.h"
#include "components/grids/grid_line.h"

#include <QFrame>

class FilterBar;
class FindPanel;
class GridCanvas;
class GridOutline;
class GroupByBox;
class QLineEdit;

class GridWidget : public QFrame
{
    Q_OBJECT

public:
    /// Told how many root rows are done; stops the work by answering false.
    using Progress = std::function<bool(int done, int total)>;

    explicit GridWidget(QWidget* parent = nullptr);
    ~GridWidget() override;

    // Views

    /// The first one is the root; the others show where `GridView::SetDetails` or `LinkDetail` puts them.
    GridView& AddView(ViewDefinition definition);
    const std::vector<GridView*>& Views() const { return m_views; }
    /// These two throw when the grid has no view.
    GridView& RootView() const;
    /// The view of the focused line.
    GridView& ActiveView() const;

    const GridColors& Colors() const;
    void SetColors(const GridColors& colors);

    // Groups and details, at all levels

    void ExpandGroups(bool expand);
    /// False when `progress` stopped it; the rows done by then stay so.
    bool ExpandDetails(bool expand, const Progress& progress = {});
    /// One group or master row.
    void ExpandLine(int line, bool expand);

    // What is shown

    /// The root rows that pass the find panel and the filters, in the order shown: positions, for a dataset.
    std::vector<int> PassingRows();
    int LineCount() const;
    GridLine LineAt(int line) const;
    /// For the printer and the writers: every line, the root's bands, header and footer too. The screen stays as it is.
    std::vector<GridLine> AllLines(LineScope scope = {});
    /// In pixels, as on screen but without stretching; one for each of the table's `Columns()`.
    std::vector<int> ColumnWidths(GridTable& table) const;

    /// The root's captions, and its footer.
    QStringList HeaderTexts() const;
    QStringList FooterTexts() const;
    /// Each line's cells, joined by " | ". A check box reads "Sim" or "Não".
    QStringList LineTexts() const;
    /// Of every row on screen that has the column.
    QStringList ColumnTexts(const QString& field) const;
    QString CellText(int line, const QString& field) const;

    // Focus

    /// -1 when there is none.
    int FocusedLine();
    /// Nothing when no row has the focus.
    std::optional<GridRow> FocusedRow();
    /// Makes its record the current one and scrolls to it. False when the current record cannot be left.
    bool FocusLine(int line, const QString& field = {});
    /// Posts what is still only typed into a cell. False, after telling the user, when that is refused.
    bool PostEditor();
    /// Does now what otherwise waits for the event loop: applies the text of the find panel, and moves the current
    /// record off a row that a filter now hides.
    void Synchronize();

    // Where things are. Rectangles are in the coordinates of `Viewport()`, after scrolling them into sight.

    /// Takes the mouse; keys go to the grid's `focusProxy()`.
    QWidget* Viewport() const;
    QRect CellRect(int line, const QString& field);
    QRect HeaderRect(const QString& field);
    /// The arrow of a group or master row.
    QRect ExpanderRect(int line);
    QLineEdit* FindEdit() const;
    /// Null when the filter row has no such cell.
    QLineEdit* FilterEdit(const QString& field);

signals:
    /// Once for each view, just before it first shows or is walked; never from inside painting.
    void ViewFirstShown(GridView& view);
    void FocusedLineChanged();
    /// A double click on a row of any view.
    void RowDoubleClicked();
    /// While nothing is connected to one of these two, its key goes on to the window.
    void EnterPressed();
    void EscapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// Throws when the grid has no view.
    GridTable& RootTable() const;
    /// Answers whether there was any.
    bool AnnounceNewViews(const std::vector<GridLine>& lines);
    void CatchUp();
    void UpdatePanels();
    /// Throws when the table does not show it.
    static int ShownColumn(GridTable& table, const QString& field);

    std::vector<GridView*> m_views;
    QSet<const GridView*> m_announced;
    GridOutline* m_outline;
    FindPanel* m_findPanel;
    GroupByBox* m_groupByBox;
    GridCanvas* m_canvas;
    FilterBar* m_filterBar;
    QTimer* m_catchUp;
};
