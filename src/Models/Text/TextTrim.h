#pragma once

#include <QString>

// Trimming that keeps line breaks: the transcript's rules often trim blanks only, so that a
// text made of line breaks still counts as written.
namespace TextTrim {

// Whether the character is a blank: a tab or a space separator (U+0020, U+00A0, U+2000…).
bool isSpaceOrTab(QChar c);
// The text without blanks at either end; line breaks stay.
QString spacesAndTabs(QStringView text);
// Whether the text is empty once trimmed so, without making the trimmed copy.
bool isBlank(QStringView text);

} // namespace TextTrim
