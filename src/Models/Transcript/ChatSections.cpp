/*
 * Turns messages into adjoining shares of a bar in two passes. The first leaves out steps and
 * collects each remaining message's metrics through the cache; the second turns a running total of
 * weights into fractions. Two passes are needed because no share is known until the total is. Rows
 * are reduced to their messages and then take the same path, and the cache is one object shared by
 * the whole process.
 */
#include "Models/Transcript/ChatSections.h"

#include "Models/Chat/ChatMessageTextLength.h"
#include "Models/Text/Utf8Length.h"
#include "Models/Text/Graphemes.h"
#include "Models/Transcript/MessagePresentationResolver.h"

namespace ChatSections {

QList<ChatSection> fromRows(const QList<ChatRowItem>& rows, const QString& fallbackTitle)
{
    QList<ChatMessage> messages;
    for (const ChatRowItem& row : rows)
        if (const ChatMessage* message = row.message())
            messages.append(*message);
    return computeSections(messages, fallbackTitle);
}

QList<ChatSection> computeSections(const QList<ChatMessage>& messages, const QString& fallbackTitle)
{
    // Points into `messages`, which outlives the list; `shown` and `metrics` grow together, so one
    // index serves both.
    QList<const ChatMessage*> shown;
    QList<SectionMetrics> metrics;
    for (const ChatMessage& message : messages) {
        if (message.role == QLatin1String("step"))
            continue;
        shown.append(&message);
        metrics.append(sectionMetrics(message));
    }
    QList<ChatSection> sections;
    if (shown.isEmpty())
        return sections;
    // Messages of 60 and 160 characters weigh 100 and 200, so their sections run from 0 to 1/3 and
    // from 1/3 to 1.
    auto weight = [](const SectionMetrics& m) { return qMax<qint64>(qint64(m.textCount) + baseWeight, 1); };
    qint64 total = 0;
    for (const SectionMetrics& m : std::as_const(metrics))
        total += weight(m);
    const double denominator = double(qMax<qint64>(total, 1));
    sections.reserve(shown.size());
    // Summing whole numbers and dividing late makes each end exactly equal to the next start, and
    // the last end exactly 1; adding up fractions would let rounding drift in.
    qint64 running = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        ChatSection section;
        section.id = shown[i]->id;
        section.start = double(running) / denominator;
        running += weight(metrics[i]);
        section.end = double(running) / denominator;
        section.title = title(*shown[i], fallbackTitle);
        section.snippet = metrics[i].snippet;
        sections.append(std::move(section));
    }
    return sections;
}

QString title(const ChatMessage& message, const QString& fallbackTitle)
{
    if (message.role == QLatin1String("user"))
        return QStringLiteral("You");
    if (auto handle = message.metadata.memberHandle())
        return QLatin1Char('@') + *handle;
    return fallbackTitle;
}

SectionMetrics measure(const ChatMessage& message)
{
    const QString text = MessagePresentationResolver::displayText(message);
    SectionMetrics metrics;
    metrics.textCount = Graphemes::count(text);
    // The count above is of the displayed text; the Markdown marks are removed only for the
    // snippet.
    QString cleaned = text;
    cleaned.replace(QLatin1Char('\n'), QLatin1Char(' '));
    cleaned.remove(QLatin1Char('#'));
    cleaned.remove(QLatin1Char('*'));
    cleaned.remove(QLatin1Char('`'));
    // Trimming comes last, since the replacements can leave spaces at the ends: "## Plan" becomes
    // " Plan" and then "Plan".
    cleaned = cleaned.trimmed();
    metrics.snippet = cleaned.isEmpty() ? QStringLiteral("(no text)") : Graphemes::left(cleaned, snippetLength);
    return metrics;
}

SectionMetrics sectionMetrics(const ChatMessage& message)
{
    const QString key =
        QString::number(message.id) + QLatin1Char(':') + QString::number(ChatMessageTextLength::of(message));
    BoundedCache<QString, SectionMetrics>& cache = snippetCache();
    if (auto hit = cache.find(key))
        return *hit;
    SectionMetrics metrics = measure(message);
    cache.insert(key, metrics, 2 * Utf8Length::of(metrics.snippet));
    return metrics;
}

BoundedCache<QString, SectionMetrics>& snippetCache()
{
    static BoundedCache<QString, SectionMetrics> shared(cacheEntryLimit, cacheCostLimit);
    return shared;
}

} // namespace ChatSections
