#pragma once

#include <QString>

// One label and value row shown under a card ("To", "Reason").
struct PresentationMetadata {
    QString label;
    QString value;
    bool operator==(const PresentationMetadata&) const = default;
};
