// A project's workspace: the first load's spinner, a project the service does not know, one
// that could not be read (with Retry), and the overview with a busy activity feed (the
// stand-in's ceramics webshop, a page of fifteen with more to show) in a wide window with the
// sidebar shown and a narrow one with it folded away.

#include "DirectorySamples.h"
#include "Gallery.h"
#include "GalleryStandIn.h"

#include "App/Shell/ProjectsWiring.h"
#include "Core/Foundation/APIError.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"

#include <chrono>

namespace {

// A read that never answers (until the screen goes).
template <class T>
QCoro::Task<T> pending(CancellationToken cancel)
{
    co_await cancellableSleep(std::chrono::hours(1), cancel);
    throw APIError::cancelled();
}

template <class T>
QCoro::Task<T> failing(APIError error)
{
    throw error;
    co_return T{};
}

ProjectReads unanswered()
{
    ProjectReads reads = projectReads(GalleryStandIn::client());
    reads.detail = [](QString, CancellationToken cancel) { return pending<ProjectDetailResponse>(cancel); };
    return reads;
}

ProjectReads refusing(APIError error)
{
    ProjectReads reads = projectReads(GalleryStandIn::client());
    reads.detail = [error](QString, CancellationToken) { return failing<ProjectDetailResponse>(error); };
    return reads;
}

QWidget* workspace(const QString& slug, ProjectReads reads, bool sidebarCollapsed = false)
{
    ShellPreferences::sidebarCollapsed().set(sidebarCollapsed);
    auto* owner = new QObject;
    AgentListViewModel* directory = DirectorySamples::directory(owner);
    ProjectDetailModel::Services environment;
    environment.reads = std::move(reads);
    auto* view = new ProjectDetailView(slug, directory->navigation(), std::move(environment));
    // The directory outlives the screen's model, which the screen ends first.
    owner->setParent(view);
    return view;
}

const Gallery::Registration loading{QStringLiteral("project-workspace-loading"), {1040, 720},
                                    [] { return workspace(QStringLiteral("ceramics-webshop"), unanswered()); }};

const Gallery::Registration notFound{
    QStringLiteral("project-workspace-not-found"), {1040, 720}, [] {
        return workspace(QStringLiteral("old-shop"), refusing(APIError::server(404, QStringLiteral("Project not found"))));
    }};

const Gallery::Registration failed{
    QStringLiteral("project-workspace-failed"), {1040, 720}, [] {
        return workspace(QStringLiteral("autumn-catalogue"),
                         refusing(APIError::server(
                             503, QStringLiteral("This project is being moved to a new server. Try again in a moment."))));
    }};

const Gallery::Registration overviewWide{
    QStringLiteral("project-workspace-overview"), {1440, 1360},
    [] { return workspace(QStringLiteral("ceramics-webshop"), projectReads(GalleryStandIn::client())); }, 800};

const Gallery::Registration overviewNarrow{
    QStringLiteral("project-workspace-overview-narrow"), {700, 820},
    [] { return workspace(QStringLiteral("ceramics-webshop"), projectReads(GalleryStandIn::client()), true); },
    800};

} // namespace
