#pragma once

#include "components/grids/chart/grid_chart.h"

#include <QChartView>

struct ChartData
{
    /// A value and its text for each category.
    struct Series
    {
        QString caption;
        QList<double> values;
        QStringList texts;
    };

    QStringList categories;
    std::vector<Series> series;
};

/// Where a chart writes its values, named after what that means for a column.
enum class ValueCaption { None, Center, Base, Top, Outside };

/// Draws values as one of the five diagrams.
class ChartCanvas : public QChartView
{
public:
    ChartCanvas();

    void Draw(ChartData data, Diagram diagram, ValueCaption captions);

protected:
    /// Writes the values. The library would neither format them as their fields do nor place them beside a line.
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void AddBars();
    void AddLines();
    void AddPies();
    void AddAxes();
    void PaintCaption(QPainter& painter, int series, int category) const;

    ChartData m_data;
    Diagram m_diagram = Diagram::Column;
    ValueCaption m_captions = ValueCaption::None;
};
