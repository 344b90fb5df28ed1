#include "components/grids/print/report_page.h"

#include "components/forms/theme.h"
#include "platform/error.h"

#include <QApplication>
#include <QPrinter>

namespace {

constexpr qreal UnitsPerInch = 720;
constexpr qreal LineHeight = 115;
constexpr qreal Gap = 100;
constexpr int TitleSize = 120;
constexpr QSizeF LargestLogo{1100, 3 * LineHeight};
constexpr QColor Ink{0x1E, 0x27, 0x35};

qreal HeightOf(const PageTexts& texts)
{
    int lines = 0;
    for (const QStringList& part : {texts.left, texts.center, texts.right})
        for (int line = lines; line < part.size(); ++line)
            if (!part[line].isEmpty())
                lines = line + 1;
    return lines * LineHeight;
}

/// With the rule and the space that part it from the body.
qreal RoomFor(qreal height)
{
    return height > 0 ? height + 1.5 * Gap : 0;
}

} // namespace

QFont ReportFont(bool bold, int size)
{
    QFont font = QApplication::font();
    font.setPixelSize(size);
    font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The font's own forms of "-" and ":" between digits have no character behind them in a PDF: a CPF or an hour
    // copied from it, or read by a program, would lose them.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

ReportPage::ReportPage(const GridReport& report, QPrinter& printer)
    : m_printer(printer),
      m_header(report.header),
      m_footer(report.footer),
      m_logo(m_header.left.removeAll(LogoMark) > 0 ? report.logo : QImage()),
      m_size(printer.pageLayout().paintRect(QPageLayout::Inch).size() * UnitsPerInch),
      m_headerHeight(std::max(HeightOf(m_header), m_logo.isNull() ? 0 : LargestLogo.height())),
      m_footerHeight(HeightOf(m_footer))
{
    if (!m_painter.begin(&printer))
        throw Error("A impressora ainda não foi instalada ou não está pronta");
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
}

QSizeF ReportPage::BodySize() const
{
    return m_size - QSizeF(0, RoomFor(m_headerHeight) + RoomFor(m_footerHeight));
}

QPainter& ReportPage::Next()
{
    if (m_number++ > 0 && !m_printer.newPage())
        throw Error("Não foi possível concluir a impressão.");
    const qreal scale = m_printer.resolution() / UnitsPerInch;
    m_painter.setTransform(QTransform::fromScale(scale, scale));
    if (m_headerHeight > 0)
        PaintHeader();
    if (m_footerHeight > 0)
        PaintFooter();
    m_painter.translate(0, RoomFor(m_headerHeight));
    m_painter.setPen(Ink);
    return m_painter;
}

void ReportPage::PaintHeader()
{
    QRectF area(0, 0, m_size.width(), m_headerHeight);
    if (!m_logo.isNull()) {
        const QSizeF size = QSizeF(m_logo.size()).scaled(LargestLogo, Qt::KeepAspectRatio);
        m_painter.drawImage(QRectF({}, size), m_logo);
        area.setLeft(size.width() + Gap);
    }
    m_painter.setPen(Ink);
    PaintTexts(m_header, area, ReportFont(true, TitleSize));
    PaintRule(m_headerHeight + 0.6 * Gap, Theme::Accent, 10);
}

void ReportPage::PaintFooter()
{
    const QRectF area(0, m_size.height() - m_footerHeight, m_size.width(), m_footerHeight);
    m_painter.setPen(Theme::MutedText);
    PaintTexts(m_footer, area, ReportFont());
    PaintRule(area.top() - 0.4 * Gap, Theme::Border, 5);
}

/// Texts on one line never overlap: the left one has the first claim, and a centre that is too long gets smaller.
void ReportPage::PaintTexts(const PageTexts& texts, const QRectF& area, const QFont& centerFont)
{
    const auto paint = [this](QString text, QFont font, const QRectF& room, Qt::Alignment alignment) {
        text.replace(PageNumberMark, QString::number(m_number));
        const qreal width = QFontMetricsF(font).horizontalAdvance(text);
        if (width > room.width())
            font.setPixelSize(std::max(1, int(font.pixelSize() * room.width() / width)));
        m_painter.setFont(font);
        m_painter.drawText(room, int(alignment) | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine, text);
        return text.isEmpty() ? 0 : std::min(width, room.width()) + Gap;
    };
    for (int line = 0; line * LineHeight < area.height(); ++line) {
        QRectF room(area.left(), area.top() + line * LineHeight, area.width(), LineHeight);
        const QString center = texts.center.value(line);
        const qreal keptForCenter = center.isEmpty() ? 0 : area.width() / 2;
        room.setRight(room.right() - paint(texts.right.value(line), ReportFont(), room, Qt::AlignRight));
        room.setLeft(
            room.left()
            + paint(texts.left.value(line), ReportFont(), room.adjusted(0, 0, -keptForCenter, 0), Qt::AlignLeft));

        const qreal width = std::min(QFontMetricsF(centerFont).horizontalAdvance(center), room.width());
        const qreal left = std::max(room.left(), std::min((m_size.width() - width) / 2, room.right() - width));
        paint(center, centerFont, {left, room.top(), room.right() - left, LineHeight}, Qt::AlignLeft);
    }
}

void ReportPage::PaintRule(qreal y, const QColor& color, qreal thickness)
{
    m_painter.fillRect(QRectF(0, y, m_size.width(), thickness), color);
}
