#include "components/grids/print/grid_report.h"

#include "components/forms/modal.h"
#include "components/forms/widgets.h"
#include "components/grids/chart/grid_chart.h"
#include "components/grids/grid_widget.h"
#include "components/grids/print/report_page.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/prompts.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>

namespace {

constexpr Bilingual Company{"Empresa: ", "Empresa:  "};
constexpr Bilingual Dealership{"Revenda: ", "Sucursal: "};
constexpr Bilingual Date{"  Data: ", " Fecha: "};

void Preview(QWidget& owner, const GridReport& report, const std::function<void(QPrinter&)>& print)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer, report);

    QPrintPreviewDialog dialog(&printer, owner.window());
    dialog.setObjectName("frmVisualizarImpressao");
    dialog.resize(owner.screen()->availableSize() * 0.85);
    dialog.findChild<QPrintPreviewWidget*>()->setZoomMode(QPrintPreviewWidget::FitToWidth);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) {
        Guarded([&] {
            const WaitCursor wait;
            print(*target);
        });
    });
    RunModal(dialog);
}

} // namespace

void SetStandardPage(GridReport& report, const ReportHeading& heading)
{
    // The title keeps to the third line, and goes down with a fourth and a fifth filter.
    constexpr int FiltersBesideTitle = 3;
    QStringList left{Company.In(heading.language) + heading.company,
                     Dealership.In(heading.language) + heading.dealership};
    QStringList center{"", "", heading.title};
    left += heading.filters.mid(0, FiltersBesideTitle);
    for (const QString& filter : heading.filters.mid(FiltersBesideTitle)) {
        if (filter.isEmpty())
            continue;
        left.append(filter);
        center.prepend({});
    }
    report.header = {
        left, center, {QString("Página: ") + PageNumberMark, Date.In(heading.language) + FormatDateTime(Clock::Now())}};
    report.footer.right = {heading.user};
}

void PreviewGrid(GridWidget& grid, const GridReport& report)
{
    Preview(grid, report, [&](QPrinter& printer) { PrintGrid(grid, report, printer); });
}

void PreviewChart(GridChart& chart, const GridReport& report)
{
    Preview(chart, report, [&](QPrinter& printer) { PrintChart(chart, report, printer); });
}

void SetUpPrinter(QPrinter& printer, const GridReport& report)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(report.orientation);
    printer.setPageMargins(report.margins, QPageLayout::Millimeter);
    // The print dialog offers the document's name as the name of the PDF file, where the "/" of a date is a folder.
    printer.setDocName(report.header.center.join(' ').simplified().replace('/', '-'));
}

void PrintChart(GridChart& chart, const GridReport& report, QPrinter& printer)
{
    ReportPage page(report, printer);
    QPainter& painter = page.Next();
    const QRectF body({}, page.BodySize());
    painter.setFont(ReportFont());
    QRectF footnote;
    painter.drawText(body, Qt::AlignBottom | Qt::TextWordWrap, report.footnote, &footnote);
    chart.Render(painter, body.adjusted(0, 0, 0, -footnote.height()));
}
