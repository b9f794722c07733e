#pragma once

class APIClient;
class ProjectTabRegistry;

// The Contacts and Inbox tabs of a project's screen: its people book and its inquiries and
// clients, each model kept with the screen and holding the screen's work while a change the
// owner made runs.
void addProjectContactsTabs(ProjectTabRegistry& tabs, APIClient& api);
