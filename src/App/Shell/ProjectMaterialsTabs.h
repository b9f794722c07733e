#pragma once

class APIClient;
class ProjectTabRegistry;

// Contributes the Materials tab (the project's materials, the artifact shelf and the site
// forms) to the project screen; the shelf sends through `api`.
void addProjectMaterialsTabs(ProjectTabRegistry& tabs, APIClient& api);
