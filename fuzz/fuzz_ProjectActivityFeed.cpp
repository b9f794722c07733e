// A project's activity feed, page after page as the service sends them: whatever pages read
// are taken in turn (the newest page replacing, the others appended), the feed always holds
// what its pages gave and the last page's cursor, and every event's time reads as a time of
// day, a day and month, or nothing; the whole input read as a time does the same.
#include "FuzzInput.h"
#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Projects/ProjectEventFeed.h"
#include "Models/Projects/ProjectEventPresentation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

using FuzzInput::require;

namespace {

const QDateTime now(QDate(2025, 3, 14), QTime(18, 0), QTimeZone::utc());

void readsAsATime(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^(\\d\\d:\\d\\d|\\d{1,2} [A-Z][a-z]{2})$"));
    const QString shown = LocalDay::clockOrDay(text, now, QLocale(QLocale::English), QTimeZone::utc());
    require(shown.isEmpty() == !ISOTimestamp::parse(text).has_value());
    if (!shown.isEmpty())
        require(shape.match(shown).hasMatch());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    readsAsATime(text);

    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const QJsonArray pages = document.isArray() ? document.array() : QJsonArray{document.object()};
    ProjectEventFeed feed;
    qsizetype held = 0;
    bool first = true;
    for (const QJsonValue& value : pages) {
        ProjectEventsResponse page;
        try {
            page = JsonDecode<ProjectEventsResponse>::decode(value);
        } catch (const DecodeError&) {
            continue; // a page that does not read changes nothing
        }
        feed.take(page, !first);
        held = first ? page.events.size() : held + page.events.size();
        first = false;
        require(feed.events.size() == held);
        require(feed.cursor == page.nextBefore);
        require(feed.hasMore == page.hasMore.value_or(false));
        for (const ProjectEvent& event : page.events) {
            readsAsATime(event.createdAt);
            require(!ProjectEventPresentation::symbol(event.kind).isEmpty());
            if (ProjectEventPresentation::showsDetail(event))
                require(!event.detail.isEmpty() && !event.title.contains(event.detail));
        }
    }
    return 0;
}
