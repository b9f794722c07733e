/*
 * Turns one presentation into the strings a status card shows or copies, and decides whether it
 * can open. Each text collects its non-empty pieces in a list and joins them at the end, so a
 * missing body or next action leaves no stray separator. The expansion check and the copied text
 * both build on the full detail, so a change there reaches them too.
 */
#include "Models/Cards/StatusCardText.h"

#include "Models/Text/TextTrim.h"

#include <QStringList>

QString StatusCardText::fullDetail(const MessagePresentation& presentation)
{
    QStringList lines;
    const QString body = presentation.body.trimmed();
    if (!body.isEmpty())
        lines.append(body);
    for (const PresentationMetadata& row : presentation.metadata) {
        if (row.value.isEmpty())
            continue;
        const QString value = row.value.trimmed();
        // Skips a row that only repeats the body: with the body "Done", a row valued " Done " adds
        // no line.
        if (value != body)
            lines.append(row.label + QStringLiteral(": ") + value);
    }
    return lines.join(QLatin1Char('\n'));
}

QString StatusCardText::inlineDetail(const MessagePresentation& presentation)
{
    QStringList parts;
    QString body = presentation.body;
    // Line feeds become spaces first, so those at either end are then trimmed away as well.
    body.replace(QLatin1Char('\n'), QLatin1Char(' '));
    body = TextTrim::spacesAndTabs(body);
    if (!body.isEmpty())
        parts.append(body);
    for (const PresentationMetadata& row : presentation.metadata)
        if (!row.value.isEmpty())
            parts.append(row.label + QStringLiteral(": ") + row.value);
    if (!presentation.nextAction.isEmpty())
        parts.append(presentation.nextAction);
    return parts.join(QStringLiteral(" \u00B7 "));
}

bool StatusCardText::canExpand(const MessagePresentation& presentation)
{
    return !fullDetail(presentation).isEmpty() || !presentation.nextAction.isEmpty();
}

QString StatusCardText::copyText(const MessagePresentation& presentation)
{
    QStringList lines;
    for (const QString& part : {presentation.title, fullDetail(presentation), presentation.nextAction})
        if (!part.isEmpty())
            lines.append(part);
    return lines.join(QLatin1Char('\n'));
}
