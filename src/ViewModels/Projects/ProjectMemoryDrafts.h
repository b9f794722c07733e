#pragma once

#include <QString>

// What the owner typed into the Memory tab's fields: the knowledge base's search, and what
// has not been sent yet (the link to add to the knowledge base, the fact to teach the
// project), and whether one of the tab's changes is on its way. The project's screen keeps it
// (the tab's views are made anew each time it is chosen), so another tab and back keeps what
// was typed, the sources it searched for, and still waits for the change.
struct ProjectMemoryDrafts {
    QString search;
    QString link;
    QString fact;
    bool changing = false;
};
