#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <optional>

// Traffic of one site that sent visitors, identified by `host`. Read leniently and never
// fails: the referring host is "(direct)" when missing or not a text; the counts are
// numbers or numeric text (0 when unreadable), the share is absent when unreadable.
struct ProjectTrafficReferrer {
    QString host;
    double pageviews = 0;
    double visitors = 0;
    std::optional<double> share;

    QString id() const { return host; }

    static ProjectTrafficReferrer fromJson(const QJsonObject& object);

    bool operator==(const ProjectTrafficReferrer&) const = default;
};

size_t qHash(const ProjectTrafficReferrer& row, size_t seed = 0);
