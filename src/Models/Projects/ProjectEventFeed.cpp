/*
 * Merges activity pages into the feed, going by the caller's `older` flag alone.
 */
#include "Models/Projects/ProjectEventFeed.h"

void ProjectEventFeed::take(const ProjectEventsResponse& page, bool older)
{
    if (older)
        events.append(page.events);
    else
        events = page.events;
    cursor = page.nextBefore;
    hasMore = page.hasMore.value_or(false);
}
