// The stand-in's workflow marketplace, driven through the marketplace service: two pages
// from the seed, the account's own workflow marked, an install that makes a worker, and
// the refusals of a second install, an own workflow and an unknown cursor.

#include "Net/Http/APIError.h"
#include "Services/Marketplace/WorkflowMarketplaceService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

class tst_StandInWorkflowMarketplaceRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void twoPagesThenInstall()
    {
        const WorkflowMarketplaceService market(*f->client);
        const WorkflowMarketplacePage first = runTask(market.list(std::nullopt));
        QCOMPARE(first.workflows.size(), 3);
        QVERIFY(first.nextCursor);
        QCOMPARE(first.workflows.at(0).creatorLabel(), QStringLiteral("@mira"));
        QCOMPARE(first.workflows.at(0).metadata(), QStringLiteral("3 steps \u00b7 2 tools \u00b7 41 adds"));
        QCOMPARE(first.workflows.at(1).metadata(), QStringLiteral("2 steps \u00b7 1 tool \u00b7 1 add"));
        QVERIFY(first.workflows.at(2).owned);
        QVERIFY(!first.workflows.at(2).description);
        const WorkflowMarketplacePage second = runTask(market.list(first.nextCursor));
        QCOMPARE(second.workflows.size(), 2);
        QVERIFY(!second.nextCursor);

        const std::optional<QString> agentId = runTask(market.install(QStringLiteral("wf-review-radar")));
        QVERIFY(agentId);
        const QJsonObject agent = QJsonDocument::fromJson(runTask(f->client->getRaw(
                                                              QStringLiteral("api/v2/custom-agents/") + *agentId)))
                                      .object();
        QCOMPARE(agent.value(u"agent_type").toString(), QStringLiteral("worker"));
        QCOMPARE(agent.value(u"playbook").toArray().size(), 4);
        const WorkflowMarketplacePage again = runTask(market.list(first.nextCursor));
        QCOMPARE(again.workflows.first().installedAgentId, agentId);
        QCOMPARE(again.workflows.first().installsCount, 1);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("own workflow") << QStringLiteral("api/v2/workflow-marketplace/wf-standup-notes/install") << 409;
        QTest::newRow("unknown workflow") << QStringLiteral("api/v2/workflow-marketplace/nope/install") << 404;
    }
    void refusals()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        const auto error = apiErrorOf(f->client->postJSONRaw(path, JSONObject()));
        QVERIFY(error);
        QCOMPARE(error->status(), status);
    }

    void secondInstallAndBadCursorRefused()
    {
        const WorkflowMarketplaceService market(*f->client);
        runTask(market.install(QStringLiteral("wf-meeting-prep")));
        QCOMPARE(apiErrorOf(market.install(QStringLiteral("wf-meeting-prep")))->status(), 409);
        QCOMPARE(apiErrorOf(market.list(QStringLiteral("x")))->status(), 400);
    }
};

QTEST_GUILESS_MAIN(tst_StandInWorkflowMarketplaceRoutes)
#include "tst_StandInWorkflowMarketplaceRoutes.moc"
