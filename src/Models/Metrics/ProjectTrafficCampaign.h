#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <optional>

// Traffic of one campaign, with the leads and orders counted for it. Read leniently
// and never fails: source and campaign are "(none)" when missing or not a text; a
// missing label is built from them ("google · spring"); counts are numbers or numeric
// text, 0 when unreadable; the share is absent when unreadable.
struct ProjectTrafficCampaign {
    QString source;
    QString campaign;
    QString label; // the service's label, else built from source and campaign; may be empty
    double pageviews = 0;
    double visitors = 0;
    std::optional<double> share;
    double leads = 0;   // leads attributed to the campaign
    double records = 0; // orders counted from the project's own rows for the campaign

    // The label when there is one; otherwise source, U+0001 and campaign, so rows without
    // a label but with different sources or campaigns stay apart.
    QString id() const;

    static ProjectTrafficCampaign fromJson(const QJsonObject& object);

    bool operator==(const ProjectTrafficCampaign&) const = default;
};

size_t qHash(const ProjectTrafficCampaign& row, size_t seed = 0);
