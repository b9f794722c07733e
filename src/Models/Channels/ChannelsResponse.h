#pragma once

#include "Models/Channels/AgentChannel.h"

#include <QJsonValue>
#include <QList>

// The reply of an employee's channel list: "channels", required and read whole, so one
// channel that cannot be read fails the reply (the caller keeps the list it had).
struct ChannelsResponse {
    QList<AgentChannel> channels;

    // Throws DecodeError.
    static ChannelsResponse fromJson(const QJsonValue& value);
};
