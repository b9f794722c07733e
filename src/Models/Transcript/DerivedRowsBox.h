#pragma once

#include "Models/Chat/ChatMessage.h"
#include "Models/Transcript/ChatRowItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One build of a chat's transcript rows, shared by every reader until the next build
// replaces it (it is never changed in place).
struct DerivedRowsBox {
    // The messages that are drawn, in turn order for a team chat (spend lines removed).
    QList<ChatMessage> rendered;
    // The transcript rows built from `rendered` (step groups, artifact chips).
    QList<ChatRowItem> rows;
    // The spend label ("◆ 35") shown under an employee's reply, by the reply's id.
    QHash<qint64, QString> spendByMessageId;
    // Team chats: the reply under which the team's answer choices show, and the choices.
    std::optional<qint64> teamChoiceMessageId;
    QStringList teamChoices;
    // Whether the rows stand for every message. A box built for the newest rows only (a
    // reach, see DerivedRowsStore) leaves the earlier messages out: its rows are then the
    // newest rows of the whole, `rendered` the messages they stand for, and the spend labels
    // those of their replies.
    bool complete = true;

    bool operator==(const DerivedRowsBox&) const = default;
};
