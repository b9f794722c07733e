#pragma once

#include "Models/Chat/ChatMessage.h"

#include <QSet>
#include <QString>

// Steps that only record a delivery into the in-app chat: the transcript leaves them out.
namespace ChatFeedNoise {
const QSet<QString>& chatDeliveryTools();
// A "step" (exactly) of a delivery tool that did not fail.
bool isRedundantChatDelivery(const ChatMessage& message);
} // namespace ChatFeedNoise
