#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One page an employee's cloud browser visited. Read forgivingly: an id sent as a whole
// number is its decimal text and a missing one a fresh upper-case UUID; a member missing or
// of another type is empty (the address) or absent (the rest). Only a value that is no
// object fails.
struct BrowseHistoryItem {
    QString id;
    std::optional<QString> agentID;
    QString url;
    std::optional<QString> title;
    std::optional<QString> visitedAt;

    static BrowseHistoryItem fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    bool operator==(const BrowseHistoryItem&) const = default;

    // The address's host without a leading lower-case "www."; empty when the address does
    // not parse as an absolute one or has no host.
    QString host() const;
    // The trimmed title, else the host, else the address as stored.
    QString label() const;
};

size_t qHash(const BrowseHistoryItem& item, size_t seed = 0);
