#pragma once

#include "Models/Projects/ProjectTask.h"

// What the owner may do with one card of the task board. A card runs only once it has an
// assignee and is dispatched; an archived project sends no new work but still closes
// cards. Both what a card's row shows and what an action checks again before it sends
// come from here.
struct ProjectTaskControls {
    bool assign = false;   // the assign menu
    bool dispatch = false; // "Dispatch"
    bool close = false;    // "Close"

    // The controls a card's row shows: the menu while the card is neither finished nor
    // running, "Dispatch" for an assigned backlog card, "Close" until the card is finished;
    // on an archived project only "Close".
    static ProjectTaskControls shown(const ProjectTask& task, bool archived);

    // What the actions check when they run (the row may have been drawn before the card or
    // the project changed): a running card is never reassigned, a card without an assignee
    // is never dispatched, and an archived project takes neither.
    static bool mayAssign(const ProjectTask& task, bool archived);
    static bool mayDispatch(const ProjectTask& task, bool archived);

    bool operator==(const ProjectTaskControls&) const = default;
};
