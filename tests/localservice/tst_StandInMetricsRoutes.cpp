// The stand-in's project metrics through the app's client: the seed reads through the app's
// strict records over every window, refusals come as the service sends them (signed out, an
// unknown project, a window or body it does not take, a metric that is measured, five pins, a
// proposal answered twice, an unknown site), and the writes change the document the next read
// gives.
#include "Net/Http/APIClient.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");

const ProjectMetricRow* find(const QList<ProjectMetricRow>& rows, const QString& id)
{
    for (const ProjectMetricRow& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

class TestStandInMetricsRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    ProjectMetricsService metrics() const { return ProjectMetricsService(*f->client); }

    int status(std::exception_ptr failure)
    {
        try {
            if (failure)
                std::rethrow_exception(failure);
        } catch (const APICodedError& e) {
            return e.status;
        } catch (const APIError& e) {
            return e.kind() == APIError::Kind::Unauthorized ? 401 : e.status();
        }
        return 200;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void refusals()
    {
        QCOMPARE(status(failureOf(metrics().view(webshop, 30))), 401);
        f->signIn();
        QCOMPARE(status(failureOf(metrics().view(QStringLiteral("no-such-project"), 30))), 404);
        QCOMPARE(status(failureOf(metrics().view(webshop, 14))), 400);
        QCOMPARE(status(failureOf(f->client->putJSONRaw(QStringLiteral("api/v2/projects/ceramics-webshop/metrics/met_cac/value"),
                                                       {{QStringLiteral("value"), QStringLiteral("12")}}))),
                 400);
        QCOMPARE(status(failureOf(metrics().recordValue(webshop, QStringLiteral("met_revenue"), 5))), 409);
        QCOMPARE(status(failureOf(metrics().recordValue(webshop, QStringLiteral("met_nothing"), 5))), 404);
        QCOMPARE(status(failureOf(f->client->patchJSONRaw(QStringLiteral("api/v2/projects/ceramics-webshop/metrics/met_cac"),
                                                         {{QStringLiteral("pinned_rank"), 3}}))),
                 400);
        QCOMPARE(status(failureOf(metrics().rotateTrackingKey(webshop, QStringLiteral("site_none")))), 404);
    }

    void theSeedReadsOverEveryWindow()
    {
        f->signIn();
        for (int window : {1, 7, 30, 90}) {
            const ProjectMetricsView view = runTask(metrics().view(webshop, window));
            QCOMPARE(view.metrics->size(), 8);
            QCOMPARE(view.pinned->size(), 2);
            QCOMPARE(view.proposals->size(), 2);
            QCOMPARE(view.sites->size(), 2);
            QVERIFY(view.sites->first().snippet.contains(view.sites->first().publicKey));
            QVERIFY(view.hasTraffic());
            QCOMPARE(view.financials->months->size(), 2);
        }
        const ProjectMetricsView day = runTask(metrics().view(webshop, 1));
        QCOMPARE(find(*day.metrics, QStringLiteral("met_revenue"))->value, std::optional<double>(1480));
        // A project without metrics.
        const ProjectMetricsView fair = runTask(metrics().view(QStringLiteral("spring-trade-fair"), 30));
        QVERIFY(fair.metrics->isEmpty());
        QCOMPARE(fair.currency, std::optional<QString>(QStringLiteral("SEK")));
    }

    void writesChangeTheDocument()
    {
        f->signIn();
        const ProjectMetricsView valued = runTask(metrics().recordValue(webshop, QStringLiteral("met_cac"), 412.5));
        const ProjectMetricRow* cost = find(*valued.metrics, QStringLiteral("met_cac"));
        QCOMPARE(cost->value, std::optional<double>(412.5));
        QCOMPARE(cost->valueOrigin, std::optional<QString>(QStringLiteral("owner")));
        QVERIFY(!cost->missingLine());

        // Pinning puts the metric first; five pins are the most.
        ProjectMetricsView pinned = runTask(metrics().setPinned(webshop, QStringLiteral("met_conversion"), 1));
        QCOMPARE(pinned.pinned->first().id, QStringLiteral("met_conversion"));
        runTask(metrics().setPinned(webshop, QStringLiteral("met_returns"), 1));
        const auto limit = codedErrorOf(metrics().setPinned(webshop, QStringLiteral("met_ltv"), 1));
        QVERIFY(!limit);
        const auto sixth = codedErrorOf(metrics().setPinned(webshop, QStringLiteral("met_mrr"), 1));
        QVERIFY(sixth);
        QCOMPARE(sixth->code, QStringLiteral("pin_limit"));
        pinned = runTask(metrics().setPinned(webshop, QStringLiteral("met_conversion"), std::nullopt));
        QCOMPARE(pinned.pinned->size(), 4);
        QVERIFY(!find(*pinned.pinned, QStringLiteral("met_conversion")));

        // A proposal accepted adds its metric and leaves the list; a second answer is refused.
        runTask(metrics().decideProposal(webshop, QStringLiteral("mprop_wholesale"), true));
        const ProjectMetricsView after = runTask(metrics().view(webshop, 30));
        QCOMPARE(after.proposals->size(), 1);
        QVERIFY(find(*after.metrics, QStringLiteral("met_wholesale")));
        const auto again = codedErrorOf(metrics().decideProposal(webshop, QStringLiteral("mprop_wholesale"), false));
        QVERIFY(again);
        QCOMPARE(again->code, QStringLiteral("proposal_decided"));

        // A rotated key is a new one, and the snippet carries it.
        const QString before = after.sites->first().publicKey;
        const auto rotated = runTask(metrics().rotateTrackingKey(webshop, QStringLiteral("site_shop")));
        QVERIFY(rotated);
        QVERIFY(rotated->sites->first().publicKey != before);
        QVERIFY(rotated->sites->first().snippet.contains(rotated->sites->first().publicKey));
    }
};

QTEST_GUILESS_MAIN(TestStandInMetricsRoutes)
#include "tst_StandInMetricsRoutes.moc"
