// A master-detail grid with 200,000 rows under 1,000 masters, beside Qt's own sorting of the same rows.

#include "bench.h"
#include "components/grids/grid_widget.h"

#include <QRandomGenerator>
#include <QSortFilterProxyModel>

#include <numeric>

namespace {

constexpr int Masters = 1000;
constexpr int RowsPerMaster = 200;

struct Sale
{
    QString client;
    QString kind;
    double amount = 0;
};

Value Read(const Sale& sale, int field)
{
    return field == 0 ? Value(sale.client) : field == 1 ? Value(sale.kind) : Value(sale.amount);
}

std::vector<Sale> NewSales()
{
    QRandomGenerator random(1);
    std::vector<Sale> sales(Masters * RowsPerMaster);
    for (Sale& sale : sales)
        sale = {QString("Cliente %1").arg(random.bounded(50000)), QString("Tipo %1").arg(random.bounded(8)),
                random.bounded(1000000) / 100.0};
    return sales;
}

std::shared_ptr<RowSource> SourceOf(std::span<const Sale> sales)
{
    static const QList<SourceField> fields{{"CLIENTE"}, {"TIPO"}, {"VALOR", ValueType::Float, ",0.00"}};
    std::vector<const Sale*> items(sales.size());
    std::iota(items.begin(), items.end(), sales.data());
    return std::make_shared<ListSource<Sale>>(fields, std::move(items), Read);
}

class SalesModel : public QAbstractTableModel
{
public:
    explicit SalesModel(const std::vector<Sale>& sales) : m_sales(sales) {}

    int rowCount(const QModelIndex&) const override { return int(m_sales.size()); }
    int columnCount(const QModelIndex&) const override { return 3; }
    QVariant data(const QModelIndex& index, int) const override
    {
        return Read(m_sales[index.row()], index.column()).AsVariant();
    }

private:
    const std::vector<Sale>& m_sales;
};

/// Answers the detail view.
GridView& Fill(GridWidget& grid, std::span<const Sale> sales)
{
    const ViewDefinition definition{
        .columns = {{"CLIENTE"}, {"TIPO"}, {.field = "VALOR", .footer = {SummaryKind::Sum}}},
        .options = {.footer = true}};
    GridView& masters = grid.AddView(definition);
    GridView& details = grid.AddView(definition);
    masters.SetSource(SourceOf(sales.first(sales.size() / RowsPerMaster)));
    masters.SetDetails([&details, sales](const GridRow& master) {
        return GridDetail{&details, SourceOf(sales.subspan(size_t(master.index) * RowsPerMaster, RowsPerMaster))};
    });
    grid.resize(1200, 700);
    grid.show();
    return details;
}

/// Up to the page that shows the change.
double SecondsToShow(GridWidget& grid, const std::function<void()>& change)
{
    return Seconds([&] {
        change();
        grid.Synchronize();
        grid.grab();
    });
}

double PageMilliseconds(GridWidget& grid)
{
    constexpr int Pages = 100;
    grid.FocusLine(grid.LineCount() - 2);
    const double seconds = Seconds([&] {
        for (int page = 0; page < Pages; ++page)
            grid.grab();
    });
    return 1000 * seconds / Pages;
}

void MeasureGrid(const BenchOptions&)
{
    const std::vector<Sale> sales = NewSales();
    SalesModel model(sales);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.rowCount();
    Report("grid_yardstick_proxy_sort_s", Seconds([&] { proxy.sort(0); }));

    GridWidget grid;
    GridView& details = Fill(grid, sales);
    Report("grid_expand_all_s", SecondsToShow(grid, [&] { grid.ExpandDetails(true); }));
    Report("grid_page_200000_rows_ms", PageMilliseconds(grid));
    Report("grid_sort_s", SecondsToShow(grid, [&] { details.SetSorting({{"CLIENTE"}}); }));
    Report("grid_group_s", SecondsToShow(grid, [&] { details.SetGrouping({{"TIPO"}}); }));

    GridWidget small;
    Fill(small, std::span(sales).first(RowsPerMaster));
    small.ExpandDetails(true);
    Report("grid_yardstick_page_200_rows_ms", PageMilliseconds(small));
}

const Benchmark grid("grid", MeasureGrid);

} // namespace
