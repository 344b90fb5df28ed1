#pragma once

// A grid on paper. Numbers and dates are never cut and long texts wrap; the headers repeat on every page and the totals
// come once, at the end. Columns that the page cannot hold go onto further pages, unless the report fits them in.

#include "components/grids/grid_line.h"
#include "components/grids/language.h"

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>

class GridChart;
class GridWidget;
class QPrinter;

/// In a line of the page's header or footer, it stands for the page's number.
inline constexpr auto PageNumberMark = "[Página #]";
/// A line of the header's left part that stands for the logo.
inline constexpr auto LogoMark = "[Image=0]";

/// Lines of text. The centre of the header is set as the title.
struct PageTexts
{
    QStringList left;
    QStringList center;
    QStringList right;
};

struct GridReport
{
    /// Of an A4 page; the user may change both in the preview.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// In millimetres, around all that is printed. The header and the footer take the room that their lines need.
    QMarginsF margins{13, 10, 13, 8};
    PageTexts header;
    PageTexts footer;
    QImage logo;
    /// After the last line.
    QString footnote;

    /// The columns grow or shrink to the page's width.
    bool autoWidth = false;
    /// They only shrink.
    bool shrinkToWidth = false;
    /// A new page for each outermost group and, where the rows are masters, for each of those.
    bool groupPerPage = false;
    /// What is printed although it is closed on screen.
    LineScope expand;

    bool bands = true;
    /// The captions of the views.
    bool caption = true;
    bool headers = true;
    bool footers = true;
    bool groupFooters = true;
    bool filterBar = true;
};

struct ReportHeading
{
    QString title;
    QString user;
    QString company;
    QString dealership;
    /// Further lines under the dealership.
    QStringList filters;
    int language = Portuguese;
};

/// The header and the footer that all reports share: company and dealership, title, page and time, user.
void SetStandardPage(GridReport& report, const ReportHeading& heading);

/// The modal preview, from which the user prints.
void PreviewGrid(GridWidget& grid, const GridReport& report);
void PreviewChart(GridChart& chart, const GridReport& report);

/// Gives the printer the report's paper, orientation and margins.
void SetUpPrinter(QPrinter& printer, const GridReport& report);
/// On the page that the printer is set to. Throws when the printer does not start.
void PrintGrid(GridWidget& grid, const GridReport& report, QPrinter& printer);
void PrintChart(GridChart& chart, const GridReport& report, QPrinter& printer);
