#pragma once

#include <QString>

// What a label lays out of a text from outside (a name, a title, a note). Shaping a text
// takes time that grows with its length, and a name or a note from the service can be
// megabytes long, while a line shows a few hundred characters at most: so a label lays out
// the start of the text, never the whole, cut after a whole user-perceived character and
// followed by an ellipsis when something was left out. Where a text is shown whole (a
// sheet, a copy), the whole text is read from the model, not from the label. Pure
// functions, safe on any thread.
namespace ShownText {

// Characters one line lays out: more than the widest window shows in the smallest font.
inline constexpr qsizetype lineLength = 400;
// Characters a wrapped text lays out at once; a longer one shows in steps of this many.
inline constexpr qsizetype stepLength = 2000;
// UTF-16 units read per character at most: a run of combining marks is one character, and
// an endless one is cut too.
inline constexpr qsizetype unitsPerCharacter = 8;

struct Cut {
    QString text; // what to lay out
    bool cut = false; // something of the text was left out (the text ends with "…")
};

// The text's first `length` characters, then "…" when there were more; the text itself
// (shared) when it is no longer. Reads at most `length` × `unitsPerCharacter` units.
Cut bounded(const QString& text, qsizetype length);
// What one line of the text lays out.
QString line(const QString& text);
// What `count` lines of the text lay out (at most one step).
QString lines(const QString& text, qsizetype count);
// What a label without wrapping lays out: one line's worth for each line the text starts
// with, at most one step.
Cut unwrapped(const QString& text);

} // namespace ShownText
