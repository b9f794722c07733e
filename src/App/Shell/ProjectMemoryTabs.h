#pragma once

class APIClient;
class ProjectTabRegistry;

// The Memory tab of a project's screen: the panel over the screen's memory records, its
// knowledge tables' sheets reading and writing rows through `api`.
void addProjectMemoryTabs(ProjectTabRegistry& tabs, APIClient& api);
