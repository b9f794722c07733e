#pragma once

#include "Models/Cards/MessagePresentation.h"

#include <QString>

// The texts of a status card (an event or an alert), derived from its presentation.
namespace StatusCardText {

// The expanded card's text: the trimmed body, then "label: value" for each metadata row
// with a value, its value trimmed, unless that value equals the trimmed body; one per line.
QString fullDetail(const MessagePresentation& presentation);

// The collapsed card's one line: the body with its line feeds turned into spaces (trimmed
// of spaces and tabs), "label: value" for each row with a value, and the next action,
// joined with " · ".
QString inlineDetail(const MessagePresentation& presentation);

// Whether a click opens the card: it has a detail or a next action.
bool canExpand(const MessagePresentation& presentation);

// What "Copy details" puts on the clipboard: title, detail and next action, the non-empty
// ones, one per line.
QString copyText(const MessagePresentation& presentation);

} // namespace StatusCardText
