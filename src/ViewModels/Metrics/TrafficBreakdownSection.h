#pragma once

#include "Models/Metrics/ProjectTrafficBreakdowns.h"

#include <QList>
#include <QString>

// One list of "Where visitors came from" as the card shows it: its title and at most six rows
// in the order the service sent them, each with its label, its count already formatted, its
// share ("12.5%", empty for none) and, for campaigns when some campaign brought leads or
// orders, the line of leads and orders. Only the lists that hold a row make a section.
struct TrafficBreakdownSection {
    struct Row {
        QString id;
        QString label;
        QString value;
        QString share;
        QString outcome;
        bool operator==(const Row&) const = default;
    };

    static inline const QString outcomeNote =
        QStringLiteral("Leads and orders are counted from our own rows \u2014 what you spend in the ad account "
                       "stays with you, so there is no CPA here.");
    static constexpr int shownRows = 6;

    QString title;
    QList<Row> rows;
    // The note on leads and orders stands under this section.
    bool showsOutcomeNote = false;

    // Campaigns, Referrers, Pages, Countries, each left out when its list is empty.
    static QList<TrafficBreakdownSection> of(const ProjectTrafficBreakdowns& breakdowns);
    bool operator==(const TrafficBreakdownSection&) const = default;
};
