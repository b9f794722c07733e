#pragma once

class APIClient;
class ProjectTabViews;

// The project tabs of this feature (the Knowledge tab), handed to the project screen; their
// requests go through `api`.
void addProjectKnowledgeTabs(ProjectTabViews& tabs, APIClient& api);
