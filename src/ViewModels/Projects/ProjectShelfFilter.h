#pragma once

#include <QString>

// What narrows a project's artifact shelf: the name filter as typed and the chosen type key
// (empty: every type). The project's screen keeps it (the Materials tab's views are made anew
// each time it is chosen), so another tab and back shows the shelf narrowed as it was left.
struct ProjectShelfFilter {
    QString name;
    QString type;
};
