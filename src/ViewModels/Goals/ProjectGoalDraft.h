#pragma once

#include <QString>

// What the owner left in a project's goal creation form: whether it is open, the objective
// being typed, the owner chosen ("project:", "agent:<id>", "team:<slug>"; empty means the
// whole project too), whether a creation is on its way and the error line. The project's
// screen keeps it, so the form comes back as it was left when the goals tab, whose views are
// made anew each time it is chosen, shows again; a creation on its way when the tab went
// still ends in it.
struct ProjectGoalDraft {
    bool formVisible = false;
    QString objective;
    QString assignee;
    bool creating = false;
    QString error;
};
