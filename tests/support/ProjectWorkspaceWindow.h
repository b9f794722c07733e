#pragma once

#include "HeldReply.h"
#include "StandInFixture.h"
#include "StandInSignIn.h"
#include "TestSupport.h"
#include "App/Shell/ShellWiring.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Projects/ProjectDetailView.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Sidebar/AgentSidebarView.h"
#include "Views/Sidebar/SidebarRow.h"

#include <QTest>

#include <memory>
#include <optional>

// The signed-in main window over the stand-in service, seeded as `scripts/run` seeds it.
struct ProjectWorkspaceWindow {
    StandInFixture f{repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()};
    std::unique_ptr<SessionViewModel> session;
    std::unique_ptr<RootView> root;

    explicit ProjectWorkspaceWindow(const QString& email = {})
    {
        if (email.isEmpty())
            f.signIn();
        else
            signInAs(f, email);
        session = std::make_unique<SessionViewModel>(AuthService(*f.client));
        root = std::make_unique<RootView>(*session, mainWindowModels(*session));
        root->resize(1280, 820);
        root->show();
        runTask(session->bootstrap());
    }
    ~ProjectWorkspaceWindow()
    {
        root.reset();
        session.reset();
        drainEvents();
        f.service.shutdown();
    }
    MainView* main() const { return qobject_cast<MainView*>(root->content()); }
    AgentListViewModel& directory() const { return main()->agentsVM(); }
    ProjectDetailView* screen() const { return qobject_cast<ProjectDetailView*>(main()->detailScreen()); }

    // Opens a project from the sidebar's projects tab, as the owner does.
    bool openFromSidebar(const QString& slug)
    {
        directory().navigation().setTab(SidebarTab::Projects);
        main()->sidebar()->rebuildNow();
        SidebarRow* row = nullptr;
        if (!QTest::qWaitFor([&] { return (row = main()->sidebar()->rowFor(QStringLiteral("project:") + slug)); }, 5000))
            return false;
        QTest::mouseClick(row, Qt::LeftButton);
        main()->syncDetailNow();
        return screen() && screen()->slug() == slug;
    }
    // The stand-in holds its replies to `method` `path` until `held` is let go, then answers as it
    // would, or refuses with `refusal` (409) when one is given.
    void holdReplies(const std::string& method, const std::string& path, HeldReply held,
                     std::optional<QString> refusal = std::nullopt)
    {
        LocalServer* server = &f.server;
        server->handle(method, path, [held, server, refusal](const httplib::Request& req, httplib::Response& res) {
            held.wait();
            if (!refusal) {
                server->answerByRoutes(req, res);
                return;
            }
            res.status = 409;
            res.set_content(errorBody(refusal->toStdString()), "application/json");
        });
    }
    size_t requests(const std::string& method, const std::string& path) const
    {
        return f.server.requests(method, path).size();
    }
};
