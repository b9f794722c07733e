/*
 * Wires the Overview tab's four child models to the project's screen. Actions go from a child
 * through a callback to the screen, which does the work; the screen's change signals then lead to
 * `follow`, which copies its state back into the children. The children are owned through their
 * QObject parent.
 */
#include "ViewModels/Projects/ProjectOverviewTabModel.h"

#include "Models/Projects/ProjectMemberNames.h"
#include "ViewModels/Projects/FleetActivityModel.h"
#include "ViewModels/Projects/ProjectBriefModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectHealthModel.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"

ProjectOverviewTabModel::ProjectOverviewTabModel(ProjectDetailModel& screen, QObject* parent)
    : QObject(parent)
    , m_screen(screen)
{
    // The callbacks keep this plain pointer with no check, so the screen has to outlive their use.
    ProjectDetailModel* model = &screen;
    m_brief = new ProjectBriefModel([model](ProjectOverview edited) { return model->saveOverview(std::move(edited)); },
                                    [model] { return model->retryOverview(); }, this);
    ProjectMaterialsModel::Host host;
    host.addLink = [model](QString link) { return model->addOverviewLink(std::move(link)); };
    host.upload = [model](QList<QUrl> files) { return model->uploadOverviewFiles(std::move(files)); };
    host.openMaterials = [model] { model->setTab(ProjectTab::Materials); };
    // A QCoro task starts when called and runs on after its handle is dropped, so the local needs
    // no await.
    host.retryLoad = [model] { auto retrying = model->retryLoad(ProjectDetailModel::Part::materials); };
    m_materials = new ProjectMaterialsModel(std::move(host), this);
    m_materials->setSidePanel(model->sidePanel());
    // Takes the slug and its read once; `follow` does not feed this model.
    m_health = new ProjectHealthModel(model->slug(), model->reads().health, this);
    m_activity = new FleetActivityModel(model->slug(), ProjectMemberNames::byAgentID(model->members()),
                                        model->reads().activity, this);
    connect(model, &ProjectDetailModel::memoryChanged, this, &ProjectOverviewTabModel::follow);
    connect(model, &ProjectDetailModel::projectChanged, this, &ProjectOverviewTabModel::follow);
    // The signals report later changes only, so what the screen already holds is copied now.
    follow();
}

ProjectOverviewTabModel::~ProjectOverviewTabModel() = default;

// Copies the whole state each time, not the difference, so either signal may call it in any order.
void ProjectOverviewTabModel::follow()
{
    m_brief->setOverview(m_screen.overview());
    m_brief->setReady(m_screen.overviewReady());
    m_brief->setLoadFailed(m_screen.overviewLoadFailed());
    m_materials->setFiles(m_screen.files());
    m_materials->setLoadState(m_screen.hasLoaded(ProjectDetailModel::Part::materials),
                              m_screen.loadFailure(ProjectDetailModel::Part::materials));
    m_activity->setNames(ProjectMemberNames::byAgentID(m_screen.members()));
}
