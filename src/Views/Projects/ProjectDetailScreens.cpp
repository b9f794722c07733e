/*
 * Registers two screens, the new-project wizard and the project page, each with a function that
 * names it and one that builds its widget. The service callbacks are moved into the builders and
 * called with the context of each showing. For a project, the builder gathers the tabs, asks the
 * store for the slug's model and gives both to a new view.
 */
#include "Views/Projects/ProjectDetailScreens.h"

#include "ViewModels/Projects/ProjectModelStore.h"
#include "Views/Projects/CreateProjectView.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Projects/ProjectScreenTabs.h"
#include "Views/Navigation/DetailScreenRegistry.h"

void addProjectDetailScreens(DetailScreenRegistry& registry, ProjectEnvironmentOf environmentOf,
                             CreateProjectServicesOf wizardServices, ProjectTabsOf tabsOf)
{
    using Kind = DetailScreenRegistry::Kind;
    registry.add({Kind::CreateProject, [](const DirectoryNavigation&) { return QStringLiteral("create-project"); },
                  [wizardServices = std::move(wizardServices)](const DetailScreenContext& context) -> QWidget* {
                      // The wizard calls back after this function has returned, so the callback
                      // holds a pointer to the navigation and not the context.
                      DirectoryNavigation* navigation = &context.navigation;
                      return new CreateProjectView(*navigation, [navigation] { navigation->setCreatingProject(false); },
                                                   wizardServices(context));
                  }});
    // One screen per slug, over the project's kept model: another project shows its own model,
    // and coming back shows this one as it was left.
    registry.add({Kind::Project,
                  [](const DirectoryNavigation& navigation) {
                      return QStringLiteral("project:") + navigation.selectedProjectSlug().value_or(QString());
                  },
                  [environmentOf = std::move(environmentOf),
                   tabsOf = std::move(tabsOf)](const DetailScreenContext& context) -> QWidget* {
                      ProjectTabRegistry tabs;
                      addProjectScreenTabs(tabs);
                      // tabsOf may be empty, as it is by default, and calling an empty
                      // std::function throws.
                      if (tabsOf)
                          tabs.append(tabsOf(context));
                      // Needs a selected project: the optional is read without a check.
                      const QString slug = *context.navigation.selectedProjectSlug();
                      auto model = context.projectModels.open(slug, [&] {
                          ProjectDetailModel::Services environment =
                              environmentOf ? environmentOf(context) : ProjectDetailModel::Services();
                          // The models come from the same registry as the views, which is why
                          // `tabs` is moved into the view only after the model is open.
                          environment.makeTabModel = tabs.modelMaker();
                          return std::make_shared<ProjectDetailModel>(slug, context.navigation.directory(),
                                                                      context.navigation,
                                                                      std::move(environment));
                      });
                      return new ProjectDetailView(std::move(model), std::move(tabs));
                  }});
}
