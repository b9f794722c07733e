#pragma once

// A project's screen model over the stand-in service, seeded as `scripts/run` seeds it: the
// directory loaded as the main window loads it, the screen's reads and changes sent to the
// service, and a live refresh that never comes (its clock does not move).

#include "FakeProjectReads.h"
#include "StandInFixture.h"
#include "StandInSignIn.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectChanges.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectReads.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QTest>

#include <functional>
#include <memory>

struct ProjectScreenBench {
    StandInFixture f;
    ManualClock clock;
    AgentListViewModel directory;
    std::unique_ptr<ProjectDetailModel> screen;
    // The screen's sign-in path (none when empty).
    std::function<void()> onUnauthorized;

    // Signed in as the seeded account with `email` (the first one without).
    explicit ProjectScreenBench(const QString& email = {}, StandInOptions options = {})
        : f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString(), std::move(options))
        , directory(DirectoryWiring::sidebarServices(*f.client))
    {
        if (email.isEmpty())
            f.signIn();
        else
            signInAs(f, email);
        runTask(directory.directory().load());
        runTask(directory.directory().loadProjects(true));
    }
    ~ProjectScreenBench()
    {
        screen.reset();
        drainEvents();
        f.service.shutdown();
    }

    ProjectDetailModel::Services environment()
    {
        ProjectDetailModel::Services environment;
        environment.reads = ProjectReads::over(ProjectService(*f.client), ProjectArtifactService(*f.client),
                                               FleetActivityService(*f.client));
        environment.changes = ProjectChanges::over(ProjectService(*f.client));
        environment.sleep = clock.sleep();
        environment.onUnauthorized = onUnauthorized;
        return environment;
    }
    // Opens the project's screen and waits for its first load; `changes` replaces what the
    // screen sends when given.
    bool open(const QString& slug, std::optional<ProjectChanges> changes = std::nullopt)
    {
        ProjectDetailModel::Services env = environment();
        if (changes)
            env.changes = std::move(*changes);
        screen = std::make_unique<ProjectDetailModel>(slug, directory.directory(), directory.navigation(), std::move(env));
        screen->start();
        return QTest::qWaitFor([this] { return !screen->loading(); }, 5000)
            && screen->screen() == ProjectDetailModel::Screen::Project;
    }
    size_t requests(const std::string& method, const std::string& path) const
    {
        return f.server.requests(method, path).size();
    }
};
