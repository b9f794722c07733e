/*
 * Turns a visited page into a display row, leaving out a host line that would repeat the label.
 */
#include "ViewModels/Channels/BrowseTrailLine.h"

#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"

BrowseTrailLine BrowseTrailLine::of(const BrowseHistoryItem& item, const QLocale& locale, const QTimeZone& zone)
{
    BrowseTrailLine line;
    line.id = item.id;
    line.url = item.url;
    line.host = item.host();
    line.label = item.label();
    if (!line.host.isEmpty() && line.host != line.label)
        line.hostLine = line.host;
    // A missing or unreadable time leaves the date unset; the row is still returned.
    if (item.visitedAt) {
        if (const std::optional<QDateTime> at = ISOTimestamp::parse(*item.visitedAt))
            line.date = LocalDay::dayAndMonth(*at, locale, zone);
    }
    return line;
}
