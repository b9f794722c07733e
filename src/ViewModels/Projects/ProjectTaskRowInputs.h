#pragma once

#include "Models/Projects/ProjectTask.h"
#include "Models/Projects/ProjectTaskControls.h"


// Everything one card's row draws: the card, the controls it allows and whether a change of
// it is on its way. A row drawn from equal inputs looks and acts the same, so the board keeps
// it. The assign menu's choices are not among them: the menu reads the participants as it
// opens, so a change of the roster makes no card's row again.
struct ProjectTaskRowInputs {
    ProjectTask task;
    ProjectTaskControls controls;
    bool changing = false;

    bool operator==(const ProjectTaskRowInputs&) const = default;
};
