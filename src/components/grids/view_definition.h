#pragma once

// What a grid view shows and how, as plain data. A column is known by its field, which it shows at most once; names of
// fields match without case. The order of `columns` is the order on screen, within the order of the bands.

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

enum class SummaryKind {
    None,
    Sum,
    Count,
    /// `text` as it stands.
    Text,
    /// `text` followed by the group's value, as in "TOTAL " + "VENDA DIRETA".
    GroupValue
};

struct GridSummary
{
    SummaryKind kind = SummaryKind::None;
    /// Of a sum or a count. Empty: a sum is shown as its column is.
    QString format;
    QString text;

    bool operator==(const GridSummary&) const = default;
};

struct GridColumn
{
    QString field;
    /// Empty: the field's label.
    QString caption;
    /// The caption of one of the view's bands.
    QString band;
    /// In pixels; 0 fits the caption and the contents.
    int width = 0;
    bool visible = true;
    /// A number or date pattern of `platform/formats.h`. Empty: as the field shows itself.
    QString format;
    /// Of the cells and the header. Unset: numbers to the right, check boxes centred, the rest to the left.
    std::optional<Qt::Alignment> alignment;
    /// Over a Boolean or an "S"/"N" field. A Boolean field is a check box in any case.
    bool checkBox = false;
    bool readOnly = false;
    GridSummary footer;
    GridSummary groupFooter;

    bool operator==(const GridColumn&) const = default;
};

/// A heading over neighbouring columns. Hiding it hides them.
struct GridBand
{
    QString caption;
    bool visible = true;

    bool operator==(const GridBand&) const = default;
};

struct SortKey
{
    QString field;
    Qt::SortOrder order = Qt::AscendingOrder;

    void Reverse() { order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder; }
    bool operator==(const SortKey&) const = default;
};

enum class GroupFooters { Hidden, Always, WhenExpanded };

/// The find panel, the filter row, the indicator and the stretching serve the root view only.
struct GridOptions
{
    bool findPanel = false;
    bool filterRow = false;
    /// Lets the user group by columns.
    bool groupByBox = false;
    bool footer = false;
    GroupFooters groupFooters = GroupFooters::Hidden;
    bool indicator = true;
    /// A button in the header's corner that lists the columns to show or hide.
    bool quickColumns = false;
    /// Typing goes to the next row whose focused cell begins with what was typed.
    bool incrementalSearch = true;
    /// Off: whole rows are focused and copied.
    bool cellSelection = true;
    /// Cells are edited in place, unless their column or field is read-only. Each change is posted at once.
    bool editable = false;
    /// The last column takes the width that is left over.
    bool stretchLastColumn = false;

    bool operator==(const GridOptions&) const = default;
};

struct ViewDefinition
{
    /// Stored layouts are keyed by it.
    QString name;
    QString caption;
    std::vector<GridBand> bands;
    std::vector<GridColumn> columns;
    /// Outermost first. A grouped column leaves the header.
    std::vector<SortKey> grouping;
    /// Within the groups. Equal rows keep the order of their source.
    std::vector<SortKey> sorting;
    /// What the filter row holds, by field; see `column_filter.h`.
    QMap<QString, QString> filters;
    GridOptions options;

    /// Null pointer when there is none.
    const GridColumn* FindColumn(const QString& field) const;
    GridColumn* FindColumn(const QString& field);
    /// Throws when there is none.
    GridColumn& Column(const QString& field);
    bool IsGroupedBy(const QString& field) const;
    /// Whether the column would show if it were visible: it is neither grouped nor in a hidden band.
    bool HasRoomFor(const GridColumn& column) const;
    /// The columns on screen, from left to right.
    std::vector<const GridColumn*> ShownColumns() const;
    /// Puts a column beside another, and into that one's band.
    void MoveColumn(const QString& field, const QString& neighbour, bool after);
    /// As the innermost group. The last column shown stays, since rows need one.
    void GroupBy(const QString& field);
    /// Shows the column again, and its band.
    void Ungroup(const QString& field);

    bool operator==(const ViewDefinition&) const = default;
};

bool SameField(const QString& left, const QString& right);
/// Null pointer when the field is not among the keys.
const SortKey* FindKey(const std::vector<SortKey>& keys, const QString& field);
