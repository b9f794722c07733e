#pragma once

#include "Net/Stream/SSERawEvent.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The framing state of one event-stream connection, fed one line at a time (without
// its terminator). Field names compare exactly; one space after the colon is removed.
//
//   ""           completes the event: returned when it has data, or no data but a name
//                other than "message"; then the name is "message" again and no data
//   ":..."       a comment
//   "event:x"    the current event name
//   "data:x"     one more data line
//   anything else ("id", "retry", a line without a colon) is ignored
class SSEFrameParser {
public:
    std::optional<SSERawEvent> feed(QStringView line);
    // The size of the data held for the current event, in UTF-8 bytes with the line feeds
    // that will join its lines.
    qsizetype heldSize() const { return m_held; }

private:
    QString m_event = QStringLiteral("message");
    QStringList m_data;
    qsizetype m_held = 0;
};
