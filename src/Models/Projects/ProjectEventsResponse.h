#pragma once

#include "Models/Projects/ProjectEvent.h"

#include <QJsonValue>
#include <QList>

#include <optional>

// One page of a project's activity feed, in the service's order. Read whole: a missing "events"
// list or one event that cannot be read fails the page, and a failed page changes
// nothing the caller holds. `nextBefore` is the cursor for the next, earlier page.
struct ProjectEventsResponse {
    QList<ProjectEvent> events;
    std::optional<bool> hasMore;      // "has_more"; the caller treats absent as no
    std::optional<qint64> nextBefore; // "next_before"

    // Throws DecodeError.
    static ProjectEventsResponse fromJson(const QJsonValue& value);
};
