#include "Services/Artifacts/ArtifactShelfService.h"

#include "Core/Foundation/APIError.h"
#include "StandInFixture.h"

#include <QTest>

// The shelves of an employee and a team: the stand-in's routes, the identifier encoded
// into the path, and the lenient reading of the reply.
class TestArtifactShelfService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void standInShelves()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f.signIn();
        ArtifactShelfService service(*f.client);
        const QList<AgentFileItem> agent =
            runTask(service.agentFiles(QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11")));
        QVERIFY(agent.size() >= 7);
        QVERIFY(std::all_of(agent.cbegin(), agent.cend(), [](const AgentFileItem& item) { return !item.url.isEmpty(); }));
        const QList<AgentFileItem> team = runTask(service.teamFiles(QStringLiteral("growth")));
        QVERIFY(team.size() >= 7);
        QVERIFY_THROWS_EXCEPTION(APIError, runTask(service.teamFiles(QStringLiteral("no-such-team"))));
    }

    // Both paths carry the identifier as one encoded segment, whatever it holds.
    void identifiersAreEncoded()
    {
        LoopbackFixture f;
        f.server.script("GET", "/api/v2/custom-agents/a/b?c/files", {200, "{\"files\":[]}", "application/json", {}, {}});
        f.server.script("GET", "/api/v2/teams/x y/z/files", {200, "{\"files\":[]}", "application/json", {}, {}});
        ArtifactShelfService service(*f.client);
        QVERIFY(runTask(service.agentFiles(QStringLiteral("a/b?c"))).isEmpty());
        QVERIFY(runTask(service.teamFiles(QStringLiteral("x y/z"))).isEmpty());
        const auto sent = f.server.requests();
        QCOMPARE(int(sent.size()), 2);
        QCOMPARE(sent.at(0).target, std::string("/api/v2/custom-agents/a%2Fb%3Fc/files"));
        QCOMPARE(sent.at(1).target, std::string("/api/v2/teams/x%20y%2Fz/files"));
    }

    // A reply that is an object always reads: a missing or malformed list, or one element
    // without a text address, is an empty shelf. Anything else is a decoding failure.
    void lenientReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("count"); // -1: the request fails
        QTest::newRow("empty list") << QByteArray("{\"files\":[]}") << 0;
        QTest::newRow("empty object") << QByteArray("{}") << 0;
        QTest::newRow("files not a list") << QByteArray("{\"files\":{\"url\":\"https://a\"}}") << 0;
        QTest::newRow("one element without url")
            << QByteArray("{\"files\":[{\"url\":\"https://a\"},{\"name\":\"b\"}]}") << 0;
        QTest::newRow("url not text") << QByteArray("{\"files\":[{\"url\":5}]}") << 0;
        QTest::newRow("optional members of the wrong type")
            << QByteArray("{\"files\":[{\"url\":\"https://a\",\"name\":3,\"by_agent\":\"yes\"},{\"url\":\"https://b\"}]}")
            << 2;
        QTest::newRow("a list at the top") << QByteArray("[]") << -1;
    }
    void lenientReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        LoopbackFixture f;
        f.server.script("GET", "/api/v2/custom-agents/e/files", {200, reply.toStdString(), "application/json", {}, {}});
        ArtifactShelfService service(*f.client);
        if (count < 0) {
            QVERIFY_THROWS_EXCEPTION(APIError, runTask(service.agentFiles(QStringLiteral("e"))));
            return;
        }
        const QList<AgentFileItem> files = runTask(service.agentFiles(QStringLiteral("e")));
        QCOMPARE(files.size(), count);
        if (count == 2) {
            QCOMPARE(files.at(0).url, QStringLiteral("https://a"));
            QCOMPARE(files.at(0).name, std::nullopt);
            QCOMPARE(files.at(0).byAgent, std::nullopt);
        }
    }
};

QTEST_GUILESS_MAIN(TestArtifactShelfService)
#include "tst_ArtifactShelfService.moc"
