#pragma once

#include <QString>

// The labels of a contact's stage, its source, a profile's platform and a history entry's kind. Each
// table compares the whole text exactly; any other value is shown with each word capitalised
// (an activity kind with its underscores made spaces first).
namespace CrmCopy {

// "agent" → "From work", "manual" → "Added by you", "import" → "Imported".
QString sourceLabel(const QString& source);
// "x" → "X", "linkedin" → "LinkedIn", "telegram" → "Telegram" …
QString platformLabel(const QString& platform);
// "dm_out" → "Message sent", "meeting_booked" → "Meeting Booked" …
QString activityLabel(const QString& kind);
// "lead" → "Lead", "in_progress" → "In progress", "customer" → "Customer", "on_hold" → "On hold";
// another value with its underscores made spaces and each word capitalised ("follow_up" →
// "Follow Up").
QString stageLabel(const QString& stage);

} // namespace CrmCopy
