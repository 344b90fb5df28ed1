#pragma once

// The pages of one print job: each gets the report's header and footer, and leaves the rest as its body. Lengths are
// in tenths of a point, whatever the printer's resolution.

#include "components/grids/print/grid_report.h"

#include <QPainter>

inline constexpr int ReportTextSize = 75;

QFont ReportFont(bool bold = false, int size = ReportTextSize);

class ReportPage
{
public:
    /// Throws when the printer does not start.
    ReportPage(const GridReport& report, QPrinter& printer);

    QSizeF BodySize() const;
    /// Begins a page. The painter's origin is the top left corner of its body.
    QPainter& Next();

private:
    void PaintHeader();
    void PaintFooter();
    void PaintTexts(const PageTexts& texts, const QRectF& area, const QFont& centerFont);
    void PaintRule(qreal y, const QColor& color, qreal thickness);

    QPrinter& m_printer;
    QPainter m_painter;
    PageTexts m_header;
    PageTexts m_footer;
    QImage m_logo;
    QSizeF m_size;
    qreal m_headerHeight;
    qreal m_footerHeight;
    int m_number = 0;
};
