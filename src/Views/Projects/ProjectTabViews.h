#pragma once

#include "Models/Projects/ProjectTab.h"

#include <functional>
#include <vector>

class ProjectDetailModel;
class QWidget;

// The views of a project's tabs that features other than the project screen's own
// contribute (the knowledge tab, say), so the screen does not change when a tab's view
// is added; the main window's list of features (Views/Shell/DetailScreens) hands every
// entry over. A tab nobody contributed shows the screen's stand-in card.
class ProjectTabViews {
public:
    // Makes the view of the tab for the screen's model (unparented; the screen adopts it
    // and ends it when another tab is selected).
    using Make = std::function<QWidget*(ProjectDetailModel& project)>;

    void add(ProjectTab tab, Make make);
    // The view of `tab`, or null when nobody contributed one.
    QWidget* make(ProjectTab tab, ProjectDetailModel& project) const;

private:
    std::vector<std::pair<ProjectTab, Make>> m_entries;
};
