#include "components/grids/line_look.h"

#include "components/forms/theme.h"

namespace {

constexpr QColor RootHeader{0xD9, 0xE0, 0xEA};
constexpr QColor Totals{0xF5, 0xF7, 0xFA};

QColor Chosen(const QColor& color, const QColor& otherwise)
{
    return color.isValid() ? color : otherwise;
}

} // namespace

LineLook LookOf(const GridLine& line, const GridColors& colors)
{
    const QColor header = line.table->Level() == 0 ? RootHeader : Theme::Header;
    switch (line.kind) {
    case LineKind::Bands:
    case LineKind::Header: return {.fill = Chosen(colors.header, header), .bold = true};
    case LineKind::Group: return {.fill = Chosen(colors.group, Theme::AccentTint), .bold = true};
    case LineKind::GroupFooter: return {.fill = Chosen(colors.footer, Totals), .bold = true};
    case LineKind::Footer:
        return {.fill = Chosen(colors.footer, line.table->Level() == 0 ? header : Totals), .bold = true};
    case LineKind::Row: break;
    }
    return {.fill = line.odd ? Chosen(colors.zebra, colors.row) : colors.row, .ink = TextColorOf(line)};
}
