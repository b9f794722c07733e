#pragma once

#include "Models/Channels/ChannelField.h"

#include <QList>
#include <QString>

// One telephony provider over which an employee gets a phone line: the form the user fills
// (in display order) and the service path it is posted to. A line over it has the channel
// type `id` + "_voice".
struct ChannelProvider {
    QString id;
    QString label;
    QString endpoint;
    QString blurb;
    QList<ChannelField> fields;
    bool isPhone = true;

    // The channel type of a line over this provider.
    QString channelType() const { return id + QStringLiteral("_voice"); }

    bool operator==(const ChannelProvider&) const = default;
};
