#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// What a team and each of its members used, the reply of "api/v2/teams/<slug>/usage".
// Read strictly: "total" (an object) and "members" (a list) are required, and one row
// that cannot be read fails the reply (DecodeError). Inside them every member may be
// missing or null and fails the record when present with another type; "cost_usd" may
// be any JSON value and is read only by costUsd().
struct TeamUsageResponse {
    struct Total {
        std::optional<qint64> tokens;
        std::optional<qint64> calls;
        std::optional<JSONValue> costRaw; // "cost_usd", as sent

        // The cost in US dollars (see TeamUsageResponse::looseCost).
        std::optional<double> costUsd() const;
        static Total fromJson(const QJsonValue& value);
        bool operator==(const Total&) const = default;
    };

    struct Row {
        std::optional<QString> agentId; // "agent_id"
        std::optional<QString> handle;
        std::optional<QString> role;
        std::optional<QString> status;
        std::optional<qint64> tokens;
        std::optional<qint64> calls;
        std::optional<JSONValue> costRaw; // "cost_usd", as sent

        std::optional<double> costUsd() const;
        // The row's identity: its agent id, else its handle, else a new unique text on
        // every call (two such rows never share one).
        QString identity() const;
        static Row fromJson(const QJsonValue& value);
        bool operator==(const Row&) const = default;
    };

    Total total;
    QList<Row> members;

    static TeamUsageResponse fromJson(const QJsonValue& value);

    // A cost as the service sends it: a JSON number as it is; a text read whole as a
    // floating-point number in the C locale ("0.25"; not " 0.25", "0.25 USD" or "");
    // absent for anything else.
    static std::optional<double> looseCost(const std::optional<JSONValue>& raw);

    bool operator==(const TeamUsageResponse&) const = default;
};
