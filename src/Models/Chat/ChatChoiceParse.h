#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

// The one-click answers an employee may offer at the end of a reply: a "choice_options"
// list in the metadata, or a last text line "OPTIONS: a | b | c". Gives the text to show
// (without the marker line) and at most four answers.
namespace ChatChoiceParse {

struct Result {
    QString text;
    QStringList options; // zero to four; fewer than two usable answers give none
    bool operator==(const Result&) const = default;
};

// The marker line: the last line of the text (one final line break allowed), in any case.
// Absent if it failed to compile. Built once, shared by every thread.
const QRegularExpression* markerRe();

// Absent when the message offers no choices of any kind; a present result may still
// carry no options, which callers treat as no chips. An unpaired surrogate in the text or
// an option comes out as U+FFFD.
std::optional<Result> parse(const QString& text, const JSONObject& metadata);

// User-perceived characters (grapheme clusters) in a text.
qsizetype graphemeCount(const QString& text);

} // namespace ChatChoiceParse
