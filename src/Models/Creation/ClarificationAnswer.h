#pragma once

#include <QString>

// One answered clarifying question, sent back with the next generation round.
struct ClarificationAnswer {
    QString key;      // the question's key
    QString question; // the question as it was asked
    QString answer;   // composed from the picked options or the user's own words

    bool operator==(const ClarificationAnswer&) const = default;
};
