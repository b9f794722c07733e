#include "Views/Projects/ProjectWorkspaceTabs.h"

#include "Views/Projects/ProjectGoalsTab.h"
#include "Views/Projects/ProjectSectionCard.h"
#include "Views/Projects/ProjectTabViews.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

namespace ProjectWorkspaceTabs {

void add(ProjectTabViews& tabs)
{
    tabs.add(ProjectTab::Goals, [](ProjectDetailModel& project) -> QWidget* { return new ProjectGoalsTab(project); });
    tabs.add(ProjectTab::Settings, [](ProjectDetailModel&) -> QWidget* {
        auto* card = new ProjectSectionCard(settingsTitle);
        auto* line = new ThemedLabel(settingsLaterText, AppFonts::inter(12), Theme::textFaint);
        line->setWordWrap(true);
        card->addContent(line);
        return card;
    });
}

} // namespace ProjectWorkspaceTabs
