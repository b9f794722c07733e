// The stand-in's workflow marketplace, driven through the marketplace service: two pages
// from the seed, the account's own workflow marked, an install that makes a worker, and
// the refusals of a second install, an own workflow and an unknown cursor; a worker
// offered or withdrawn (an installed copy refused with 403), which its pages then follow.

#include "Core/Foundation/APIError.h"
#include "Services/Marketplace/WorkflowMarketplaceService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// Drives the marketplace from both sides: browsing and installing through
// WorkflowMarketplaceService, and offering a worker either through that service or with raw PATCH
// bodies where the body itself is under test. The two meet in pagesFollowWhatIsOffered, where a
// changed offer must show in the listed pages. Workflows are named by their wf- ids and workers by
// their agent ids, both taken from the seed.
class tst_StandInWorkflowMarketplaceRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;

private Q_SLOTS:
    // Qt runs this before every data row as well, so a row that withdraws or offers a worker
    // starts from the seed and leaves nothing behind for the next one.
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
        // A cursor is given only while more pages follow; the second page, with the last two of
        // the five workflows, has none.
        QVERIFY(first.nextCursor);
        QCOMPARE(first.workflows.at(0).creatorLabel(), QStringLiteral("@mira"));
        QCOMPARE(first.workflows.at(0).metadata(), QStringLiteral("3 steps \u00b7 2 tools \u00b7 41 adds"));
        // Counts of one use the singular, "1 tool" and "1 add", which the row above can't show.
        QCOMPARE(first.workflows.at(1).metadata(), QStringLiteral("2 steps \u00b7 1 tool \u00b7 1 add"));
        QVERIFY(first.workflows.at(2).owned);
        // A workflow without a description has no value here, as distinct from an empty text.
        QVERIFY(!first.workflows.at(2).description);
        const WorkflowMarketplacePage second = runTask(market.list(first.nextCursor));
        QCOMPARE(second.workflows.size(), 2);
        QVERIFY(!second.nextCursor);

        // The returned id is that of the worker just made, so the agent can be fetched by it
        // below.
        const std::optional<QString> agentId = runTask(market.install(QStringLiteral("wf-review-radar")));
        QVERIFY(agentId);
        const QJsonObject agent = QJsonDocument::fromJson(runTask(f->client->getRaw(
                                                              QStringLiteral("api/v2/custom-agents/") + *agentId)))
                                      .object();
        QCOMPARE(agent.value(u"agent_type").toString(), QStringLiteral("worker"));
        QCOMPARE(agent.value(u"playbook").toArray().size(), 4);
        // The cursor from before the install still leads to the same page, whose first entry now
        // carries the new worker's id and one install.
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
        // Posts directly with an empty object, so the path alone decides the outcome.
        const auto error = apiErrorOf(f->client->postJSONRaw(path, JSONObject()));
        QVERIFY(error);
        QCOMPARE(error->status(), status);
    }

    void secondInstallAndBadCursorRefused()
    {
        const WorkflowMarketplaceService market(*f->client);
        // The first install has to succeed, or the 409 on the next line would prove nothing about
        // repeating it.
        runTask(market.install(QStringLiteral("wf-invoice-chaser")));
        QCOMPARE(apiErrorOf(market.install(QStringLiteral("wf-invoice-chaser")))->status(), 409);
        // The seeded copy of "Meeting prep" counts as installed.
        QCOMPARE(apiErrorOf(market.install(QStringLiteral("wf-meeting-prep")))->status(), 409);
        QCOMPARE(apiErrorOf(market.list(QStringLiteral("x")))->status(), 400);
    }

    // A status of 0 stands for a request that must succeed. An installed copy is refused only when
    // it is offered; withdrawing it is accepted, even though it was never on offer through this
    // test.
    void offering_data()
    {
        QTest::addColumn<QString>("worker");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("own worker withdrawn") << standUpNotes << QByteArray(R"({"available": false})") << 0;
        QTest::newRow("installed copy offered") << meetingPrep << QByteArray(R"({"available": true})") << 403;
        QTest::newRow("installed copy withdrawn") << meetingPrep << QByteArray(R"({"available": false})") << 0;
        QTest::newRow("an employee") << QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84")
                                     << QByteArray(R"({"available": true})") << 400;
        QTest::newRow("unknown worker") << QStringLiteral("nope") << QByteArray(R"({"available": true})") << 404;
        QTest::newRow("not a flag") << standUpNotes << QByteArray(R"({"available": "yes"})") << 400;
    }
    void offering()
    {
        QFETCH(QString, worker);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        // The parsed value is dereferenced directly, so each row's body must be a valid JSON
        // object, even where its content is to be refused.
        const JSONObject request = *JSONValue::parse(body).objectValue();
        // The request is held here and handed on by move in exactly one of the two branches.
        auto patching = f->client->patchJSONRaw(QStringLiteral("api/v2/custom-agents/") + worker
                                                    + QStringLiteral("/workflow-marketplace"),
                                                request);
        if (status) {
            const auto error = apiErrorOf(std::move(patching));
            QVERIFY(error);
            QCOMPARE(error->status(), status);
        } else {
            runTask(std::move(patching));
        }
    }

    // Withdrawn, the owner's workflow leaves the pages; a worker published joins them after
    // the catalogue with its steps.
    void pagesFollowWhatIsOffered()
    {
        const WorkflowMarketplaceService market(*f->client);
        // Withdrawing one of the first three entries moves "Review radar" up to the first page.
        // The second page then holds "Meeting prep" and the newly published worker, which is why
        // the checks below look at its first and last entries.
        runTask(market.setAvailable(false, standUpNotes));
        runTask(market.setAvailable(true, QStringLiteral("6e4c2d9b-8a17-4f5e-b0c3-d7a9e1f36b52")));
        const WorkflowMarketplacePage first = runTask(market.list(std::nullopt));
        const WorkflowMarketplacePage second = runTask(market.list(first.nextCursor));
        QStringList names;
        for (const auto& page : {first, second})
            for (const auto& item : page.workflows)
                names << item.name;
        QCOMPARE(names, (QStringList{"Weekly lead digest", "Invoice chaser", "Review radar", "Meeting prep",
                                     "invoice-digest"}));
        QVERIFY(second.workflows.last().owned);
        QCOMPARE(second.workflows.last().playbookStepsCount, 3);
        // The catalogue entry points to the seeded worker that was installed from it.
        QCOMPARE(second.workflows.first().installedAgentId, std::optional<QString>(meetingPrep));
    }

private:
    // Agent ids of two seeded workers, one the account's own and one an installed copy. They must
    // match the seed file.
    const QString standUpNotes = QStringLiteral("5b1e7c3a-9d24-4f68-a0b5-c2e8d4f1a796");
    const QString meetingPrep = QStringLiteral("c9d3a1e5-7b42-4e08-8f6d-1a5b9c3e7d20");
};

QTEST_GUILESS_MAIN(tst_StandInWorkflowMarketplaceRoutes)
#include "tst_StandInWorkflowMarketplaceRoutes.moc"
