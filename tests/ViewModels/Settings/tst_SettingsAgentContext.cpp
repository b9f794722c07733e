#include "StandInFixture.h"
#include "StandInSignIn.h"
#include "TestSupport.h"

#include "ViewModels/Settings/SettingsAgentContext.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString key = QStringLiteral("qx-settings-agent-id");

// A directory reply of these entries: "id" an employee, "id:team" a team entry, "id:" no type.
std::string directory(const QStringList& entries)
{
    QJsonArray agents;
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char(':'));
        QJsonObject agent{{"id", parts[0]}, {"name", parts[0].toUpper()}};
        if (parts.size() == 1)
            agent.insert(QStringLiteral("agent_type"), QStringLiteral("employee"));
        else if (!parts[1].isEmpty())
            agent.insert(QStringLiteral("agent_type"), parts[1]);
        agents.append(agent);
    }
    return QJsonDocument(QJsonObject{{"agents", agents}}).toJson().toStdString();
}

QStringList ids(const SettingsAgentContext& context)
{
    QStringList out;
    for (const Agent& agent : context.agents())
        out << agent.id;
    return out;
}

QString stored()
{
    return QSettings().value(key).toString();
}

} // namespace

class TestSettingsAgentContext : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("tst_SettingsAgentContext"));
    }
    void init() { QSettings().clear(); }
    void cleanup() { drainEvents(); }

    // How a reply settles the list and the choice. `held`: a choice made before it (on a first
    // load of the held agent), "" none; `stored`: the preference before, "" none; after: the
    // choice and the preference, "" meaning none (the key absent).
    void replySettlesTheChoice_data()
    {
        QTest::addColumn<QString>("storedBefore");
        QTest::addColumn<QString>("held");
        QTest::addColumn<QStringList>("reply");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("selectedId");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("stored agent listed") << "b" << "" << QStringList{"a", "b"} << QStringList{"a", "b"} << "b" << "b";
        QTest::newRow("stored agent gone") << "z" << "" << QStringList{"a", "b"} << QStringList{"a", "b"} << "a" << "a";
        QTest::newRow("stored agent is a team") << "t" << "" << QStringList{"t:team", "a"} << QStringList{"a"} << "a"
                                                << "a";
        QTest::newRow("nothing stored") << "" << "" << QStringList{"a", "b"} << QStringList{"a", "b"} << "a" << "a";
        QTest::newRow("held choice beats the stored one")
            << "a" << "b" << QStringList{"a", "b"} << QStringList{"a", "b"} << "b" << "a";
        QTest::newRow("only teams, a choice held: none, key removed")
            << "" << "b" << QStringList{"t:team", "u:team"} << QStringList{} << "" << "";
        QTest::newRow("only teams, nothing held: the stored choice stays")
            << "b" << "" << QStringList{"t:team"} << QStringList{} << "" << "b";
        // Only exactly "team" is a team entry; an entry without a type stays.
        QTest::newRow("types kept") << "" << "" << QStringList{"a:", "b:Team", "c:teams", "d:team"}
                                    << QStringList{"a", "b", "c"} << "a" << "a";
    }
    void replySettlesTheChoice()
    {
        QFETCH(QString, storedBefore);
        QFETCH(QString, held);
        QFETCH(QStringList, reply);
        QFETCH(QStringList, listed);
        QFETCH(QString, selectedId);
        QFETCH(QString, storedAfter);
        if (!storedBefore.isEmpty())
            QSettings().setValue(key, storedBefore);
        LoopbackFixture loopback;
        SettingsAgentContext context{{AgentService(*loopback.client)}};
        if (!held.isEmpty()) {
            loopback.server.script("GET", "/api/v2/custom-agents", {200, directory({held})});
            runTask(context.load());
            context.setSelectedId(held);
            QSettings().setValue(key, storedBefore); // what another window stored meanwhile
            if (storedBefore.isEmpty())
                QSettings().remove(key);
        }
        loopback.server.script("GET", "/api/v2/custom-agents", {200, directory(reply)});
        runTask(context.reload());
        QCOMPARE(ids(context), listed);
        QCOMPARE(context.selectedId().value_or(QString()), selectedId);
        QCOMPARE(context.selected() ? context.selected()->id : QString(), selectedId);
        QCOMPARE(QSettings().contains(key), !storedAfter.isEmpty());
        QCOMPARE(stored(), storedAfter);
        QVERIFY(context.isLoaded());
        QVERIFY(!context.isLoading());
        QVERIFY(!context.error());
        // The request as the directory's: its one query item.
        const auto requests = loopback.server.requests("GET", "/api/v2/custom-agents");
        QCOMPARE(requests.back().rawQuery(), std::string("include_activity=1"));
    }

    // (The held choice is assigned unchanged, so the stored one is not rewritten.)

    // A choice of an id no agent has: the first agent shows while the choice keeps the id.
    void unknownChoiceShowsTheFirst()
    {
        LoopbackFixture loopback;
        loopback.server.script("GET", "/api/v2/custom-agents", {200, directory({"a", "b"})});
        SettingsAgentContext context{{AgentService(*loopback.client)}};
        runTask(context.load());
        context.setSelectedId(QStringLiteral("gone"));
        QCOMPARE(context.selectedId(), std::optional<QString>(QStringLiteral("gone")));
        QCOMPARE(context.selected()->id, QStringLiteral("a"));
        QCOMPARE(stored(), QStringLiteral("gone"));
    }

    // Assigning the choice it holds tells no one and writes nothing.
    void sameChoiceChangesNothing()
    {
        LoopbackFixture loopback;
        loopback.server.script("GET", "/api/v2/custom-agents", {200, directory({"a", "b"})});
        SettingsAgentContext context{{AgentService(*loopback.client)}};
        runTask(context.load());
        QCOMPARE(stored(), QStringLiteral("a"));
        QSettings().setValue(key, QStringLiteral("written elsewhere"));
        QSignalSpy changed(&context, &SettingsAgentContext::selectedIdChanged);
        context.setSelectedId(QStringLiteral("a"));
        QCOMPARE(changed.size(), 0);
        QCOMPARE(stored(), QStringLiteral("written elsewhere"));
        context.setSelectedId(QStringLiteral("b"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(stored(), QStringLiteral("b"));
        context.setSelectedId(std::nullopt);
        QVERIFY(!QSettings().contains(key));
    }

    // 401: signed out and loaded; the list stays, no error, and no later load asks again.
    void unauthorizedIsSignedOutAndLoaded()
    {
        LoopbackFixture loopback;
        loopback.server.script("GET", "/api/v2/custom-agents", {200, directory({"a"})});
        SettingsAgentContext context{{AgentService(*loopback.client)}};
        runTask(context.load());
        loopback.server.script("GET", "/api/v2/custom-agents", {401, errorBody("Not signed in.")});
        runTask(context.reload());
        QVERIFY(context.needsLogin());
        QVERIFY(!context.error());
        QCOMPARE(ids(context), QStringList{"a"});
        runTask(context.load());
        QCOMPARE(loopback.server.requests("GET", "/api/v2/custom-agents").size(), size_t(2));
    }

    // Whether load() asks the directory again after these replies (the first through load(),
    // the others through reload()): not after a list or a sign-in, again after any failure
    // that came last.
    void whenLoadAsksAgain_data()
    {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("asksAgain");
        QTest::newRow("a list") << QList<int>{200} << false;
        QTest::newRow("a sign-in") << QList<int>{401} << false;
        QTest::newRow("a failure") << QList<int>{500} << true;
        QTest::newRow("a failure after a sign-in") << QList<int>{401, 500} << true;
        QTest::newRow("a failure after a list") << QList<int>{200, 500} << false;
    }
    void whenLoadAsksAgain()
    {
        QFETCH(QList<int>, statuses);
        QFETCH(bool, asksAgain);
        LoopbackFixture loopback;
        SettingsAgentContext context{{AgentService(*loopback.client)}};
        for (qsizetype i = 0; i < statuses.size(); ++i) {
            const int status = statuses.at(i);
            loopback.server.script("GET", "/api/v2/custom-agents",
                                   {status, status == 200 ? directory({"a"}) : errorBody("Directory is down.")});
            runTask(i == 0 ? context.load() : context.reload());
        }
        runTask(context.load());
        QCOMPARE(loopback.server.requests("GET", "/api/v2/custom-agents").size(),
                 size_t(statuses.size() + (asksAgain ? 1 : 0)));
        QCOMPARE(context.isLoaded(), !asksAgain);
    }

    // Another failure shows its text, keeps the list and the choice, and the next load tries
    // again; the load that then succeeds clears the text.
    void failureKeepsListAndRetries()
    {
        LoopbackFixture loopback;
        loopback.server.script("GET", "/api/v2/custom-agents", {500, errorBody("Directory is down.")});
        SettingsAgentContext context{{AgentService(*loopback.client)}};
        runTask(context.load());
        QCOMPARE(context.error(), std::optional<QString>(QStringLiteral("Directory is down.")));
        QVERIFY(!context.isLoaded());
        QVERIFY(!context.needsLogin());
        QVERIFY(!context.isLoading());
        loopback.server.script("GET", "/api/v2/custom-agents", {200, directory({"a", "b"})});
        runTask(context.load());
        QVERIFY(!context.error());
        context.setSelectedId(QStringLiteral("b"));
        loopback.server.script("GET", "/api/v2/custom-agents", {200, R"({"agents": "not a list"})"});
        runTask(context.reload());
        QVERIFY(context.error());
        QCOMPARE(ids(context), (QStringList{"a", "b"}));
        QCOMPARE(context.selectedId(), std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(loopback.server.requests("GET", "/api/v2/custom-agents").size(), size_t(3));
    }

    // A load asked for while one runs returns at once; a load superseded by a newer one
    // records nothing of its own.
    void overlappingLoads()
    {
        LoopbackFixture loopback;
        ScriptedReply slow{200, directory({"old"})};
        slow.delay = std::chrono::milliseconds(300);
        loopback.server.script("GET", "/api/v2/custom-agents", slow);
        SettingsAgentContext context{{AgentService(*loopback.client)}};
        auto first = context.load();
        QVERIFY(context.isLoading());
        runTask(context.load()); // returns at once
        QVERIFY(context.isLoading());
        QTRY_COMPARE(loopback.server.requests("GET", "/api/v2/custom-agents").size(), size_t(1));
        loopback.server.script("GET", "/api/v2/custom-agents", {200, directory({"new"})});
        runTask(context.reload());
        runTask(std::move(first));
        QCOMPARE(ids(context), QStringList{"new"});
        QVERIFY(!context.error());
        QVERIFY(!context.isLoading());
    }

    // Against the stand-in: the account's team entry is left out, its two employees stay,
    // the one without a type included.
    void standInDropsTheTeamEntry()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        signInAs(f, QStringLiteral("ines.duarte@example.com"));
        SettingsAgentContext context{{AgentService(*f.client)}};
        runTask(context.load());
        QCOMPARE(ids(context), (QStringList{"b61f0c9e-2d47-4a3b-8e15-7c4d2a9f6e03", "3c7e9b15-8a2d-4e6f-b041-9f5a3d7c2e18"}));
        QCOMPARE(context.selectedId(), std::optional<QString>(QStringLiteral("b61f0c9e-2d47-4a3b-8e15-7c4d2a9f6e03")));
        f.service.shutdown();
    }

private:
    QTemporaryDir m_settingsDir;
};

QTEST_GUILESS_MAIN(TestSettingsAgentContext)
#include "tst_SettingsAgentContext.moc"
