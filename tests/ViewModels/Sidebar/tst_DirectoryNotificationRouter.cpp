/*
 * Checks that notifications posted to one hub reach the sidebar and side panel models through the
 * router, and stop reaching them once the router is destroyed. The single test seeds the sidebar
 * with two employees, posts by name and reads the models back straight after each post, with no
 * event loop turn in between. The steps build on one another: the selection made by the first
 * open-agent post is what the later checks compare against.
 */
#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Sidebar/DirectoryNotificationRouter.h"
#include "ViewModels/SidePanel/SidePanelModel.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Joanna starts with 4 unread, so the chat-read post has a count to bring down to 0.
const char* directoryJson = R"({"agents": [
  {"id": "e-ann", "name": "Ann", "agent_type": "employee", "status": "active"},
  {"id": "e-joanna", "name": "Joanna", "agent_type": "employee", "status": "active"}
], "unread": {"e-joanna": 4}})";

void post(NotificationHub& hub, const QString& name, const QVariant& object)
{
    hub.post(name, {{NotificationNames::objectKey, object}});
}

} // namespace

class TestDirectoryNotificationRouter : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_DirectoryNotificationRouter"));
    }

    // The router answers the hub it was given, on the models it was given, for as long as
    // it lives.
    void answersItsHubWhileItLives()
    {
        LoopbackFixture loop;
        NotificationHub hub;
        AgentListViewModel vm{DirectoryWiring::sidebarServices(*loop.client)};
        vm.directory().applyPrefetched(AgentsListResponse::fromJson(QJsonDocument::fromJson(directoryJson).object()));
        // Creating mode is on beforehand, so the check after the open-agent post can only pass if
        // the router turned it off.
        vm.navigation().setCreatingAgent(true);
        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        // Held by pointer so the test can end the router's life while the hub and both models live
        // on.
        auto router = std::make_unique<DirectoryNotificationRouter>(vm, panel, &hub);

        post(hub, NotificationNames::orvnChatRead, QStringLiteral("e-joanna"));
        QCOMPARE(vm.directory().unread().value(QStringLiteral("e-joanna")), 0);
        post(hub, NotificationNames::orvnOpenAgent, QStringLiteral("e-ann"));
        QVERIFY(!vm.navigation().creatingAgent());
        QCOMPARE(vm.navigation().selectedId(), std::optional(QStringLiteral("e-ann")));
        post(hub, NotificationNames::orvnOpenBrowser, QUrl(QStringLiteral("https://example.com/a")));
        QVERIFY(panel.content());
        // The shared hub is not the one it listens to.
        NotificationHub::shared().post(NotificationNames::orvnOpenAgent,
                                       {{NotificationNames::objectKey, QStringLiteral("e-joanna")}});
        QCOMPARE(vm.navigation().selectedId(), std::optional(QStringLiteral("e-ann")));

        // The next post names e-joanna, so a router still listening would move the selection away
        // from e-ann.
        router.reset();
        post(hub, NotificationNames::orvnOpenAgent, QStringLiteral("e-joanna"));
        QCOMPARE(vm.navigation().selectedId(), std::optional(QStringLiteral("e-ann")));
    }
};

QTEST_GUILESS_MAIN(TestDirectoryNotificationRouter)
#include "tst_DirectoryNotificationRouter.moc"
