#pragma once

#include "Core/Foundation/Preference.h"

#include <QString>
#include <QStringList>

// The directory's stored preferences: which chats talk to a model directly.
namespace DirectoryPreferences {

// The chats kept on this computer as talking to a model directly, by id, sorted. Older
// builds stored them as one text, an id a line; reading takes both.
inline Preference<QStringList> modelChatIds()
{
    return {QStringLiteral("qx-model-chat-ids"), QStringList()};
}

} // namespace DirectoryPreferences
