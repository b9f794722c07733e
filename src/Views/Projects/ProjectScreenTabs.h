#pragma once

class ProjectTabRegistry;

// The tabs of the project screen's own: the Overview (its model made on its first showing), the
// task board and the people, whose models the screen's model holds from the start.
void addProjectScreenTabs(ProjectTabRegistry& tabs);
