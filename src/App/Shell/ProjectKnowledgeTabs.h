#pragma once

class APIClient;
class ProjectTabRegistry;

// The project tabs of this feature (the Knowledge tab), handed to the project screen; their
// requests go through `api`.
void addProjectKnowledgeTabs(ProjectTabRegistry& tabs, APIClient& api);
