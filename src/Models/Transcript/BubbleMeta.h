#pragma once

#include "Models/Chat/MessageMetadata.h"

#include <QMap>
#include <QString>

#include <optional>

// What the header and meta line of a message bubble say: which team member wrote an
// employee's message, which avatar goes with it, the time/model/spend line and the note
// shown for an employee message without text. Metadata values of the wrong JSON type
// count as absent.
namespace BubbleMeta {

// The separator of the meta line: two spaces, a middle dot, two spaces.
inline const QString separator = QStringLiteral("  \u00B7  ");

// The member who wrote an employee message, without an at sign, by the first that applies:
// the metadata's own "member_handle"; nothing when `aliases` or the metadata is empty;
// the alias of "id:" + lowercased "member_id"; else the alias of "name:" + lowercased
// "member_name"; else, for a "task_report", the "delegate_to" value with one leading "@" removed
// (nothing when it is "team" in any letter case).
std::optional<QString> memberHandle(const MessageMetadata& metadata, const QMap<QString, QString>& aliases);

// The avatar of the member when the roster knows the handle (lowercased), else the chat's.
std::optional<QString> avatarAddress(const std::optional<QString>& handle, const QMap<QString, QString>& roster,
                                     const std::optional<QString>& agentAvatar);

// The time (the full label while hovering, when there is one, else "HH:mm"), the model
// when not empty, the spend; without a readable time only the spend.
std::optional<QString> label(const std::optional<QString>& createdAt, bool hovering,
                             const std::optional<QString>& modelLabel, const std::optional<QString>& spendLabel);

// The metadata's "error" text, else "(no reply)".
QString emptyNote(const MessageMetadata& metadata);

} // namespace BubbleMeta
