#pragma once

// One level of a grid: its definition, its rows and the hooks that no layout can hold. A detail view is defined once
// and shown under many master rows, each time with other rows.

#include "components/grids/row_source.h"
#include "components/grids/view_definition.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>

class Dataset;
class GridView;

/// What opens under a master row. With no view or no rows, nothing does.
struct GridDetail
{
    GridView* view = nullptr;
    std::shared_ptr<RowSource> rows;
    /// Columns of the view that mean nothing under this master.
    QStringList hiddenFields;
};

class GridView : public QObject
{
    Q_OBJECT

public:
    template <typename Result>
    using RowHook = std::function<Result(const GridRow&)>;

    explicit GridView(ViewDefinition definition, QObject* parent = nullptr);

    // Definition

    const ViewDefinition& Definition() const { return m_definition; }
    const GridOptions& Options() const { return m_definition.options; }
    void SetDefinition(ViewDefinition definition);
    /// `view.Change([](ViewDefinition& it) { it.Column("NOME").readOnly = true; });`
    void Change(const std::function<void(ViewDefinition&)>& change);
    void AddColumn(const GridColumn& column);
    void SetColumnVisible(const QString& field, bool visible);
    void SetColumnWidth(const QString& field, int width);
    void SetSorting(std::vector<SortKey> keys);
    void SetGrouping(std::vector<SortKey> keys);
    /// The caption that the column's header shows.
    QString CaptionOf(const GridColumn& column) const;

    // Rows

    /// Follows the dataset's changes, and keeps its current record and the focused row the same. Null detaches.
    void SetDataset(Dataset* dataset);
    /// Null unless the rows come from a dataset.
    Dataset* BoundDataset() const;
    void SetSource(std::shared_ptr<RowSource> source);
    /// Never null. A detail view whose rows come with each master has an empty one.
    const std::shared_ptr<RowSource>& Source() const { return m_source; }
    /// Reads the rows again, after a change that the view cannot know of.
    void Reload();

    // Filters, which hold together and leave the source as it is

    /// As if typed into the filter row.
    void SetColumnFilter(const QString& field, const QString& text);
    /// See `find_query.h`.
    void SetFindText(const QString& text);
    const QString& FindText() const { return m_findText; }
    /// The program's own filter, which the user neither sees nor removes. An empty function removes it.
    void SetRowFilter(RowHook<bool> filter);
    /// The filter row as an expression for `Dataset::SetFilter`, to be applied without case. Conditions on what only
    /// the grid works out (derived fields, display texts) are left out.
    QString FilterExpression() const;
    /// The filter row in words; empty when it filters nothing.
    QString FilterDescription() const;

    // Hooks. They run while painting: they must be quick, and must not move or change the source.

    /// Replaces the text of a column's cells, also for sorting, grouping and filtering.
    void SetDisplayText(const QString& field, RowHook<QString> text);
    void SetCellIcon(const QString& field, RowHook<QIcon> icon);
    /// An invalid colour is the usual one.
    void SetRowTextColor(RowHook<QColor> color);

    // Details

    /// Gives each master row its view and rows.
    void SetDetails(RowHook<GridDetail> details);
    /// Shows under each row those of `detail`'s source with the same values in the key fields, separated by ";".
    void LinkDetail(GridView& detail, const QString& masterFields, const QString& detailFields);
    /// As `LinkDetail`, under each row the view that `choose` names for it, among several; null opens nothing.
    void LinkDetails(RowHook<GridView*> choose, const QString& masterFields, const QString& detailFields);

    // For the engine

    struct Hooks
    {
        RowHook<bool> filter;
        RowHook<QColor> textColor;
        RowHook<GridDetail> details;
        /// By upper-case field.
        QHash<QString, RowHook<QString>> texts;
        QHash<QString, RowHook<QIcon>> icons;
    };

    const Hooks& RowHooks() const { return m_hooks; }
    /// Grows with every `Changed`.
    qint64 Revision() const { return m_revision; }

signals:
    /// By the user or by code, a restored layout included.
    void SortingChanged();
    void FilterChanged();
    /// A double click on a row; `field` is empty beside the cells.
    void RowDoubleClicked(const GridRow& row, const QString& field);
    /// After the user's change was posted.
    void CellEdited(const QString& field);

    /// The rows or their arrangement.
    void Changed();
    /// Only the way that they look.
    void LookChanged();
    void SourceReplaced();
    void FindTextChanged();
    void CurrentChanged();

private:
    ViewDefinition m_definition;
    std::shared_ptr<RowSource> m_source;
    QPointer<QObject> m_dataset;
    QString m_findText;
    Hooks m_hooks;
    qint64 m_revision = 0;
};
