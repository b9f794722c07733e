#pragma once

#include "Models/Metrics/ProjectTrafficCampaign.h"
#include "Models/Metrics/ProjectTrafficCountry.h"
#include "Models/Metrics/ProjectTrafficPage.h"
#include "Models/Metrics/ProjectTrafficReferrer.h"

#include <QJsonValue>
#include <QList>

// Where a project's tracked visitors came from over the period of its metrics: the top
// pages, referrers, campaigns and countries, each in the service's order. Read
// leniently so that analytics rows still show: a list that is missing, null, not a list
// or holds an element that is not an object is empty, and the other lists stand.
struct ProjectTrafficBreakdowns {
    QList<ProjectTrafficPage> topPages;         // "top_pages"
    QList<ProjectTrafficReferrer> topReferrers; // "top_referrers"
    QList<ProjectTrafficCampaign> topCampaigns; // "top_campaigns"
    QList<ProjectTrafficCountry> topCountries;  // "top_countries"

    // Some campaign brought leads or orders: only then does the metrics tab show the
    // campaigns' outcome.
    bool showsCampaignOutcome() const;

    // Throws DecodeError only when the value is not an object.
    static ProjectTrafficBreakdowns fromJson(const QJsonValue& value);
    bool operator==(const ProjectTrafficBreakdowns&) const = default;
};
