#pragma once

#include <QString>

// The team or the project a hire from the storefront is for: its slug, which the hire sends,
// and its label, which the sheet may show.
struct HireTarget {
    QString slug;
    QString label;

    bool operator==(const HireTarget&) const = default;
};
