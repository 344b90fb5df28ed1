#include "components/grids/grid_painter.h"

#include "components/forms/icons.h"

#include <QStyleOptionButton>
#include <QWidget>

namespace {

constexpr int AccentBarWidth = 3;
constexpr QColor MatchColor{0xFF, 0xD8, 0x4D, 0xB0};
/// Of the second and the third level; the root takes the palette's.
constexpr std::array<QColor, 2> DetailAccents{QColor{0x0F, 0x8B, 0x80}, QColor{0xC2, 0x7A, 0x0E}};

QColor Mix(const QColor& base, const QColor& other, float share)
{
    const auto mix = [share](float from, float to) { return from + (to - from) * share; };
    return QColor::fromRgbF(mix(base.redF(), other.redF()), mix(base.greenF(), other.greenF()),
                            mix(base.blueF(), other.blueF()));
}

QColor Chosen(const QColor& chosen, const QColor& usual)
{
    return chosen.isValid() ? chosen : usual;
}

bool IsDark(const QColor& color)
{
    return qGray(color.rgb()) < 128;
}

const SortKey* SortOf(const GridLine& line, int column)
{
    return FindKey(line.table->View().Definition().sorting, line.table->Columns()[column].definition->field);
}

} // namespace

GridPainter::GridPainter(QWidget& viewport, GridOutline& outline, GridGeometry& geometry, const GridColors& colors,
                         const GridMarks& marks)
    : m_viewport(viewport),
      m_outline(outline),
      m_geometry(geometry),
      m_colors(colors),
      m_marks(marks),
      m_painter(&viewport),
      m_palette(viewport.palette()),
      m_strongFont(StrongFont(viewport.font())),
      m_base(m_palette.color(QPalette::Base)),
      m_rule(Mix(m_base, m_palette.color(QPalette::Text), 0.10F)),
      m_border(Mix(m_base, m_palette.color(QPalette::Text), 0.22F)),
      m_muted(Mix(m_base, m_palette.color(QPalette::Text), 0.62F))
{}

void GridPainter::Paint()
{
    m_painter.fillRect(m_viewport.rect(), m_base);
    GridTable* root = m_outline.Root();
    if (!root)
        return;
    m_focus = m_outline.Focus();
    m_selection = m_outline.Selection();
    if (m_marks.mouse)
        m_hover = m_geometry.HitAt(*m_marks.mouse);
    if (!root->View().FindText().isEmpty())
        m_found.emplace(root->View().FindText(), root->Columns());

    for (const PlacedLine& place : m_geometry.Page()) {
        PaintLine(place);
        PaintIndicator(place);
    }
    PaintFilterRow();
    if (m_outline.Lines().empty())
        PaintNotice("<Não existem dados para visualizar>");
    m_painter.fillRect(m_marks.dropMark, m_palette.highlight());
}

void GridPainter::PaintNotice(const QString& text)
{
    m_painter.setFont(m_viewport.font());
    m_painter.setPen(m_muted);
    m_painter.drawText(m_geometry.BodyRect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

QRect GridPainter::TextRect(const GridLine& line, int at, QRect cell)
{
    const TableColumn& column = line.table->Columns()[at];
    cell.adjust(CellPadding, 0, -CellPadding - 1, -1);
    if (line.kind == LineKind::Row && column.icon)
        return cell.adjusted(CellIconSize + CellPadding, 0, 0, 0);
    if (line.kind != LineKind::Header || !SortOf(line, at))
        return cell;
    return column.alignment & Qt::AlignRight ? cell.adjusted(MarkWidth, 0, 0, 0) : cell.adjusted(0, 0, -MarkWidth, 0);
}

QColor GridPainter::AccentOf(const GridTable& table) const
{
    return table.Master() ? DetailAccents[(table.Level() - 1) % DetailAccents.size()]
                          : m_palette.color(QPalette::Highlight);
}

bool GridPainter::IsSelected(const PlacedLine& place) const
{
    return place.line.IsFocusable() && place.index >= m_selection.first && place.index <= m_selection.second;
}

QColor GridPainter::BackgroundOf(const PlacedLine& place) const
{
    const GridLine& line = place.line;
    const auto tinted = [&](float share) { return Mix(Mix(m_base, m_muted, 0.04F), AccentOf(*line.table), share); };
    const float headerTint = line.table->Master() ? 0.13F : 0.06F;
    QColor color;
    switch (line.kind) {
    case LineKind::Bands: return Chosen(m_colors.header, tinted(headerTint + 0.06F));
    case LineKind::Header: return Chosen(m_colors.header, tinted(headerTint));
    case LineKind::GroupFooter: return Chosen(m_colors.footer, tinted(0.02F));
    case LineKind::Footer: return Chosen(m_colors.footer, tinted(0.06F));
    case LineKind::Group: color = Chosen(m_colors.group, tinted(0.04F)); break;
    case LineKind::Row: color = Chosen(line.odd ? m_colors.zebra : QColor(), Chosen(m_colors.row, m_base)); break;
    }
    const QColor highlight = m_palette.color(QPalette::Highlight);
    if (IsSelected(place))
        return Mix(color, highlight, m_marks.hasFocus ? 0.24F : 0.16F);
    return m_hover.place.index == place.index ? Mix(color, highlight, 0.06F) : color;
}

void GridPainter::PaintLine(const PlacedLine& place)
{
    const GridLine& line = place.line;
    GridTable& table = *line.table;
    const std::vector<int> edges = m_geometry.Edges(table);
    const int height = m_geometry.LineHeight();
    const bool inGroups = line.kind == LineKind::Group || line.kind == LineKind::GroupFooter;
    const int left =
        inGroups || line.kind == LineKind::Row ? m_geometry.ExpanderRect(place).left() : m_geometry.LeftOf(table);
    const int right = table.Master() ? edges.back() : std::max(edges.back(), m_viewport.width());
    const QRect band(left, place.top, right - left, height);

    const QColor background = BackgroundOf(place);
    m_ink = IsDark(background) == IsDark(m_base) ? m_palette.color(QPalette::Text) : m_base;
    m_ink = Chosen(TextColorOf(line), m_ink);
    m_painter.setFont(line.kind == LineKind::Row ? m_viewport.font() : m_strongFont);
    m_painter.fillRect(0, place.top, m_viewport.width(), height, table.Master() ? Mix(m_base, m_muted, 0.04F) : m_base);
    m_painter.fillRect(band, background);
    const QColor rule = line.kind == LineKind::Row ? m_rule : m_border;
    PaintRules(band, rule, table.Master() ? Qt::BottomEdge | Qt::RightEdge : Qt::BottomEdge);
    if (line.kind == LineKind::Footer && !table.Master())
        PaintRules(band, m_border, Qt::TopEdge);
    PaintMargins(place);

    if (line.kind == LineKind::Bands)
        return PaintBands(place, edges);
    if (line.kind == LineKind::Group)
        return PaintGroup(place, right);
    for (int column = 0; column + 1 < int(edges.size()); ++column) {
        const QRect rect(edges[column], place.top, edges[column + 1] - edges[column], height);
        if (!rect.intersects(m_viewport.rect()))
            continue;
        if (line.kind == LineKind::Header) {
            PaintHeaderCell(place, column, rect);
        } else if (line.kind == LineKind::Row) {
            PaintRowCell(place, column, rect);
        } else {
            const GridCell total = CellAt(line, column);
            PaintText(TextRect(line, column, rect), total.text, total.alignment);
        }
    }
}

void GridPainter::PaintMargins(const PlacedLine& place)
{
    for (const GridTable* table = place.line.table; table->Master(); table = table->Master())
        m_painter.fillRect(m_geometry.LeftOf(*table) - AccentBarWidth, place.top, AccentBarWidth,
                           m_geometry.LineHeight(), Mix(m_base, AccentOf(*table), 0.7F));
    if (!place.line.IsExpandable())
        return;
    const bool hovered = m_hover.part == GridHit::Expander && m_hover.place.index == place.index;
    PaintChevron(QRectF(m_geometry.ExpanderRect(place)).center(), place.line.open ? 90 : 0,
                 hovered ? m_palette.color(QPalette::Highlight) : m_ink);
}

void GridPainter::PaintBands(const PlacedLine& place, const std::vector<int>& edges)
{
    const QRect inSight = m_viewport.rect().adjusted(m_geometry.IndicatorWidth(), 0, 0, 0);
    for (const GridCell& band : CellsOf(place.line)) {
        const int left = edges[band.column];
        const QRect rect(left, place.top, edges[band.column + band.span] - left, m_geometry.LineHeight());
        PaintRules(rect, m_border, Qt::RightEdge);
        const QRect whole = rect.adjusted(CellPadding, 0, -CellPadding, -1);
        const QRect seen = (rect & inSight).adjusted(CellPadding, 0, -CellPadding, -1);
        const int needed = m_painter.fontMetrics().horizontalAdvance(band.text);
        if (needed <= seen.width() || needed > whole.width()) {
            PaintText(seen, band.text, band.alignment);
            continue;
        }
        // Partly out of sight, a caption that its band holds is never shortened: it slides as far into sight as the
        // band lets it, and the edge of the grid cuts it as it cuts the columns below.
        const int from = seen.left() > whole.left() ? std::min(seen.left(), whole.right() - needed)
                                                    : std::max(whole.left(), seen.right() - needed);
        m_painter.save();
        m_painter.setClipRect(rect & inSight);
        m_painter.setPen(m_ink);
        m_painter.drawText(QRect(from, whole.top(), needed + 1, whole.height()),
                           int(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextSingleLine, band.text);
        m_painter.restore();
    }
}

void GridPainter::PaintGroup(const PlacedLine& place, int right)
{
    const RowGroup& group = place.line.Group();
    const int left = std::max(m_geometry.ExpanderRect(place).right() + 1, m_geometry.IndicatorWidth());
    QRect rect(left + CellPadding, place.top, right - left - 2 * CellPadding, m_geometry.LineHeight() - 1);
    const auto write = [&](const QString& text, const QFont& font) {
        m_painter.setFont(font);
        PaintText(rect, text, Qt::AlignLeft);
        rect.setLeft(rect.left() + m_painter.fontMetrics().horizontalAdvance(text));
    };
    write(group.caption + ": ", m_viewport.font());
    write(group.text, m_strongFont);
    m_ink = Mix(m_ink, BackgroundOf(place), 0.35F);
    write(QString("  (%1)").arg(FormatValue(group.end - group.begin, "#,##0")), m_viewport.font());
}

void GridPainter::PaintHeaderCell(const PlacedLine& place, int at, const QRect& rect)
{
    const TableColumn& column = place.line.table->Columns()[at];
    const QColor accent = AccentOf(*place.line.table);
    if (m_hover.part == GridHit::Cell && m_hover.place.top == place.top && m_hover.column == at)
        m_painter.fillRect(rect.adjusted(0, 0, 0, -1), Mix(BackgroundOf(place), accent, 0.10F));
    PaintRules(rect, m_border, Qt::RightEdge);
    PaintText(TextRect(place.line, at, rect), column.caption, column.alignment);

    if (const SortKey* key = SortOf(place.line, at)) {
        const int inset = CellPadding + MarkWidth / 2 - 2;
        const int x = column.alignment & Qt::AlignRight ? rect.left() + inset : rect.right() - inset;
        PaintChevron(QPointF(x, QRectF(rect).center().y()), key->order == Qt::AscendingOrder ? -90 : 90, accent);
    }
}

void GridPainter::PaintRowCell(const PlacedLine& place, int at, const QRect& rect)
{
    const GridLine& line = place.line;
    const TableColumn& column = line.table->Columns()[at];
    const GridCell cell = CellAt(line, at);
    const int focusColumn = std::min(m_marks.focusColumn, int(line.table->Columns().size()) - 1);
    const bool focused = place.index == m_focus && at == focusColumn;
    PaintRules(rect, m_rule, Qt::RightEdge);

    if (column.icon)
        column.icon(line.table->RowAt(line.index))
            .paint(&m_painter, rect.left() + CellPadding, rect.top(), CellIconSize, rect.height() - 1);
    if (column.checkBox) {
        PaintCheckBox(rect, cell.value.AsBoolean(), column.editable);
    } else {
        QStringList marked = m_found && !line.table->Master() ? m_found->Needles(at) : QStringList();
        if (focused && !m_marks.searched.isEmpty())
            marked = {m_marks.searched};
        PaintText(TextRect(line, at, rect), cell.text, cell.alignment, marked);
    }
    if (focused && m_marks.hasFocus && line.table->View().Options().cellSelection)
        PaintRules(rect, m_palette.color(QPalette::Highlight),
                   Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);
}

void GridPainter::PaintIndicator(const PlacedLine& place)
{
    const QRect rect(0, place.top, m_geometry.IndicatorWidth(), m_geometry.LineHeight());
    if (rect.isEmpty())
        return;
    const bool frame = place.index < 0 && !place.line.table->Master();
    m_painter.fillRect(rect, frame ? BackgroundOf(place) : Mix(m_base, m_muted, 0.07F));
    PaintRules(rect, m_border, frame ? Qt::RightEdge | Qt::BottomEdge : Qt::RightEdge);
    if (frame && place.line.kind == LineKind::Footer)
        PaintRules(rect, m_border, Qt::TopEdge);

    const QRect inside = rect.adjusted(2, 0, -3, -1);
    if (frame && place.line.kind == LineKind::Header && place.line.table->View().Options().quickColumns)
        Icon("layout").paint(&m_painter, inside);
    if (place.index < 0 || place.index != m_focus)
        return;
    if (place.line.table->Source().IsEditing())
        return Icon("edit").paint(&m_painter, inside);
    const QPointF centre = QRectF(inside).center();
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(m_palette.highlight());
    m_painter.drawPolygon(QPolygonF({{-2, -4}, {3, 0}, {-2, 4}}).translated(centre));
    m_painter.restore();
}

void GridPainter::PaintFilterRow()
{
    const QRect row = m_geometry.FilterRowRect();
    if (row.isEmpty())
        return;
    for (const int edge : m_geometry.Edges(*m_outline.Root()))
        PaintRules(QRect(edge - 1, row.top(), 1, row.height()), m_rule, Qt::RightEdge);
    if (const QRect corner(0, row.top(), m_geometry.IndicatorWidth(), row.height()); !corner.isEmpty()) {
        m_painter.fillRect(corner, Mix(m_base, m_muted, 0.07F));
        PaintRules(corner, m_border, Qt::RightEdge);
        Icon("filter").paint(&m_painter, corner.adjusted(3, 0, -4, -1));
    }
    PaintRules(row, m_border, Qt::BottomEdge);
}

void GridPainter::PaintText(const QRect& rect, const QString& text, Qt::Alignment alignment, const QStringList& marked)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    const QFontMetrics metrics = m_painter.fontMetrics();
    const QString shown = metrics.elidedText(QString(text).replace('\n', ' '), Qt::ElideRight, rect.width());
    for (const QString& needle : marked) {
        const qsizetype start = Folded(shown).indexOf(needle);
        if (start < 0)
            continue;
        const QSize size(metrics.horizontalAdvance(shown), metrics.height());
        const QRect box = QStyle::alignedRect(Qt::LeftToRight, alignment | Qt::AlignVCenter, size, rect);
        m_painter.fillRect(box.left() + metrics.horizontalAdvance(shown.left(start)), box.top(),
                           metrics.horizontalAdvance(shown.mid(start, needle.size())), box.height(), MatchColor);
    }
    m_painter.setPen(m_ink);
    m_painter.drawText(rect, int(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

void GridPainter::PaintCheckBox(const QRect& rect, bool checked, bool editable)
{
    const QStyle& style = *m_viewport.style();
    const QSize size(style.pixelMetric(QStyle::PM_IndicatorWidth), style.pixelMetric(QStyle::PM_IndicatorHeight));
    QStyleOptionButton option;
    option.palette = m_palette;
    option.rect = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, rect.adjusted(0, 0, -1, -1));
    option.state = checked ? QStyle::State_On : QStyle::State_Off;
    option.state.setFlag(QStyle::State_Enabled, editable && m_viewport.isEnabled());
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &m_painter, &m_viewport);
}

void GridPainter::PaintChevron(QPointF centre, int degrees, const QColor& color)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.translate(centre);
    m_painter.rotate(degrees);
    m_painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    m_painter.drawPolyline(QPolygonF({{-2, -3.5}, {1.5, 0}, {-2, 3.5}}));
    m_painter.restore();
}

void GridPainter::PaintRules(const QRect& rect, const QColor& color, Qt::Edges sides)
{
    // Whole device pixels, or at a scale of 150% every second rule would be twice as thick.
    const qreal ratio = m_viewport.devicePixelRatioF();
    const qreal thickness = std::max<qreal>(1, std::floor(ratio)) / ratio;
    const QRectF area(rect);
    if (sides & Qt::LeftEdge)
        m_painter.fillRect(QRectF(area.left(), area.top(), thickness, area.height()), color);
    if (sides & Qt::RightEdge)
        m_painter.fillRect(QRectF(area.right() - thickness, area.top(), thickness, area.height()), color);
    if (sides & Qt::TopEdge)
        m_painter.fillRect(QRectF(area.left(), area.top(), area.width(), thickness), color);
    if (sides & Qt::BottomEdge)
        m_painter.fillRect(QRectF(area.left(), area.bottom() - thickness, area.width(), thickness), color);
}
