#pragma once

#include "Models/Market/ProjectNewsItem.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The market news of a project as the service holds it: the market it watches, the articles
// in its order, whether it is gathering news now, and why there is none. Read strictly.
struct ProjectNewsView {
    std::optional<QString> industry;
    std::optional<QList<ProjectNewsItem>> items;
    std::optional<QString> asOf; // "as_of"
    std::optional<bool> busy;    // gathering now: no second refresh
    std::optional<bool> stale;
    std::optional<bool> hasSnapshot;             // "has_snapshot"
    std::optional<QString> emptyReason;          // "empty_reason": "thin_profile" is known
    std::optional<qint64> retryAfterSeconds;     // "retry_after_seconds": nothing is scheduled from it

    // Throws DecodeError.
    static ProjectNewsView fromJson(const QJsonValue& value);
    // The same from a reply's bytes, the lists parsed one element at a time (Json::readObject).
    static ProjectNewsView fromBody(const QByteArray& body);
};
