#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// A site whose pages report visits to the project's tracker, identified by `id`; the snippet
// carries its public key. Read strictly, as the metrics document is.
struct ProjectMetricSite {
    QString id;
    QString name;
    QString publicKey;
    QString status;
    std::optional<QString> lastEventAt;
    QString snippet;

    static ProjectMetricSite fromJson(const QJsonValue& value);
    bool operator==(const ProjectMetricSite&) const = default;
};
