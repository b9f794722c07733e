#include "Models/Json/JsonDecode.h"
#include "Services/Agents/AgentService.h"
#include "Services/Foundation/NotificationHub.h"
#include "StandInFixture.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

QString repoFile(const QString& relative)
{
    return repositoryFile(relative);
}

// Keeps the order of the sections and skips those without items, so a comparison with its result
// checks order and content at once: an expected section that came back empty makes the lists
// differ.
QStringList sectionIds(const QList<SidebarSection>& sections)
{
    QStringList out;
    for (const SidebarSection& s : sections)
        if (!s.items.isEmpty())
            out.append(s.id);
    return out;
}

// Matches the whole item id. A team's id is its slug behind "team:", as in "team:growth", while an
// employee's is the bare agent id, as with miloId.
bool listed(const QList<SidebarSection>& sections, const QString& itemId)
{
    for (const SidebarSection& s : sections)
        for (const SidebarItem& item : s.items)
            if (item.id() == itemId)
                return true;
    return false;
}

// Both ids have to match agents in the seed file; Milo must also be a participant of
// ceramics-webshop there.
const QString miloId = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString adaId = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

} // namespace

// The stand-in's seeded directory and its routes, driven through the directory model as
// the app drives them.
class TestStandInDirectoryRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // View models get this as a raw pointer, so it has to outlive them. They are locals of the
    // test functions and are gone before cleanup resets it.
    std::unique_ptr<NotificationHub> hub;
    // Lives as long as the test object, so the settings directory stays valid for all tests and is
    // removed at the end.
    QTemporaryDir settingsDir;

    // Needs a signed-in fixture. Both loads are run to their end before the model is handed out,
    // so callers can compare its state without waiting.
    std::unique_ptr<AgentListViewModel> loadedDirectory()
    {
        auto vm = std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*f->client, hub.get()));
        runTask(vm->directory().loadProjects(false));
        runTask(vm->directory().load());
        return vm;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once, before the first init, so that no model is built before the settings point at
        // the scratch directory.
        useScratchSettings(settingsDir.path(), QStringLiteral("tst_StandInDirectoryRoutes"));
    }

    void init()
    {
        f = std::make_unique<StandInFixture>(repoFile(QStringLiteral("localservice/seed.json")).toStdString());
        hub = std::make_unique<NotificationHub>();
    }

    void cleanup()
    {
        f.reset(); // ends the open streams, then stops the server
        hub.reset();
    }

    // Each row is a run of its own, with init and cleanup around it. The id x need not name an
    // agent, because the refusal expected is the one for the missing session.
    void everyRouteNeedsASession_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("projects") << "GET" << "api/v2/projects";
        QTest::newRow("members") << "GET" << "api/v2/projects/ceramics-webshop/members";
        QTest::newRow("rename project") << "PATCH" << "api/v2/projects/ceramics-webshop";
        QTest::newRow("delete project") << "DELETE" << "api/v2/projects/ceramics-webshop";
        QTest::newRow("create agent") << "POST" << "api/v2/custom-agents";
        QTest::newRow("change agent") << "PATCH" << "api/v2/custom-agents/x";
        QTest::newRow("delete agent") << "DELETE" << "api/v2/custom-agents/x";
    }
    void everyRouteNeedsASession()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        // There is no signIn before this request, which is the point of the test. A request that
        // succeeds leaves error empty, so it is checked before it is read.
        const auto error = apiErrorOf(plainRequest(*f->client, method, path));
        QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
    }

    // The seed shows every section of every tab, and project participants only under
    // their project.
    void theSeedFillsEverySection()
    {
        f->signIn();
        auto vm = loadedDirectory();
        vm->navigation().setTab(SidebarTab::Chat);
        QCOMPARE(sectionIds(vm->tabbedSections()), QStringList{QStringLiteral("__chats")});
        vm->navigation().setTab(SidebarTab::Agents);
        QCOMPARE(sectionIds(vm->tabbedSections()),
                 (QStringList{QStringLiteral("__teams"), QStringLiteral("__employees"), QStringLiteral("__workflow")}));
        vm->navigation().setTab(SidebarTab::Projects);
        QCOMPARE(sectionIds(vm->tabbedSections()), QStringList{QStringLiteral("__projects")});

        // The content team and Milo work in the webshop project.
        QVERIFY(vm->directory().projectMemberTeamSlugs().contains(QStringLiteral("content")));
        // Participants leave the general sections: Milo and the content team are found under the
        // project and not in sections(), while the growth team is still listed there. The roster
        // of 2 is those two.
        QVERIFY(vm->directory().projectMemberAgentIDs().contains(miloId));
        QVERIFY(!listed(vm->directory().sections(), QStringLiteral("team:content")));
        QVERIFY(!listed(vm->directory().sections(), miloId));
        QVERIFY(listed(vm->directory().sections(), QStringLiteral("team:growth")));
        QCOMPARE(vm->directory().projectRosters().value(QStringLiteral("ceramics-webshop")).size(), 2);
        // A project without participants is known empty without asking.
        QVERIFY(f->server.requests("GET", "/api/v2/projects/spring-trade-fair/members").empty());
        // The size alone does not show that the roster is known, since value() also gives an empty
        // list for a missing key.
        QCOMPARE(vm->directory().projectRosters().value(QStringLiteral("spring-trade-fair")).size(), 0);
        QCOMPARE(vm->directory().teamUnread().value(QStringLiteral("growth")), qint64(3));
    }

    void projectRenameAndDelete()
    {
        f->signIn();
        auto vm = loadedDirectory();
        // The spaces around the new name are trimmed from the label. The slug stays as it was,
        // which is why the deletion below still uses ceramics-webshop.
        runTask(vm->directory().renameProject(QStringLiteral("ceramics-webshop"), QStringLiteral("  Stoneware shop ")));
        QVERIFY(!vm->directory().projectActionError());
        QCOMPARE(vm->directory().projects().first().label, QStringLiteral("Stoneware shop"));
        QCOMPARE(vm->directory().projects().first().slug, QStringLiteral("ceramics-webshop"));

        const qsizetype before = vm->directory().projects().size();
        QVERIFY(runTask(vm->directory().deleteProject(QStringLiteral("ceramics-webshop"))));
        // The list is reloaded after the deletion, so the wait needs both signs: loading has ended
        // and exactly one project fewer is there.
        QVERIFY(QTest::qWaitFor([&] { return !vm->directory().projectsLoading() && vm->directory().projects().size() == before - 1; }, 5000));
        // Its former participants are back on the agents tab.
        QVERIFY(listed(vm->directory().sections(), QStringLiteral("team:content")));
        QVERIFY(listed(vm->directory().sections(), miloId));

        // A second deletion does not throw: the task returns false and the service's text is left
        // in projectActionError.
        QVERIFY(!runTask(vm->directory().deleteProject(QStringLiteral("ceramics-webshop"))));
        QCOMPARE(vm->directory().projectActionError(), std::optional<QString>(QStringLiteral("Project not found")));
    }

    // One employee's record lists its tools as they were sent and, beside them, the ids of
    // the tools in force; a change of the tools must send a list, and a status one it knows.
    void toolsAndStatusOfARecord()
    {
        f->signIn();
        AgentService agents(*f->client);
        const JSONObject ada = runTask(agents.rawDetail(adaId));
        // The dereference needs tools to be a list in the seeded record.
        const JSONValue::Array tools = *ada.value(QStringLiteral("tools")).arrayValue();
        QCOMPARE(tools.size(), 5);
        QCOMPARE(tools.first(), JSONValue("send-email"));
        QCOMPARE(tools.last(), JSONValue(7));
        // Of the five entries sent, among them the bare number 7, only two ids are in force.
        QCOMPARE(ada.value(QStringLiteral("runtime_tool_ids")),
                 JSONValue(JSONValue::Array{JSONValue("send-email"), JSONValue("deep-research")}));

        // A tool may be sent as an object with an id. The new list replaces the old one, so the
        // two earlier ids are gone on the next read.
        runTask(agents.patch(adaId, {{QStringLiteral("tools"), JSONValue::Array{JSONValue(JSONObject{
                                                                    {QStringLiteral("id"), QStringLiteral("code-exec")}})}}}));
        QCOMPARE(runTask(agents.rawDetail(adaId)).value(QStringLiteral("runtime_tool_ids")),
                 JSONValue(JSONValue::Array{JSONValue("code-exec")}));

        // Each body is wrong in one way: a string where a list belongs, and a status word the
        // service does not know.
        const QList<std::pair<JSONObject, QString>> refused{
            {{{QStringLiteral("tools"), QStringLiteral("code-exec")}}, QStringLiteral("Tools must be a list.")},
            {{{QStringLiteral("status"), QStringLiteral("paused")}}, QStringLiteral("Unknown status.")},
        };
        for (const auto& [body, message] : refused) {
            const auto error = apiErrorOf(agents.patch(adaId, body));
            QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
            QCOMPARE(error->errorDescription(), std::optional<QString>(message));
        }
    }

    void agentChangesRoundTrip()
    {
        f->signIn();
        auto vm = loadedDirectory();
        // The message has two lines, and only the first becomes the chat's name.
        runTask(vm->navigation().createModelChat(std::nullopt, QStringLiteral("Which glaze sells best?\nCompare last quarter.")));
        // Creating the chat makes the directory load again; the search below has to wait for that.
        QVERIFY(QTest::qWaitFor([&] { return !vm->directory().isLoading(); }, 5000));
        const QString chatId = vm->navigation().selectedId().value_or(QString());
        // The iterator is read only before the rename and the load further down, which may change
        // the list it points into.
        const auto chat = std::find_if(vm->directory().agents().cbegin(), vm->directory().agents().cend(),
                                       [&chatId](const Agent& a) { return a.id == chatId; });
        QVERIFY(chat != vm->directory().agents().cend());
        QCOMPARE(chat->name, QStringLiteral("Which glaze sells best?"));
        QCOMPARE(chat->presetKind(), std::optional<QString>(QStringLiteral("model_chat")));
        // A chat made now has no history: nothing the owner did not write shows in it.
        const QJsonObject history = QJsonDocument::fromJson(
            runTask(plainRequest(*f->client, QStringLiteral("GET"), QStringLiteral("api/v2/custom-agents/") + chatId + QStringLiteral("/chat")))).object();
        QVERIFY2(history.value(QStringLiteral("messages")).toArray().isEmpty(), QJsonDocument(history).toJson().constData());

        runTask(vm->directory().rename(chatId, QStringLiteral("Glazes")));
        runTask(vm->directory().deleteChat(chatId));
        runTask(vm->directory().load());
        // Held in a local so that both iterators below belong to the same list.
        const QList<Agent> modelChats = vm->directory().modelChatAgents();
        QVERIFY(std::none_of(modelChats.cbegin(), modelChats.cend(),
                             [&chatId](const Agent& a) { return a.id == chatId; }));
        QVERIFY(!vm->directory().error());

        // Deleting Milo takes him out of the webshop's roster.
        runTask(vm->directory().deleteAgent(miloId));
        QVERIFY(!vm->directory().agentActionError());
        // No load is called after the deletion, yet the roster has gone from 2 to 1: the content
        // team remains.
        QCOMPARE(vm->directory().projectRosters().value(QStringLiteral("ceramics-webshop")).size(), 1);
        QVERIFY(!vm->directory().projectMemberAgentIDs().contains(miloId));
    }
};

QTEST_GUILESS_MAIN(TestStandInDirectoryRoutes)
#include "tst_StandInDirectoryRoutes.moc"
