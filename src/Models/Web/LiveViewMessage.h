#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// A report the live viewer page's relay hands the application: the session expired, or the
// sign-in state of a site. Only a non-empty object whose "type" is text counts; "auth" needs a
// text "hostname" and a Boolean "authenticated"; any other type or shape gives nothing. The
// expiry's "reason" is carried by the relay but never read.
struct LiveViewMessage {
    enum class Kind { expired, auth };

    Kind kind = Kind::expired;
    QString hostname;
    bool authenticated = false;

    static std::optional<LiveViewMessage> read(const QJsonValue& body);

    bool operator==(const LiveViewMessage&) const = default;
};
