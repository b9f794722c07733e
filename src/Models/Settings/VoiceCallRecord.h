#pragma once

#include <QJsonValue>
#include <QString>
#include <QtGlobal>

#include <optional>

// One phone call of an employee; identified by `id`. Read strictly: "id" is a required text,
// the others may be missing or null, and a member of another type fails the record
// ("duration_secs" must be a whole number).
struct VoiceCallRecord {
    QString id;
    std::optional<QString> status;    // "active" while the call goes on
    std::optional<QString> startedAt; // "started_at", the service's timestamp
    std::optional<QString> endedAt;   // "ended_at"
    std::optional<qint64> durationSecs; // "duration_secs", whole seconds
    std::optional<QString> title;
    std::optional<QString> snippet;

    // The call's length: "62m 5s" from a minute on (no hours), "59s" below; without a positive
    // length "in progress" for the status exactly "active", else "—".
    QString durationLabel() const;

    // Throws DecodeError.
    static VoiceCallRecord fromJson(const QJsonValue& value);

    bool operator==(const VoiceCallRecord&) const = default;
};
