#pragma once

// The measured position of the transcript's content: how far it is scrolled and how tall
// it is, in points.
struct ScrollMetrics {
    double offset = 0;
    double content = 0;

    bool operator==(const ScrollMetrics&) const = default;
};
