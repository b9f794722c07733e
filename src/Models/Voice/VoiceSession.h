#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A live voice session as the service opens it: "call_id" and "token" are required.
// The token is the call page's credential for the voice vendor.
struct VoiceSession {
    QString callId;
    QString token;
    std::optional<qint64> maxDurationSecs; // "max_duration_secs": the call's cap, seconds

    static VoiceSession fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const VoiceSession&) const = default;
};
