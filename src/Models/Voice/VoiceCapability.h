#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// The service's answer to "may this user use voice?". "available" is required.
struct VoiceCapability {
    bool available = false;
    std::optional<QString> reason; // why voice is not available, when the service says

    static VoiceCapability fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const VoiceCapability&) const = default;
};
