// A project's task board and people: the stand-in's ceramics webshop with cards in every
// state, the same board on an archived project, an empty board; the webshop's participants
// with a team that no longer exists and the notes of the last change; and the add-member
// sheet with a search typed and a candidate picked, and its question before a move.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectsWiring.h"
#include "ViewModels/Projects/ProjectAddMemberSheetModel.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectPeopleModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectAddMemberSheet.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Widgets/AlertBox.h"

namespace {

using Detail = std::function<void(ProjectDetailResponse&)>;

// The stand-in's reads, the project record and roster changed by `change`.
ProjectReads readsWith(Detail change)
{
    ProjectReads reads = projectReads(GalleryStandIn::client());
    const auto detail = reads.detail;
    // The captures live in the closure and not in the coroutine's frame, so the function that was
    // called has to stay alive until the awaited read resumes and `change` has run.
    reads.detail = [detail, change](QString slug, CancellationToken cancel) -> QCoro::Task<ProjectDetailResponse> {
        ProjectDetailResponse reply = co_await detail(std::move(slug), std::move(cancel));
        change(reply);
        co_return reply;
    };
    return reads;
}

ProjectDetailView* workspace(const QString& slug, ProjectTab tab, ProjectReads reads)
{
    // The preference is shared by the whole process, so it is set each time; otherwise the page
    // would take over whatever the page before it left.
    ShellPreferences::sidebarCollapsed().set(false);
    // Holds the directory until there is a view to hang it on. Qt deletes a widget's children
    // after the view's own members are gone, so the directory outlasts them.
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = std::move(reads);
    environment.changes = projectChanges(GalleryStandIn::client());
    auto* view = new ProjectDetailView(slug, directory->navigation(), std::move(environment));
    owner->setParent(view);
    view->model().setTab(tab);
    return view;
}

// Constructed during static initialization, so it gets a function and not a finished widget: a
// QWidget can't be made before the application object exists.
const Gallery::Registration board{
    QStringLiteral("project-tasks"), {1200, 760},
    [] { return workspace(QStringLiteral("ceramics-webshop"), ProjectTab::Tasks, readsWith([](auto&) {})); }, 800};

// Same slug as the board above; the status is overwritten in the reply, so the two pages differ in
// that one field.
const Gallery::Registration archivedBoard{
    QStringLiteral("project-tasks-archived"), {1200, 760}, [] {
        return workspace(QStringLiteral("ceramics-webshop"), ProjectTab::Tasks,
                         readsWith([](ProjectDetailResponse& r) { r.project.status = QStringLiteral("archived"); }));
    },
    800};

const Gallery::Registration emptyBoard{
    QStringLiteral("project-tasks-empty"), {1200, 520},
    [] { return workspace(QStringLiteral("pottery-classes"), ProjectTab::Tasks, readsWith([](auto&) {})); }, 800};

const Gallery::Registration people{
    QStringLiteral("project-people"), {1200, 620}, [] {
        ProjectDetailView* view = workspace(
            QStringLiteral("ceramics-webshop"), ProjectTab::People, readsWith([](ProjectDetailResponse& r) {
                ProjectMember photo;
                photo.id = QStringLiteral("pm_5c0e7a");
                photo.memberKind = QStringLiteral("team");
                photo.note = QStringLiteral("Shot the spring catalogue.");
                photo.team = ProjectMember::TeamRef{QStringLiteral("photo-studio"), QStringLiteral("photo-studio"), {}};
                // Set by hand: this flag is what marks the row as a team that is gone.
                photo.stale = true;
                r.members.append(photo);
            }));
        // The notes that came with the last change show above the list.
        QObject::connect(&view->model(), &ProjectDetailModel::screenChanged, view, [view] {
            // The signal also comes for the other screens, and the roster copied below is there
            // only once the project is shown.
            if (view->model().screen() != ProjectDetailModel::Screen::Project)
                return;
            ProjectMembersMutationResponse change;
            // The list already on screen is handed back unchanged, so the warning is the only
            // thing this mutation adds.
            change.members = view->model().members();
            change.warnings = QStringList{QStringLiteral("Content has no active employees yet.")};
            auto applying = view->model().people().applyRosterMutation(change);
        });
        return view;
    },
    1000};

// The candidates shared by the three sheet pages below. Those pages pick by position with
// `first()`, so the order of both lists matters.
ProjectAddMemberSheetModel::Setup sheetSetup()
{
    using Candidate = ProjectMemberCandidates::Candidate;
    ProjectAddMemberSheetModel::Setup setup;
    setup.slug = QStringLiteral("spring-trade-fair");
    setup.projectLabel = QStringLiteral("Spring trade fair");
    setup.memberCount = 3;
    // Content stays first: the move page picks the first team and needs one that already belongs
    // to another project, here Ceramics webshop. Growth has no such project.
    setup.candidates.teams = {
        Candidate{ProjectMemberRef::team(QStringLiteral("content")), QStringLiteral("Content"),
                  QStringLiteral("2 employees"), {}, QStringLiteral("Ceramics webshop")},
        Candidate{ProjectMemberRef::team(QStringLiteral("growth")), QStringLiteral("Growth"),
                  QStringLiteral("2 employees"), {}, {}},
    };
    // Covers three cases: Ada is free, Milo already belongs to Ceramics webshop, and
    // invoice-digest has no description.
    setup.candidates.agents = {
        Candidate{ProjectMemberRef::agent(QStringLiteral("a1")), QStringLiteral("Ada"),
                  QStringLiteral("Plans stands and follows up on trade-fair leads."), {}, {}},
        Candidate{ProjectMemberRef::agent(QStringLiteral("a2")), QStringLiteral("Milo"),
                  QStringLiteral("Books invoices and reconciles the bank account every week."), {},
                  QStringLiteral("Ceramics webshop")},
        Candidate{ProjectMemberRef::agent(QStringLiteral("a3")), QStringLiteral("invoice-digest"), QString(), {}, {}},
    };
    return setup;
}

const Gallery::Registration sheet{
    QStringLiteral("project-add-member"), {560, 620}, [] {
        auto model = std::make_unique<ProjectAddMemberSheetModel>(sheetSetup());
        // Taken before the move below. Moving the unique_ptr hands over the pointer and leaves the
        // object where it is, so `m` stays valid while the sheet keeps the model.
        ProjectAddMemberSheetModel& m = *model;
        auto* view = new ProjectAddMemberSheet(std::move(model));
        // The query comes before the pick, since the pick is taken from the filtered list. It has
        // to leave at least one agent, because `first()` must not be called on an empty list.
        m.setQuery(QStringLiteral("a"));
        m.select(m.filtered().agents.first());
        m.setNote(QStringLiteral("Runs the stand and the follow-up e-mails."));
        return view;
    }};

const Gallery::Registration sheetEmpty{
    QStringLiteral("project-add-member-no-match"), {560, 620}, [] {
        auto model = std::make_unique<ProjectAddMemberSheetModel>(sheetSetup());
        ProjectAddMemberSheetModel& m = *model;
        auto* view = new ProjectAddMemberSheet(std::move(model));
        // The word occurs in none of the names or descriptions in sheetSetup().
        m.setQuery(QStringLiteral("kiln"));
        return view;
    }};

const Gallery::Registration moveQuestion{
    QStringLiteral("project-add-member-move"), {440, 140}, [] {
        // The box is built from the model, so the model needs an owner before the box exists.
        // Afterwards the holder moves under the box and both go together.
        auto* holder = new QObject;
        auto* model = new ProjectAddMemberSheetModel(sheetSetup(), holder);
        model->select(model->filtered().teams.first());
        // The press comes after the pick and before the question is built, so moveQuestion() finds
        // a model that already has its candidate.
        model->pressAdd();
        AlertBox* box = ProjectAddMemberSheet::moveQuestion(*model, nullptr);
        holder->setParent(box);
        return static_cast<QWidget*>(box);
    }};

} // namespace
