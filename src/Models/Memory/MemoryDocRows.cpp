/*
 * Builds the strings of a row from its item alone and keeps no state. Parsing, dates and file
 * names go through MemoryParse, length limits through Graphemes; the file name is made from the
 * shown title, so the two change together.
 */
#include "Models/Memory/MemoryDocRows.h"

#include "Models/Memory/MemoryParse.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/TextTrim.h"

#include <QRegularExpression>
#include <QStringList>

namespace MemoryDocRows {

namespace {

QString shownGoalLabel(const QString& label)
{
    // A label of 48 characters stays whole; one of 49 gets its first 47 and the ellipsis.
    if (!Graphemes::hasAtLeast(label, goalLabelLimit + 1))
        return label;
    return TextTrim::spacesAndTabs(Graphemes::left(label, goalLabelLimit - 1)) + QStringLiteral("\u2026");
}

} // namespace

QString resultTitle(const ResultFileItem& item)
{
    const QString title = MemoryParse::resultTitle(item.content);
    if (!title.isEmpty())
        return title;
    return item.reached ? reachedTitle : QStringLiteral("Result");
}

QString resultIcon(const ResultFileItem& item)
{
    return item.reached ? QStringLiteral("\U0001F3C1") : QStringLiteral("\U0001F4C4");
}

QString resultMeta(const ResultFileItem& item)
{
    QStringList parts;
    if (!item.goalLabel.isEmpty())
        parts.append(shownGoalLabel(item.goalLabel));
    if (item.sequence)
        parts.append(QStringLiteral("cycle ") + QString::number(*item.sequence));
    // A timestamp that is present but unreadable still adds a part, the dash shortDate gives.
    if (item.at)
        parts.append(MemoryParse::shortDate(item.at));
    return parts.join(separator);
}

QString resultFileName(const ResultFileItem& item)
{
    return MemoryParse::safeFileName(resultTitle(item), QStringLiteral("md"));
}

QString workspacePreview(const WorkspaceDoc& doc)
{
    static const QRegularExpression space(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // Read no further than a preview can reach: a long document is megabytes.
    QString collapsed = doc.body.left(previewLength * 16);
    // White space is collapsed before the final cut, so a long run of blanks uses up one of the 90
    // characters.
    collapsed.replace(space, QStringLiteral(" "));
    return Graphemes::left(collapsed, previewLength);
}

} // namespace MemoryDocRows
