#include "Views/Projects/ProjectWorkspaceTabs.h"

#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabViews.h"

namespace ProjectWorkspaceTabs {

void add(ProjectTabViews& tabs)
{
    tabs.add(ProjectTab::Goals, [](ProjectDetailModel& project) -> QWidget* { return new ProjectGoalsTab(project); });
    tabs.add(ProjectTab::Settings, [](ProjectDetailModel&) -> QWidget* {
        return ProjectSectionCard::withNote(settingsTitle, settingsLaterText);
    });
}

} // namespace ProjectWorkspaceTabs
