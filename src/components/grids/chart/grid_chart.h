#pragma once

// A chart of a dataset: a category for each record, and a series for each of some numeric fields. It follows the
// dataset's changes. `TcxDBGridQEL` shows it as a second level, and stores its diagram and series as a layout.

#include <QPointer>
#include <QWidget>

#include <memory>

class ChartCanvas;
class Dataset;
class GridWidget;
class QComboBox;
class QMenu;

enum class Diagram { Column, Bar, Line, Area, Pie };

struct ChartSeries
{
    /// "_VLR", "_QTD" or "_PER" in it tells amounts, quantities and percentages apart.
    QString name;
    QString field;
    QString caption;
    bool visible = true;
};

struct ChartDefinition
{
    /// Stored layouts are keyed by it.
    QString name;
    QString caption = "Gráfico";
    QString categoryField;
    std::vector<ChartSeries> series;
    Diagram diagram = Diagram::Column;
};

class GridChart : public QWidget
{
public:
    /// Hidden until a grid shows it.
    GridChart(ChartDefinition definition, Dataset& dataset, QWidget* parent = nullptr);

    const ChartDefinition& Definition() const { return m_definition; }
    void SetDiagram(Diagram diagram);
    /// Exactly those whose name contains that; all for an empty text.
    void ShowSeriesNamed(const QString& part);
    /// As in `LayoutSettings`; any other choice changes nothing.
    void SetValueCaption(int choice);
    void ShowLegend(bool show);
    /// The diagram selector and the list of series.
    void ShowToolBox(bool show);

    /// One line of JSON. What is not such a line restores nothing.
    QByteArray StoreLayout() const;
    void RestoreLayout(const QByteArray& stored);

    void Render(QPainter& painter, const QRectF& area);
    /// The categories and the visible series, for the exports.
    std::unique_ptr<GridWidget> AsTable() const;

private:
    QWidget* BuildToolBox();
    void ListSeries(QMenu& menu);
    void Redraw();

    ChartDefinition m_definition;
    QPointer<Dataset> m_dataset;
    int m_valueCaption = 0;
    bool m_legend = true;
    QComboBox* m_diagrams;
    QWidget* m_toolBox;
    ChartCanvas* m_canvas;
};
