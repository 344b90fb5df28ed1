#include "components/grids/chart/chart_canvas.h"

#include "components/forms/theme.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QPieSeries>
#include <QValueAxis>

namespace {

/// The share of a category's room that its bars fill together.
constexpr qreal BarsWidth = 0.7;

constexpr QRgb SeriesColors[] = {0x5B8DE0, 0xF0A34B, 0x58B583, 0xE07070, 0x9D83D6, 0x4FB8C9, 0xC9B54A, 0x94A0B2};

/// In the order of `ValueCaption`.
constexpr QPieSlice::LabelPosition PiePositions[] = {QPieSlice::LabelOutside, QPieSlice::LabelInsideHorizontal,
                                                     QPieSlice::LabelOutside, QPieSlice::LabelInsideTangential,
                                                     QPieSlice::LabelOutside};
/// On which side of its point a line's value is written, in the order of `ValueCaption`.
constexpr QPointF LineSides[] = {{}, {0, 0}, {0, 1}, {0, -1}, {-1, 0}};

QColor ColorOf(qsizetype index)
{
    return SeriesColors[index % std::size(SeriesColors)];
}

/// From zero, with room for a caption beyond the longest bar.
std::pair<double, double> RangeOf(const ChartData& data)
{
    double lowest = 0;
    double highest = 0;
    for (const ChartData::Series& series : data.series)
        for (const double value : series.values) {
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
    return {lowest * 1.1, lowest == highest ? 1 : highest * 1.1};
}

} // namespace

ChartCanvas::ChartCanvas()
{
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setViewportUpdateMode(FullViewportUpdate);
    setBackgroundBrush(Qt::white);
    chart()->setBackgroundVisible(false);
    chart()->setLocalizeNumbers(true);
    chart()->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void ChartCanvas::Draw(ChartData data, Diagram diagram, ValueCaption captions)
{
    m_data = std::move(data);
    m_diagram = diagram;
    m_captions = captions;
    chart()->removeAllSeries();
    for (QAbstractAxis* axis : chart()->axes()) {
        chart()->removeAxis(axis);
        delete axis;
    }

    if (diagram == Diagram::Pie)
        return AddPies();
    if (diagram == Diagram::Line || diagram == Diagram::Area)
        AddLines();
    else
        AddBars();
    AddAxes();
}

void ChartCanvas::drawForeground(QPainter* painter, const QRectF&)
{
    if (m_captions == ValueCaption::None || m_diagram == Diagram::Pie)
        return;
    QFont captionFont = font();
    captionFont.setPixelSize(fontInfo().pixelSize() - 1);
    painter->setFont(captionFont);
    painter->setPen(palette().color(QPalette::Text));
    for (int series = 0; series < int(m_data.series.size()); ++series)
        for (int category = 0; category < m_data.categories.size(); ++category)
            PaintCaption(*painter, series, category);
}

void ChartCanvas::AddBars()
{
    QAbstractBarSeries* bars = nullptr;
    if (m_diagram == Diagram::Bar)
        bars = new QHorizontalBarSeries;
    else
        bars = new QBarSeries;
    bars->setBarWidth(BarsWidth);
    for (const ChartData::Series& series : m_data.series) {
        auto* set = new QBarSet(series.caption);
        set->append(series.values);
        set->setColor(ColorOf(bars->count()));
        bars->append(set);
    }
    chart()->addSeries(bars);
}

void ChartCanvas::AddLines()
{
    for (const ChartData::Series& series : m_data.series) {
        const QColor color = ColorOf(chart()->series().size());
        auto* line = new QLineSeries;
        for (const double value : series.values)
            line->append(line->count(), value);
        line->setPen({color, 2});
        line->setPointsVisible();

        QAbstractSeries* drawn = line;
        if (m_diagram == Diagram::Area) {
            auto* area = new QAreaSeries(line);
            line->setParent(area);
            area->setPen(line->pen());
            area->setBrush(QColor(color.red(), color.green(), color.blue(), 110));
            drawn = area;
        }
        drawn->setName(series.caption);
        chart()->addSeries(drawn);
    }
}

/// Side by side, one for each series.
void ChartCanvas::AddPies()
{
    const qreal count = qreal(m_data.series.size());
    for (const ChartData::Series& series : m_data.series) {
        auto* pie = new QPieSeries;
        pie->setHorizontalPosition((qreal(chart()->series().size()) + 0.5) / count);
        pie->setPieSize(std::min(0.7, 1 / count));
        for (int category = 0; category < m_data.categories.size(); ++category) {
            const QString label = m_data.categories[category] + ": " + series.texts[category];
            QPieSlice* slice = pie->append(label.toHtmlEscaped(), std::abs(series.values[category]));
            slice->setColor(ColorOf(category));
            slice->setLabelVisible(m_captions != ValueCaption::None);
            slice->setLabelPosition(PiePositions[int(m_captions)]);
            slice->setLabelArmLengthFactor(m_captions == ValueCaption::Outside ? 0.2 : 0.02);
        }
        chart()->addSeries(pie);
    }
}

void ChartCanvas::AddAxes()
{
    auto* categories = new QBarCategoryAxis;
    // The axis drops a repeated label, so a repeat is told apart by trailing blanks.
    QHash<QString, int> seen;
    for (const QString& category : m_data.categories)
        categories->append(category.toHtmlEscaped() + QString(++seen[category], ' '));
    categories->setGridLineVisible(false);

    auto* values = new QValueAxis;
    values->setGridLineColor(Theme::GridLine);
    const bool lying = m_diagram == Diagram::Bar;
    chart()->addAxis(categories, lying ? Qt::AlignLeft : Qt::AlignBottom);
    chart()->addAxis(values, lying ? Qt::AlignBottom : Qt::AlignLeft);
    for (QAbstractSeries* series : chart()->series()) {
        series->attachAxis(categories);
        series->attachAxis(values);
    }
    const auto [lowest, highest] = RangeOf(m_data);
    values->setRange(lowest, highest);
    values->applyNiceNumbers();
    values->setLabelFormat(highest - lowest < 10 ? "%.2f" : "%.0f");
}

void ChartCanvas::PaintCaption(QPainter& painter, int series, int category) const
{
    const double value = m_data.series[series].values[category];
    QPointF point(category, value);
    QPointF side = LineSides[int(m_captions)];
    if (m_diagram == Diagram::Column || m_diagram == Diagram::Bar) {
        // How far along the bar, and whether before or beyond that point, in the order of `ValueCaption`.
        static constexpr std::pair<qreal, qreal> Places[] = {{}, {0.5, 0}, {0, 1}, {1, -1}, {1, 1}};
        const auto [along, beyond] = Places[int(m_captions)];
        const qreal outwards = value < 0 ? -beyond : beyond;
        point = {category + BarsWidth * ((series + 0.5) / qreal(m_data.series.size()) - 0.5), value * along};
        side = {0, -outwards};
        if (m_diagram == Diagram::Bar) {
            point = {point.y(), point.x()};
            side = {outwards, 0};
        }
    }

    const QString& text = m_data.series[series].texts[category];
    QRectF box({}, QFontMetricsF(painter.font()).size(0, text) + QSizeF(8, 6));
    box.moveCenter(chart()->mapToScene(chart()->mapToPosition(point))
                   + QPointF(side.x() * box.width(), side.y() * box.height()) / 2);
    painter.drawText(box, Qt::AlignCenter, text);
}
