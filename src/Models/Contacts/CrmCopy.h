#pragma once

#include <QString>

// The labels of a contact's source, a profile's platform and a history entry's kind. Each
// table compares the whole text exactly; any other value is shown with each word capitalised
// (an activity kind with its underscores made spaces first).
namespace CrmCopy {

// "agent" → "From work", "manual" → "Added by you", "import" → "Imported".
QString sourceLabel(const QString& source);
// "x" → "X", "linkedin" → "LinkedIn", "telegram" → "Telegram" …
QString platformLabel(const QString& platform);
// "dm_out" → "Message sent", "meeting_booked" → "Meeting Booked" …
QString activityLabel(const QString& kind);

} // namespace CrmCopy
