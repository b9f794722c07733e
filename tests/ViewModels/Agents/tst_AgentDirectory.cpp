#include "IdsOf.h"
#include "Models/Json/JsonDecode.h"
#include "Services/Foundation/NotificationHub.h"
#include "TestSupport.h"
#include "ViewModels/Agents/AgentDirectory.h"
#include "App/Shell/DirectoryWiring.h"

#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One agent as the service sends it: active unless `extra` says otherwise.
QString agent(const QString& id, const QString& name, const QString& extra = {})
{
    QString json = QStringLiteral(R"({"id":"%1","name":"%2")").arg(id, name);
    if (!extra.contains(QLatin1String("\"status\"")))
        json += QStringLiteral(R"(,"status":"active")");
    if (!extra.isEmpty())
        json += QLatin1Char(',') + extra;
    return json + QLatin1Char('}');
}

std::string listJson(const QStringList& agents)
{
    return (QStringLiteral(R"({"agents":[)") + agents.join(QLatin1Char(',')) + QStringLiteral("]}")).toStdString();
}

AgentsListResponse reply(const QStringList& agents)
{
    return JsonDecode<AgentsListResponse>::decode(Json::parseDocument(QByteArray::fromStdString(listJson(agents))));
}

// The directory's usual list: a team of two, an employee, an archived employee and a lead
// whose status is a draft.
QStringList usualList()
{
    return {agent("s1", "ann-sales", R"("agent_group":"Sales")"), agent("s2", "bob-sales", R"("agent_group":"Sales")"),
            agent("e1", "Eve"), agent("x1", "Old", R"("status":"archived")"),
            agent("o1", "Lead", R"("is_orchestrator":true,"status":"draft")")};
}

} // namespace

// The directory on its own, with no navigation or sidebar over it: it lists, looks up and
// tells what left it; it keeps no selection.
class TestAgentDirectory : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    std::unique_ptr<NotificationHub> hub;
    QTemporaryDir settingsDir;

    std::unique_ptr<AgentDirectory> makeDirectory()
    {
        return std::make_unique<AgentDirectory>(DirectoryWiring::directoryServices(*f->client, hub.get()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        useScratchSettings(settingsDir.path(), QStringLiteral("tst_AgentDirectory"));
    }

    void init()
    {
        QSettings().remove(AgentDirectory::modelChatIdsKey);
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
    }

    void cleanup()
    {
        f.reset();
        hub.reset();
    }

    // A fetched list is put in order and grouped, and told applied once.
    void aLoadListsGroupsAndTellsItOnce()
    {
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson(usualList())});
        auto directory = makeDirectory();
        QSignalSpy applied(directory.get(), &AgentDirectory::listApplied);
        runTask(directory->load());
        QCOMPARE(applied.size(), 1);
        QCOMPARE(idsOf(directory->agents()), (QStringList{"o1", "s1", "s2", "e1", "x1"}));
        QCOMPARE(idsOf(directory->allTeamItems()), QStringList{"team:sales"});
        QStringList sections;
        for (const SidebarSection& section : directory->sections())
            sections.append(section.id + QLatin1Char('=') + idsOf(section.items).join(QLatin1Char(',')));
        QCOMPARE(sections, (QStringList{"__teams=team:sales", "__employees=e1", "__workflow="}));
        QVERIFY(!directory->isLoading());

        directory->applyPrefetched(reply({agent("e1", "Eve")}));
        QCOMPARE(applied.size(), 2);
        QVERIFY(directory->allTeamItems().isEmpty());
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("itemId");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("backend"); // "" for none
        QTest::newRow("an active employee") << "e1" << true << "e1";
        QTest::newRow("a team formed from group labels") << "team:sales" << true << "team:sales";
        QTest::newRow("a lead whatever its status") << "o1" << true << "o1";
        QTest::newRow("an archived employee: not listed, still its conversation") << "x1" << false << "x1";
        QTest::newRow("a team no one belongs to") << "team:ops" << false << "";
        QTest::newRow("an id the directory never heard of") << "zz" << false << "";
        QTest::newRow("a project's identity") << "project:shop" << false << "";
    }
    void lookups()
    {
        QFETCH(QString, itemId);
        QFETCH(bool, listed);
        QFETCH(QString, backend);
        auto directory = makeDirectory();
        directory->applyPrefetched(reply(usualList()));
        QCOMPARE(directory->lists(itemId), listed);
        const std::optional<ChatBackend> found = directory->backend(itemId);
        QCOMPARE(found ? found->id() : QString(), backend);
        QCOMPARE(directory->orchestratorAgent().value_or(Agent{}).id, QStringLiteral("o1"));
    }

    // What leaves the directory is told, so that whatever points at it can move on: a chat at
    // once (before it is archived), an employee only once the service deleted it, a project
    // as it is taken off the list.
    void removalsAreTold_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told"); // the signal told with its argument, "" for none
        QTest::newRow("a chat, before its archiving is answered") << "deleteChat" << 0 << "chatRemoved:c1";
        QTest::newRow("a chat whose archiving is refused is still off the list") << "deleteChat" << 500 << "chatRemoved:c1";
        QTest::newRow("an employee the service deleted") << "deleteAgent" << 200 << "agentDeleted:e1";
        QTest::newRow("an employee the service kept") << "deleteAgent" << 500 << "";
        QTest::newRow("a project taken off the list") << "removeProject" << 0 << "projectRemoved:shop";
    }
    void removalsAreTold()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, told);
        f->server.script("PATCH", "/api/v2/custom-agents/c1", {status ? status : 200, "{}"});
        f->server.script("DELETE", "/api/v2/custom-agents/e1", {status ? status : 200, R"({"ok":true})"});
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson({agent("e1", "Eve")})});
        auto directory = makeDirectory();
        directory->applyPrefetched(reply({agent("e1", "Eve"), agent("c1", "Ask", R"("preset_kind":"model_chat")")}));
        QStringList heard;
        connect(directory.get(), &AgentDirectory::chatRemoved, this,
                [&](const QString& id) { heard.append(QStringLiteral("chatRemoved:") + id); });
        connect(directory.get(), &AgentDirectory::agentDeleted, this,
                [&](const QString& id) { heard.append(QStringLiteral("agentDeleted:") + id); });
        connect(directory.get(), &AgentDirectory::projectRemoved, this,
                [&](const QString& slug) { heard.append(QStringLiteral("projectRemoved:") + slug); });

        if (action == QLatin1String("deleteChat")) {
            auto running = directory->deleteChat(QStringLiteral("c1"));
            QCOMPARE(heard, QStringList{told});
            QCOMPARE(idsOf(directory->agents()), QStringList{"e1"});
            runTask(std::move(running));
        } else if (action == QLatin1String("deleteAgent")) {
            auto running = directory->deleteAgent(QStringLiteral("e1"));
            QVERIFY(heard.isEmpty());
            runTask(std::move(running));
            QCOMPARE(directory->agentActionError().has_value(), told.isEmpty());
        } else {
            directory->setProject(Project{.slug = QStringLiteral("shop"), .label = QStringLiteral("Shop")});
            directory->removeProjectLocally(QStringLiteral("shop"));
            QVERIFY(directory->projects().isEmpty());
        }
        QCOMPARE(heard, told.isEmpty() ? QStringList{} : QStringList{told});
    }

    // A new model chat is listed first and remembered on this computer, and its id answered;
    // a refused one answers nothing and leaves the list and the preference alone.
    void aNewModelChatAnswersItsId_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("created") << 201 << "c9" << QStringList{"c9", "e1"};
        QTest::newRow("refused") << 500 << "" << QStringList{"e1"};
    }
    void aNewModelChatAnswersItsId()
    {
        QFETCH(int, status);
        QFETCH(QString, answered);
        QFETCH(QStringList, listed);
        const std::string created = status == 201 ? agent("c9", "Plan").toStdString() : R"({"error":"Down"})";
        f->server.script("POST", "/api/v2/custom-agents", {status, created});
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson({agent("e1", "Eve")})});
        auto directory = makeDirectory();
        directory->applyPrefetched(reply({agent("e1", "Eve")}));
        const std::optional<QString> id = runTask(directory->createModelChat(std::nullopt, QStringLiteral("Plan")));
        QCOMPARE(id.value_or(QString()), answered);
        QCOMPARE(idsOf(directory->agents()), listed);
        QCOMPARE(directory->localModelChatIds().contains(QStringLiteral("c9")), !answered.isEmpty());
        QCOMPARE(directory->error().has_value(), answered.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAgentDirectory)
#include "tst_AgentDirectory.moc"
