#pragma once

#include "Models/Projects/ProjectOverview.h"

#include <QObject>
#include <QString>

// What the owner left on a project's overview: the brief's editor (whether it is open, the
// profile as typed, whether a save is on its way, its error line) and the materials card's
// link (the address typed, whether it is being added, the refusal of the last one added). The
// project's screen keeps it, so the overview, whose views and view models are made anew each
// time the tab is chosen, comes back as it was left. A save or a link on its way when the tab went ends in it, and a
// view model made meanwhile starts no second one and draws its view again once it ended.
// Main thread only.
class ProjectOverviewDrafts : public QObject {
    Q_OBJECT
public:
    struct Brief {
        bool editing = false;
        ProjectOverview text;
        bool saving = false;
        QString error;
    };
    struct Link {
        QString text;
        bool adding = false;
        QString error;
    };

    Brief& brief() { return m_brief; }
    Link& link() { return m_link; }

    // A change whose view model went while it ran has ended: the view models over these
    // drafts now draw their views again.
    void ended() { Q_EMIT changed(); }

Q_SIGNALS:
    void changed();

private:
    Brief m_brief;
    Link m_link;
};
