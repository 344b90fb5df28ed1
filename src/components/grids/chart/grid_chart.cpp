#include "components/grids/chart/grid_chart.h"

#include "components/grids/chart/chart_canvas.h"
#include "components/grids/grid_widget.h"
#include "platform/data/dataset.h"
#include "platform/prompts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int LayoutVersion = 1;

/// In the order of `Diagram`.
const QStringList DiagramNames = {"column", "bar", "line", "area", "pie"};
const QStringList DiagramCaptions = {"Gráfico de Colunas", "Gráfico de Barras", "Gráfico de Linhas", "Gráfico de Área",
                                     "Gráfico de Pizza"};

ChartData ReadData(const ChartDefinition& definition, const Dataset& dataset)
{
    ChartData data;
    const Field& category = dataset[definition.categoryField];
    for (const Row row : dataset.Rows())
        data.categories.append(category.Format(row[category.Index()]));
    for (const ChartSeries& series : definition.series) {
        if (!series.visible)
            continue;
        const Field& field = dataset[series.field];
        ChartData::Series& read = data.series.emplace_back(ChartData::Series{.caption = series.caption});
        for (const Row row : dataset.Rows()) {
            read.values.append(row[field.Index()].AsFloat());
            read.texts.append(field.Format(row[field.Index()]));
        }
    }
    return data;
}

} // namespace

GridChart::GridChart(ChartDefinition definition, Dataset& dataset, QWidget* parent)
    : QWidget(parent),
      m_definition(std::move(definition)),
      m_dataset(&dataset),
      m_diagrams(new QComboBox),
      m_toolBox(BuildToolBox()),
      m_canvas(new ChartCanvas)
{
    setObjectName(m_definition.name);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(m_toolBox);
    layout->addWidget(m_canvas, 1);
    m_toolBox->hide();
    hide();

    // A loop over the records redraws once.
    auto* later = new QTimer(this);
    later->setSingleShot(true);
    connect(later, &QTimer::timeout, this, &GridChart::Redraw);
    const auto changed = [later] { later->start(); };
    connect(&dataset, &Dataset::Reset, later, changed);
    for (const auto signal : {&Dataset::RowInserted, &Dataset::RowRemoved, &Dataset::RowChanged})
        connect(&dataset, signal, later, changed);
    changed();
}

void GridChart::SetDiagram(Diagram diagram)
{
    m_definition.diagram = diagram;
    m_diagrams->setCurrentIndex(int(diagram));
    Redraw();
}

void GridChart::ShowSeriesNamed(const QString& part)
{
    for (ChartSeries& series : m_definition.series)
        series.visible = series.name.contains(part);
    Redraw();
}

void GridChart::SetValueCaption(int choice)
{
    if (choice < 0 || choice > int(ValueCaption::Outside))
        return;
    m_valueCaption = choice;
    Redraw();
}

void GridChart::ShowLegend(bool show)
{
    m_legend = show;
    Redraw();
}

void GridChart::ShowToolBox(bool show)
{
    m_toolBox->setVisible(show);
}

QByteArray GridChart::StoreLayout() const
{
    QJsonArray shown;
    for (const ChartSeries& series : m_definition.series)
        if (series.visible)
            shown.append(series.name);
    const QJsonObject layout{
        {"chartLayout", LayoutVersion}, {"diagram", DiagramNames[int(m_definition.diagram)]}, {"series", shown}};
    return QJsonDocument(layout).toJson(QJsonDocument::Compact) + '\n';
}

void GridChart::RestoreLayout(const QByteArray& stored)
{
    const QJsonObject layout = QJsonDocument::fromJson(stored.split('\n').first()).object();
    const qsizetype diagram = DiagramNames.indexOf(layout["diagram"].toString());
    if (layout["chartLayout"].toInt() != LayoutVersion || diagram < 0)
        return;
    for (ChartSeries& series : m_definition.series)
        series.visible = layout["series"].toArray().contains(series.name);
    SetDiagram(Diagram(diagram));
}

void GridChart::Render(QPainter& painter, const QRectF& area)
{
    m_canvas->render(&painter, area);
}

std::unique_ptr<GridWidget> GridChart::AsTable() const
{
    ViewDefinition view{.columns = {{.field = m_definition.categoryField}}};
    for (const ChartSeries& series : m_definition.series)
        if (series.visible)
            view.columns.push_back({.field = series.field, .caption = series.caption});
    auto table = std::make_unique<GridWidget>();
    table->AddView(view).SetDataset(m_dataset);
    return table;
}

QWidget* GridChart::BuildToolBox()
{
    m_diagrams->setObjectName("cbxDiagrama");
    m_diagrams->addItems(DiagramCaptions);
    m_diagrams->setCurrentIndex(int(m_definition.diagram));
    connect(m_diagrams, &QComboBox::activated, this, [this](int diagram) { SetDiagram(Diagram(diagram)); });

    auto* customize = new QPushButton("Personalizar Gráfico");
    auto* menu = new QMenu(customize);
    customize->setAutoDefault(false);
    customize->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { ListSeries(*menu); });

    auto* toolBox = new QWidget;
    auto* layout = new QHBoxLayout(toolBox);
    layout->addStretch();
    layout->addWidget(customize);
    layout->addWidget(m_diagrams);
    return toolBox;
}

void GridChart::ListSeries(QMenu& menu)
{
    menu.clear();
    menu.addSection("Séries");
    for (ChartSeries& series : m_definition.series) {
        QAction* item = menu.addAction(series.caption, [this, &series](bool checked) {
            series.visible = checked;
            Redraw();
        });
        item->setCheckable(true);
        item->setChecked(series.visible);
    }
}

void GridChart::Redraw()
{
    Guarded([this] {
        const ChartData data = m_dataset && m_dataset->Active() ? ReadData(m_definition, *m_dataset) : ChartData();
        m_canvas->Draw(data, m_definition.diagram, ValueCaption(m_valueCaption));
        m_canvas->chart()->legend()->setVisible(m_legend);
    });
}
