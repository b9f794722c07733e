#pragma once

#include <QString>

// A name from outside (a file, a person, a title: from the service, a message, a file or the
// user) as it is shown among other words. Its own direction controls could otherwise take
// over what follows: a right-to-left override in "invoice-\u202Efdp.txt" reverses the rest of
// the sentence it sits in and makes the file read as "invoice-txt.pdf".
namespace OutsideName {

// The name as a row or a title shows it alone: every direction control in it (embeddings,
// overrides, isolates, their ends and the direction marks) is drawn as a visible mark, as a
// file manager shows them, so no name hides what it really ends with.
QString shown(const QString& name);

// The name as it goes inside a sentence or a row: shown as above, in a first-strong
// directional isolate (U+2068 … U+2069), so that a right-to-left name (Arabic, Hebrew)
// reads in its own direction and the words around it keep their order.
QString inText(const QString& name);

// The mark a direction control inside a name is drawn as.
inline constexpr char16_t controlMark = u'\uFFFD';

} // namespace OutsideName
