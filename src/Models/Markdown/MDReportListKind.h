#pragma once

// How the items of a report group are numbered: as an ordered list from `start`, or as
// bullets (start unused).
struct MDReportListKind {
    bool ordered = false;
    int start = 0;

    static MDReportListKind orderedFrom(int start) { return {true, start}; }
    static MDReportListKind bullet() { return {false, 0}; }

    bool operator==(const MDReportListKind&) const = default;
};
