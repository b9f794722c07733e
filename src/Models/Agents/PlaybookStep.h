#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One step of an employee's playbook, kept only as the label the interface shows.
//
// The label is the first non-empty text of: the element itself when it is a string,
// else its "name", "title", "prompt", "type" members in that order. A prompt longer
// than 96 user-perceived characters is cut to 96 and "…" is added. Any other element
// (number, flag, list, null) or a member of another type than string fails the step.
struct PlaybookStep {
    std::optional<QString> name; // never an empty text

    static constexpr int promptLabelLength = 96;

    // Throws DecodeError.
    static PlaybookStep fromJson(const QJsonValue& value);

    // Labels compare as canonically equivalent Unicode text.
    bool operator==(const PlaybookStep& other) const;
};
