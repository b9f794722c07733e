#pragma once

#include "Models/Channels/ChannelProvider.h"

#include <QList>
#include <QSet>
#include <QString>

// The six telephony providers the client offers, with their connection forms, and the channel
// types that are phone lines. Built once, on first use.
namespace ChannelCatalog {

// Twilio, Telnyx, Plivo, Vonage, Voximplant, AgentPhone, in that order.
const QList<ChannelProvider>& carriers();
// The carrier with this id; Twilio, the first, when none has it.
const ChannelProvider& carrier(const QString& id);
// Whether a carrier has this id.
bool hasCarrier(const QString& id);
// "voice" and each carrier's id + "_voice", exactly.
const QSet<QString>& phoneChannelTypes();

} // namespace ChannelCatalog
