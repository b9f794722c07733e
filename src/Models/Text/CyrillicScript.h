#pragma once

#include <QString>

// Whether a text is (partly) written in the Cyrillic script.
namespace CyrillicScript {

// True when any character of the text belongs to the Unicode Cyrillic script: its
// letters and marks in the Cyrillic blocks and supplements, not the marks and signs it
// shares with other scripts (the pneumata U+0485 and U+0486 are inherited).
bool occursIn(const QString& text);

} // namespace CyrillicScript
