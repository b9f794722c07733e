// The stand-in's project metrics through the app's client: the seed reads through the app's
// strict records over every window, refusals come as the service sends them (signed out, an
// unknown project, a window or body it does not take, a metric that is measured, five pins, a
// proposal answered twice, an unknown site, a metric's unit, direction or target it does not
// take, a label the project has), and the writes change the document the next read
// gives.
#include "Net/Http/APIClient.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// The seeded project with metrics, finances and sites. Paths spelled out in the tests repeat this
// slug and must change with it.
const QString webshop = QStringLiteral("ceramics-webshop");
const QString ownDefinition = QStringLiteral("Recorded by the project owner.");

// Returns a pointer into the given list, or null if no row has the id. The list must outlive the
// pointer, so callers keep the view in a named variable and do not search a temporary.
const ProjectMetricRow* find(const QList<ProjectMetricRow>& rows, const QString& id)
{
    for (const ProjectMetricRow& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

} // namespace

// Most tests write to the project, so each starts from a freshly seeded fixture. It starts signed
// out; a test calls signIn when it needs the session, which lets the refusals begin without one.
class TestStandInMetricsRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    ProjectMetricsService metrics() const { return ProjectMetricsService(*f->client); }

    // Two error types are understood: a coded error gives its status field, a plain APIError its
    // status or 401 when unauthorized. A null pointer throws nothing and falls through to 200.
    // Other exceptions are not caught, so they cannot pass for a status.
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
        // Has to stay ahead of signIn, since it is the one request here that expects no session.
        QCOMPARE(status(failureOf(metrics().view(webshop, 30))), 401);
        f->signIn();
        QCOMPARE(status(failureOf(metrics().view(QStringLiteral("no-such-project"), 30))), 404);
        // Fourteen days is refused, while 1, 7, 30 and 90 are the windows read in the next test.
        QCOMPARE(status(failureOf(metrics().view(webshop, 14))), 400);
        // The value is the text "12" and not a number. It is sent raw because recordValue takes a
        // number.
        QCOMPARE(status(failureOf(f->client->putJSONRaw(QStringLiteral("api/v2/projects/ceramics-webshop/metrics/met_cac/value"),
                                                       {{QStringLiteral("value"), QStringLiteral("12")}}))),
                 400);
        // The metric exists but is measured, so an owner's value conflicts with it (409); the
        // unknown metric in the next line is a 404.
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
        // The window does not change how many rows, pins, proposals, sites or months come back, so
        // the same counts hold each time round.
        for (int window : {1, 7, 30, 90}) {
            const ProjectMetricsView view = runTask(metrics().view(webshop, window));
            QCOMPARE(view.metrics->size(), 8);
            QCOMPARE(view.pinned->size(), 2);
            QCOMPARE(view.proposals->size(), 2);
            QCOMPARE(view.sites->size(), 2);
            // The snippet must carry the site's own key, or hits sent through it could not be told
            // to be this site's.
            QVERIFY(view.sites->first().snippet.contains(view.sites->first().publicKey));
            QVERIFY(view.hasTraffic());
            QCOMPARE(view.financials->months->size(), 8);
        }
        const ProjectMetricsView day = runTask(metrics().view(webshop, 1));
        // A one-day window was asked for, and the value checked is the one that goes with it. A
        // missing row would give a null pointer here, so the id must stay in the seed.
        QCOMPARE(find(*day.metrics, QStringLiteral("met_revenue"))->value, std::optional<double>(1480));
        // A project without metrics.
        const ProjectMetricsView fair = runTask(metrics().view(QStringLiteral("spring-trade-fair"), 30));
        // The list is present and empty, not absent; it is dereferenced without a check.
        QVERIFY(fair.metrics->isEmpty());
        QCOMPARE(fair.currency, std::optional<QString>(QStringLiteral("SEK")));
        QVERIFY(!fair.revenueSource);
    }

    // The webshop's finances and sites as the Metrics tab's cards draw them: eight months, the
    // oldest before the subscriptions began; a connected account; a site hit today and one
    // waiting for its first hit. The partners' account no longer reads.
    void theSeededFinanceAndSites()
    {
        f->signIn();
        const ProjectMetricsView view = runTask(metrics().view(webshop, 30));
        // A reference into the view, which therefore stays in a named variable for the whole test.
        const QList<ProjectFinancialMonth>& months = *view.financials->months;
        // Months run newest first: from 2026-11 back to 2026-04 is 11 - 4 + 1 = 8 months.
        QCOMPARE(months.first().month, QStringLiteral("2026-11"));
        QCOMPARE(months.last().month, QStringLiteral("2026-04"));
        // A month without the figure has no value at all, which differs from a value of zero.
        QVERIFY(!months.last().mrr);
        QCOMPARE(view.revenueSource->provider, std::optional<QString>(QStringLiteral("paddle")));
        QCOMPARE(view.revenueSource->isValid, std::optional<bool>(true));
        const ProjectMetricSite& shop = view.sites->at(0);
        QCOMPARE(shop.status, QStringLiteral("active"));
        QVERIFY(shop.lastEventAt);
        // A stamp that does not parse gives an invalid QDateTime, which the next line catches
        // before the dates are compared.
        const QDateTime hit = QDateTime::fromString(*shop.lastEventAt, Qt::ISODate);
        QVERIFY(hit.isValid());
        // The stamp is moved to local time before its day is taken: 23:30 UTC is already the next
        // day two hours east of it.
        QCOMPARE(hit.toLocalTime().date(), QDate::currentDate());
        // A hit placed at some fixed hour of today could lie in the future, which this rules out.
        QVERIFY(hit <= QDateTime::currentDateTimeUtc());
        QCOMPARE(view.sites->at(1).status, QStringLiteral("pending"));
        QVERIFY(!view.sites->at(1).lastEventAt);

        const ProjectMetricsView partners = runTask(metrics().view(QStringLiteral("wholesale-partners"), 30));
        QCOMPARE(partners.revenueSource->isValid, std::optional<bool>(false));
    }

    // The sync reads the connected account now and says when; without an account it is refused.
    // A new site needs a web address and comes back waiting, with its key in its snippet.
    void theSyncAndNewSites()
    {
        f->signIn();
        // One second of slack allows for a stamp in whole seconds. If the sync runs at 12:00:05.7
        // and is stamped 12:00:05, the stamp is earlier than the start but still later than
        // 12:00:04.7.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        const auto synced = runTask(metrics().syncRevenueSource(webshop));
        // The order counts: each part is checked before the next one looks inside it.
        QVERIFY(synced && synced->revenueSource && synced->revenueSource->lastSyncAt);
        QVERIFY(QDateTime::fromString(*synced->revenueSource->lastSyncAt, Qt::ISODate) >= before);
        const auto refused = apiErrorOf(metrics().syncRevenueSource(QStringLiteral("spring-trade-fair")));
        QVERIFY(refused);
        // The project exists, so this is a conflict with its state (409) and not a 404.
        QCOMPARE(refused->status(), 409);
        QCOMPARE(refused->message(), std::optional<QString>(QStringLiteral("Connect a payment account first.")));

        // The empty second argument stands where a site's id would go and asks for a new site. The
        // two adjacent literals join into one address, refused for its ftp scheme.
        const auto notASite = apiErrorOf(metrics().saveTrackingSite(webshop, QString(), QStringLiteral("Files"),
                                                                    {QStringLiteral("ftp:/" "/files.example.com")}));
        QVERIFY(notASite);
        QCOMPARE(notASite->status(), 400);
        QCOMPARE(notASite->message(), std::optional<QString>(QStringLiteral("That is not a site address.")));
        const auto added = runTask(metrics().saveTrackingSite(webshop, QString(), QStringLiteral("Studio"),
                                                              {QStringLiteral("https:/" "/studio.example.com")}));
        QVERIFY(added && added->sites);
        // Two seeded sites and one new one; the refused address added nothing.
        QCOMPARE(added->sites->size(), 3);
        // A new site is appended, so it is the last in the list.
        const ProjectMetricSite& studio = added->sites->last();
        QCOMPARE(studio.name, QStringLiteral("Studio"));
        QCOMPARE(studio.status, QStringLiteral("pending"));
        QVERIFY(!studio.publicKey.isEmpty());
        QVERIFY(studio.snippet.contains(studio.publicKey));
    }

    // The owner's metric: listed units and directions, a numeric target, one label once.
    void theOwnersMetric()
    {
        f->signIn();
        const QString path = QStringLiteral("api/v2/projects/ceramics-webshop/metrics/manual");
        // Posts the body raw, so a unit, a direction or a target of the wrong type arrives as
        // written. The label is the same each time: had a refused attempt still made the metric,
        // the proper one below would be turned away as a duplicate.
        const auto sent = [&](const QString& unit, const QString& direction, const JSONValue& target) {
            JSONObject body{{QStringLiteral("label"), QStringLiteral("Paying cafés")},
                            {QStringLiteral("definition"), ownDefinition},
                            {QStringLiteral("unit"), unit},
                            {QStringLiteral("direction"), direction}};
            // A null JSONValue means that the target is left out of the body, not sent as null.
            if (!target.isNull())
                body.insert(QStringLiteral("target"), target);
            return status(failureOf(f->client->postJSONCoded(path, body)));
        };
        QCOMPARE(sent(QStringLiteral("days"), QStringLiteral("higher"), JSONValue()), 400);
        QCOMPARE(sent(QStringLiteral("count"), QStringLiteral("up"), JSONValue()), 400);
        // The target is the text "1.5"; the number 1.5 is accepted just below.
        QCOMPARE(sent(QStringLiteral("count"), QStringLiteral("higher"), JSONValue(QStringLiteral("1.5"))), 400);
        const ProjectMetricsView made = runTask(metrics().createManualMetric(webshop, QStringLiteral("Paying cafés"),
                                                                          ownDefinition,
                                                                          QStringLiteral("count"), QStringLiteral("higher"), 1.5));
        // The new metric is appended, so it is the last row.
        const ProjectMetricRow& row = made.metrics->last();
        QCOMPARE(row.label, QStringLiteral("Paying cafés"));
        QCOMPARE(row.target, std::optional<double>(1.5));
        QVERIFY(row.editable);
        // With no value recorded yet, the row explains the gap with this line; the escape is a
        // long dash.
        QCOMPARE(row.missingLine(), std::optional<QString>(QStringLiteral("No value yet \u2014 record one below")));
        // The same label in other letter case is still a duplicate. The accented letter changes
        // case too, so a comparison that folds only ASCII would miss it.
        const auto twice = codedErrorOf(metrics().createManualMetric(webshop, QStringLiteral("paying CAFÉS"), QString(),
                                                                     QStringLiteral("count"), QStringLiteral("higher"),
                                                                     std::nullopt));
        QVERIFY(twice);
        QCOMPARE(twice->code, QStringLiteral("metric_exists"));
    }

    // A month's figures: the month's pattern, the project's currency and known keys only; null
    // clears a figure, the others stay, profit follows. The payment account: a listed provider
    // and a key; the refused key comes back with the provider's message.
    void theFinanceWrites()
    {
        f->signIn();
        const auto month = [&](const QString& text, const QString& currency, const QMap<QString, std::optional<double>>& values) {
            return metrics().saveFinancialMonth(webshop, text, currency, values);
        };
        // The month needs two digits: 2026-8 is refused where 2026-08 would fit the pattern.
        QCOMPARE(status(failureOf(month(QStringLiteral("2026-8"), QStringLiteral("SEK"), {}))), 400);
        // The month is well formed, so the refusal is about the currency, as the project's is SEK.
        QCOMPARE(status(failureOf(month(QStringLiteral("2026-12"), QStringLiteral("EUR"), {}))), 400);
        // Profit cannot be written; it is worked out from other figures.
        QCOMPARE(status(failureOf(f->client->putJSONRaw(
                     QStringLiteral("api/v2/projects/ceramics-webshop/metrics/financials"),
                     {{QStringLiteral("month"), QStringLiteral("2026-12")},
                      {QStringLiteral("currency"), QStringLiteral("SEK")},
                      {QStringLiteral("values"), JSONObject{{QStringLiteral("profit"), 5}}}}))),
                 400);
        // A figure mapped to nullopt is sent to be cleared, while one left out of the map is not
        // touched.
        const auto saved = runTask(month(QStringLiteral("2026-11"), QStringLiteral("SEK"),
                                         {{QStringLiteral("mrr"), 4300.0}, {QStringLiteral("revenue"), 40000.0},
                                          {QStringLiteral("expenses"), 21400.0}, {QStringLiteral("cash_balance"), std::nullopt}}));
        QVERIFY(saved);
        // The edited month is still the newest. The refused writes for 2026-12 made no month, or
        // that one would stand first.
        const ProjectFinancialMonth& november = saved->financials->months->first();
        QCOMPARE(november.month, QStringLiteral("2026-11"));
        QCOMPARE(november.mrr, std::optional<double>(4300));
        // Revenue less expenses: 40000 - 21400 = 18600.
        QCOMPARE(november.profit, std::optional<double>(18600));
        QVERIFY(!november.cashBalance);
        QCOMPARE(november.payingCustomers, std::optional<double>(61)); // an extended figure not sent stays

        const auto connect = [&](const QString& provider, const QString& key) {
            return metrics().connectRevenueSource(webshop, provider, key, QString());
        };
        // The key is present, so the refusal is about the provider; in the next line the provider
        // is accepted and the key is empty.
        QCOMPARE(status(failureOf(connect(QStringLiteral("stripe"), QStringLiteral("k")))), 400);
        QCOMPARE(status(failureOf(connect(QStringLiteral("polar"), QString()))), 400);
        const auto refused = apiErrorOf(connect(QStringLiteral("paddle"), QStringLiteral("pdl_live_revoked_7f3a")));
        QVERIFY(refused);
        // Provider and key are both well formed here, so this is 422 and not 400: the key was
        // taken but turned down.
        QCOMPARE(refused->status(), 422);
        QVERIFY(refused->message());
        const auto connected = runTask(connect(QStringLiteral("polar"), QStringLiteral("polar_oat_1")));
        QVERIFY(connected);
        // The new account takes the place of the seeded paddle one.
        QCOMPARE(connected->revenueSource->provider, std::optional<QString>(QStringLiteral("polar")));
    }

    void writesChangeTheDocument()
    {
        f->signIn();
        const ProjectMetricsView valued = runTask(metrics().recordValue(webshop, QStringLiteral("met_cac"), 412.5));
        // Points into valued, which has to stay alive while cost is used.
        const ProjectMetricRow* cost = find(*valued.metrics, QStringLiteral("met_cac"));
        QCOMPARE(cost->value, std::optional<double>(412.5));
        // A value recorded by hand is marked as the owner's, which sets it apart from a measured
        // one.
        QCOMPARE(cost->valueOrigin, std::optional<QString>(QStringLiteral("owner")));
        QVERIFY(!cost->missingLine());

        // Pinning puts the metric first; five pins are the most.
        ProjectMetricsView pinned = runTask(metrics().setPinned(webshop, QStringLiteral("met_conversion"), 1));
        QCOMPARE(pinned.pinned->first().id, QStringLiteral("met_conversion"));
        runTask(metrics().setPinned(webshop, QStringLiteral("met_returns"), 1));
        const auto limit = codedErrorOf(metrics().setPinned(webshop, QStringLiteral("met_ltv"), 1));
        // The seed has two pins; with met_conversion and met_returns there are four, so met_ltv is
        // the fifth and still goes through.
        QVERIFY(!limit);
        const auto sixth = codedErrorOf(metrics().setPinned(webshop, QStringLiteral("met_mrr"), 1));
        QVERIFY(sixth);
        // The sixth pin is refused by a code, which the client can tell from other refusals
        // without reading the message.
        QCOMPARE(sixth->code, QStringLiteral("pin_limit"));
        // Passing nullopt in place of a rank takes the pin away.
        pinned = runTask(metrics().setPinned(webshop, QStringLiteral("met_conversion"), std::nullopt));
        // Five pins less one; the refused sixth left no trace.
        QCOMPARE(pinned.pinned->size(), 4);
        QVERIFY(!find(*pinned.pinned, QStringLiteral("met_conversion")));

        // A proposal accepted adds its metric and leaves the list; a second answer is refused.
        runTask(metrics().decideProposal(webshop, QStringLiteral("mprop_wholesale"), true));
        const ProjectMetricsView after = runTask(metrics().view(webshop, 30));
        // One of the two seeded proposals is left.
        QCOMPARE(after.proposals->size(), 1);
        QVERIFY(find(*after.metrics, QStringLiteral("met_wholesale")));
        // The second answer is the opposite of the first and is refused as well: a decision cannot
        // be reversed this way.
        const auto again = codedErrorOf(metrics().decideProposal(webshop, QStringLiteral("mprop_wholesale"), false));
        QVERIFY(again);
        QCOMPARE(again->code, QStringLiteral("proposal_decided"));

        // A rotated key is a new one, and the snippet carries it.
        const QString before = after.sites->first().publicKey;
        const auto rotated = runTask(metrics().rotateTrackingKey(webshop, QStringLiteral("site_shop")));
        QVERIFY(rotated);
        // The site whose key is rotated is the first in the list, so its key is compared with the
        // one saved before the call.
        QVERIFY(rotated->sites->first().publicKey != before);
        QVERIFY(rotated->sites->first().snippet.contains(rotated->sites->first().publicKey));
    }
};

// Values and records are compared but nothing is drawn, so the guiless main is enough.
QTEST_GUILESS_MAIN(TestStandInMetricsRoutes)
#include "tst_StandInMetricsRoutes.moc"
