#pragma once

#include "Models/Projects/ProjectEvent.h"
#include "Models/Projects/ProjectEventsResponse.h"

#include <QList>

#include <optional>

// A project's activity feed as far as it has been read: the events in the order they came,
// newest first as the service sends them, where the next older page starts, and whether
// there is one.
struct ProjectEventFeed {
    QList<ProjectEvent> events;
    std::optional<qint64> cursor; // the service's "next_before", every digit kept
    bool hasMore = false;

    // Takes a page: the newest page replaces the events, an older page (`older`) is appended
    // after them; nothing is removed as a duplicate and nothing is sorted. The cursor and the
    // paging flag always become the page's own (a page without "has_more" has no more).
    void take(const ProjectEventsResponse& page, bool older);

    bool operator==(const ProjectEventFeed&) const = default;
};
