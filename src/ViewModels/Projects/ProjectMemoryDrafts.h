#pragma once

#include <QString>

// What the owner typed into the Memory tab's fields and has not sent yet: the link to add to
// the knowledge base and the fact to teach the project. The project's screen keeps it (the
// tab's views are made anew each time it is chosen), so another tab and back keeps it.
struct ProjectMemoryDrafts {
    QString link;
    QString fact;
};
