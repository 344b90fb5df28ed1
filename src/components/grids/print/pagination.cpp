#include "components/grids/print/pagination.h"

#include "components/grids/line_look.h"

namespace {

qreal HeightOf(const std::vector<ReportBlock>& blocks)
{
    qreal height = 0;
    for (const ReportBlock& block : blocks)
        height += block.height;
    return height;
}

/// Of a block, and of those that it leads straight into.
qreal HeightToKeepTogether(const std::vector<ReportBlock>& blocks, size_t at)
{
    qreal height = blocks[at].height;
    for (; at + 1 < blocks.size() && Encloses(blocks[at], blocks[at + 1]); ++at)
        height += blocks[at + 1].height;
    return height;
}

bool IsTopLevelGroup(const GridLine& line)
{
    if (!line.table || line.table->Level() > 0)
        return false;
    return line.kind == LineKind::Group ? line.depth == 0 : line.kind == LineKind::Row && line.table->IsMaster();
}

} // namespace

bool Encloses(const ReportBlock& outer, const ReportBlock& inner)
{
    if (!outer.line.table || !inner.line.table)
        return false;
    if (IsHeading(outer.line))
        return inner.line.depth >= outer.line.depth;
    return outer.line.IsFocusable() && inner.line.depth > outer.line.depth;
}

std::vector<std::vector<ReportBlock>> Paginate(const std::vector<ReportBlock>& blocks, qreal pageHeight,
                                               bool groupPerPage)
{
    std::vector<std::vector<ReportBlock>> pages(1);
    std::vector<ReportBlock> enclosing;
    qreal used = 0;
    for (size_t at = 0; at < blocks.size(); ++at) {
        const ReportBlock& block = blocks[at];
        while (!enclosing.empty() && !Encloses(enclosing.back(), block))
            enclosing.pop_back();

        const bool ledInto = at == 0 || Encloses(blocks[at - 1], block);
        const qreal needed = HeightToKeepTogether(blocks, at);
        if (!ledInto && (used + needed > pageHeight || (groupPerPage && IsTopLevelGroup(block.line)))) {
            pages.push_back(HeightOf(enclosing) + needed <= pageHeight ? enclosing : std::vector<ReportBlock>());
            used = HeightOf(pages.back());
        }
        pages.back().push_back(block);
        used += block.height;
        enclosing.emplace_back(block).repeated = true;
    }
    return pages;
}
