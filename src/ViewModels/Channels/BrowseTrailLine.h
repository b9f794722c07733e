#pragma once

#include "Models/Browser/BrowseHistoryItem.h"

#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <optional>

// One row of the pages an employee's cloud browser visited, as the online-services panel
// shows it: the favicon's host, the label, the host again below it only where it says more
// than the label, and the day of the visit ("d MMM") where its time reads.
struct BrowseTrailLine {
    QString id;
    QString url;
    QString host;
    QString label;
    std::optional<QString> hostLine;
    std::optional<QString> date;

    bool operator==(const BrowseTrailLine&) const = default;

    // The visit's day is written in `locale` and `zone` (the user's own by default).
    static BrowseTrailLine of(const BrowseHistoryItem& item, const QLocale& locale = QLocale(),
                              const QTimeZone& zone = QTimeZone::systemTimeZone());
};
