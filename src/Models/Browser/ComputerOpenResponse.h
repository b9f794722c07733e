#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The reply to opening a browser session on a cloud computer. Decoded strictly; "ok"
// false still reads, and the caller decides.
struct ComputerOpenResponse {
    bool ok = false;
    std::optional<QString> liveViewUrl;
    std::optional<QString> sessionId;
    std::optional<QString> targetId;
    std::optional<QString> expiresAt;
    std::optional<bool> reused;

    static ComputerOpenResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    bool operator==(const ComputerOpenResponse&) const = default;
};
