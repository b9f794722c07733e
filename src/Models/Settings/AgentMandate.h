#pragma once

#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

// How far one employee may act on its own: its autonomy level, the money limits of its
// payment links and discounts, the outreach channels it may use and its stop conditions.
//
// Read strictly: the five top-level members must all be there with their types ("version" and
// "af_level" whole numbers kept to the last digit); inside the two authority objects every
// member may be missing or null (both read as absent), and a member of another type fails the
// mandate. The body that saves a mandate is built member by member by the governance client.
struct AgentMandate {
    struct Financial {
        std::optional<double> maxStandardQuoteUsd; // "max_standard_quote_usd"
        std::optional<double> maxDiscountPct;      // "max_discount_pct"

        bool operator==(const Financial&) const = default;
    };

    struct Communication {
        // "allowed_channels"; absent: every channel is allowed. An empty list allows none.
        std::optional<QStringList> allowedChannels;

        bool operator==(const Communication&) const = default;
    };

    // The outreach channels this application knows, in order: "email", "phone", "connectors".
    static const QStringList& knownChannels();

    qint64 version = 0;           // "version"
    qint64 afLevel = 0;           // "af_level", one of AutonomyLevel::all()
    Financial financial;          // "financial_authority"
    Communication communication;  // "communication_authority"
    QStringList stopConditions;   // "stop_conditions"

    // Grants a channel that is not allowed and revokes one that is (its first occurrence,
    // compared exactly), starting from every known channel when the list is absent. A list
    // that ends as exactly the three known channels, each once and in any order, is stored as
    // absent again; any other list is kept as it is, an empty one included.
    void toggle(const QString& channel);

    // Throws DecodeError.
    static AgentMandate fromJson(const QJsonValue& value);

    bool operator==(const AgentMandate&) const = default;
};
