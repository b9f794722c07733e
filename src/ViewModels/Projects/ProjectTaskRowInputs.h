#pragma once

#include "Models/Projects/ProjectAssigneeOption.h"
#include "Models/Projects/ProjectTask.h"
#include "Models/Projects/ProjectTaskControls.h"

#include <QList>

// Everything one card's row draws: the card, the controls it allows, whether a change of it
// is on its way, and the assign menu's choices (empty when the card has no menu). A row
// drawn from equal inputs looks and acts the same, so the board keeps it.
struct ProjectTaskRowInputs {
    ProjectTask task;
    ProjectTaskControls controls;
    bool changing = false;
    QList<ProjectAssigneeOption> assigneeOptions;

    bool operator==(const ProjectTaskRowInputs&) const = default;
};
