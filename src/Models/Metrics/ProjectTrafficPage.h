#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <optional>

// Traffic of one of the project's top pages, identified by `path`. Read leniently and
// never fails: the page's path is "/" when missing or not a text; the counts are numbers
// or numeric text (0 when unreadable), the share is absent when unreadable.
struct ProjectTrafficPage {
    QString path;
    double pageviews = 0;
    double visitors = 0;
    std::optional<double> share;

    QString id() const { return path; }

    static ProjectTrafficPage fromJson(const QJsonObject& object);

    bool operator==(const ProjectTrafficPage&) const = default;
};

size_t qHash(const ProjectTrafficPage& row, size_t seed = 0);
