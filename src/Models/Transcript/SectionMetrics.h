#pragma once

#include <QString>

// What the scroll bar's sections need of one message's text, computed once per text length.
struct SectionMetrics {
    QString snippet;         // cleaned first 90 characters, or "(no text)"
    qsizetype textCount = 0; // user-perceived characters of the whole text

    bool operator==(const SectionMetrics&) const = default;
};
