#include "Models/Markdown/MarkdownDisplayBudget.h"

namespace MarkdownDisplayBudget {

namespace {

// Where a text whose budget runs out at `end` is cut: at the last line break in the last
// quarter before it, else at the last space there, else at `end` itself (never between the
// two halves of a surrogate pair).
qsizetype cutPoint(QStringView text, qsizetype end)
{
    end = std::clamp<qsizetype>(end, 0, text.size());
    if (end == text.size())
        return end;
    const qsizetype floor = end - end / 4;
    const QStringView window = text.first(end);
    if (const qsizetype lineBreak = window.lastIndexOf(u'\n'); lineBreak >= floor && lineBreak > 0)
        return lineBreak;
    if (const qsizetype space = window.lastIndexOf(u' '); space >= floor && space > 0)
        return space;
    if (end > 0 && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return end;
}

// What a text's characters cost, one after the other: a line break starts a line, a space
// ends a run, a run's characters past `unbrokenFree` weigh more, and each web address past
// the text's first `freeLinks` (its "://") weighs `linkCost` more.
struct Meter {
    qsizetype run = 0; // characters since the last space
    qsizetype links = 0; // web addresses so far

    qsizetype costAt(QStringView text, qsizetype at)
    {
        const QChar c = text[at];
        if (c == u'\n') {
            run = 0;
            return lineCost + 1;
        }
        if (c.isSpace()) {
            run = 0;
            return 1;
        }
        const qsizetype own = ++run > unbrokenFree ? unbrokenWeight : 1;
        if (c == u':' && text.sliced(at + 1).startsWith(u"//") && ++links > freeLinks)
            return own + linkCost;
        return own;
    }
};

// The start of a text that costs at most `budget`; empty when not even a line fits.
QString cutToBudget(const QString& text, qsizetype budget)
{
    qsizetype spent = lineCost;
    Meter meter;
    qsizetype end = 0;
    for (; end < text.size(); ++end) {
        spent += meter.costAt(text, end);
        if (spent > budget)
            break;
    }
    if (end <= 0)
        return {};
    return text.left(cutPoint(text, end));
}

qsizetype tableCost(const MDBlock& table)
{
    const int columns = shownColumns(table.header.size());
    qsizetype spent = 0;
    const auto row = [&](const QStringList& cells) {
        spent += lineCost;
        for (int c = 0; c < columns && c < cells.size(); ++c)
            spent += cells[c].size() + 1;
    };
    row(table.header);
    for (int r = 0; r < shownRows(table.rows.size()); ++r)
        row(table.rows[r]);
    return spent;
}

qsizetype itemsCost(const QStringList& items)
{
    qsizetype spent = 0;
    for (const QString& item : items)
        spent += cost(item);
    return spent;
}

// As much of the items as fits, the last one cut; empty when not even one line fits.
QStringList cutItems(const QStringList& items, qsizetype budget)
{
    QStringList out;
    for (const QString& item : items) {
        const qsizetype spent = cost(item);
        if (spent <= budget) {
            out.append(item);
            budget -= spent;
            continue;
        }
        if (const QString part = cutToBudget(item, budget); !part.isEmpty())
            out.append(part);
        break;
    }
    return out;
}

// The start of a block that costs at most `budget`; none when no useful part of it fits.
std::optional<MDPresentationBlock> cutBlock(const MDPresentationBlock& presented, qsizetype budget, bool first)
{
    if (presented.kind == MDPresentationBlock::Kind::report) {
        MDPresentationBlock out = presented;
        out.group.items.clear();
        for (const MDReportItem& item : presented.group.items) {
            const qsizetype spent = itemCost(item);
            if (spent <= budget) {
                out.group.items.append(item);
                budget -= spent;
                continue;
            }
            MDReportItem part;
            part.title = cutToBudget(item.title, budget);
            part.body = cutToBudget(item.body, budget - cost(part.title));
            if (!part.title.isEmpty() || !part.body.isEmpty())
                out.group.items.append(part);
            break;
        }
        if (out.group.items.isEmpty())
            return std::nullopt;
        return out;
    }
    MDPresentationBlock out = presented;
    MDBlock& block = out.block;
    switch (block.kind) {
    case MDBlock::Kind::heading:
    case MDBlock::Kind::paragraph:
    case MDBlock::Kind::code:
    case MDBlock::Kind::quote:
        block.text = cutToBudget(block.text, budget);
        if (block.text.isEmpty())
            return std::nullopt;
        return out;
    case MDBlock::Kind::bullet:
    case MDBlock::Kind::ordered:
        block.items = cutItems(block.items, budget);
        if (block.items.isEmpty())
            return std::nullopt;
        return out;
    case MDBlock::Kind::table:
        // Already bounded by its columns and rows: shown whole when it opens the text.
        if (first)
            return out;
        return std::nullopt;
    case MDBlock::Kind::olnum:
    case MDBlock::Kind::rule:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

qsizetype cost(QStringView text)
{
    qsizetype spent = lineCost;
    Meter meter;
    for (qsizetype at = 0; at < text.size(); ++at)
        spent += meter.costAt(text, at);
    return spent;
}

qsizetype itemCost(const MDReportItem& item)
{
    return cost(item.title) + cost(item.body) + lineCost * item.sources.size();
}

qsizetype blockCost(const MDPresentationBlock& presented)
{
    if (presented.kind == MDPresentationBlock::Kind::report) {
        qsizetype spent = 0;
        for (const MDReportItem& item : presented.group.items)
            spent += itemCost(item);
        return spent;
    }
    const MDBlock& block = presented.block;
    switch (block.kind) {
    case MDBlock::Kind::heading:
    case MDBlock::Kind::paragraph:
    case MDBlock::Kind::code:
    case MDBlock::Kind::quote:
        return cost(block.text);
    case MDBlock::Kind::bullet:
    case MDBlock::Kind::ordered:
        return itemsCost(block.items);
    case MDBlock::Kind::table:
        return tableCost(block);
    case MDBlock::Kind::olnum:
    case MDBlock::Kind::rule:
        return lineCost;
    }
    return lineCost;
}

qsizetype shownCost(int steps)
{
    return shownStep * qMax(1, steps);
}

QString parsedPart(const QString& text, int steps)
{
    const qsizetype limit = parsedStep * qMax(1, steps);
    if (text.size() <= limit)
        return text;
    const QStringView window = QStringView(text).first(limit);
    const qsizetype lineBreak = window.lastIndexOf(u'\n');
    qsizetype end = lineBreak >= limit / 2 ? lineBreak : limit;
    if (end == limit && text[end - 1].isHighSurrogate() && text[end].isLowSurrogate())
        --end;
    return text.left(end);
}

Shown shown(const QList<MDPresentationBlock>& blocks, int steps)
{
    qsizetype budget = shownCost(steps);
    for (qsizetype i = 0; i < blocks.size(); ++i) {
        const qsizetype spent = blockCost(blocks[i]);
        if (spent <= budget) {
            budget -= spent;
            continue;
        }
        Shown out{blocks.first(i), true};
        if (std::optional<MDPresentationBlock> part = cutBlock(blocks[i], budget, i == 0))
            out.blocks.append(std::move(*part));
        return out;
    }
    return {blocks, false};
}

int shownColumns(qsizetype columns)
{
    return int(qMin<qsizetype>(columns, maxTableColumns));
}

int shownRows(qsizetype rows)
{
    return int(qMin<qsizetype>(rows, maxTableRows));
}

QString tableNote(qsizetype columns, qsizetype rows)
{
    QStringList parts;
    if (columns > maxTableColumns)
        parts.append(QStringLiteral("the first %1 of %2 columns").arg(maxTableColumns).arg(columns));
    if (rows > maxTableRows)
        parts.append(QStringLiteral("the first %1 of %2 rows").arg(maxTableRows).arg(rows));
    if (parts.isEmpty())
        return {};
    return QStringLiteral("Showing %1. Copy the message to get the whole table.").arg(parts.join(QStringLiteral(" and ")));
}

} // namespace MarkdownDisplayBudget
