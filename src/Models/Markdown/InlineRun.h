#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// One stretch of inline text that is drawn in one style: the text as shown (Markdown marks
// gone, line breaks kept as "\n") and what the Markdown around it asked for. Sizes, fonts
// and colours are the drawing's business; a run says only what the text is.
struct InlineRun {
    QString text;
    bool strong = false;   // between "**" or "__" (drawn in a softer bold)
    bool emphasis = false; // between "*" or "_" (drawn slanted)
    bool code = false;     // a code span
    bool mention = false;  // part of an "@name"
    // The address of the link the text belongs to; only http and https addresses with a
    // host are ever links.
    std::optional<QUrl> link;

    // Same attributes (all but the text).
    bool sameStyle(const InlineRun& other) const
    {
        return strong == other.strong && emphasis == other.emphasis && code == other.code &&
               mention == other.mention && link == other.link;
    }
    bool operator==(const InlineRun&) const = default;
};
