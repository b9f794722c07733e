// The finance, traffic sources and visitors cards of the Metrics tab, as their model gives
// them: the line on the payment account; the months listed; the revenue sync's busy marker
// until the project's screen has heard of it, and its failure; the add-site form's check and
// what it sends; and the rows of where visitors came from.

#include "HeldReply.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "ViewModels/Metrics/TrafficBreakdownSection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The model sends its requests under the project id it is built with, so "shop" here has to match
// the id given in model() and in theRevenueSync; otherwise the scripted replies and the request
// lookups would concern another path.
const std::string base = "/api/v2/projects/shop/metrics";

std::string json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
}

ProjectMetricsView viewOf(const QJsonObject& o)
{
    return ProjectMetricsView::fromJson(o);
}

} // namespace

class TestProjectMetricsCardsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    int changedCalls = 0;

    // The callback captures this test object and the service works through the fixture's client,
    // so the model must not outlive the fixture. The tests keep it in a local, which is gone
    // before cleanup() runs.
    std::unique_ptr<ProjectMetricsModel> model()
    {
        return std::make_unique<ProjectMetricsModel>(QStringLiteral("shop"),
                                                     ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
                                                     [this]() -> QCoro::Task<void> {
                                                         // This callback counts and finishes without waiting.
                                                         // A test that has to look at the model while the
                                                         // callback is still running builds its own model
                                                         // with a slower one, as theRevenueSync does.
                                                         ++changedCalls;
                                                         co_return;
                                                     });
    }

private Q_SLOTS:
    // Numbers formatted with the default locale, such as the "1,234" expected in
    // breakdownSections, would otherwise follow the settings of the machine running the tests.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // Qt Test runs init() before each data row too, so a row starts with no recorded requests.
        // addingASiteIsEnabled relies on that when it expects exactly one or zero.
        f = std::make_unique<LoopbackFixture>();
        changedCalls = 0;
    }
    void cleanup()
    {
        // Pending events run while the client and server still exist; the fixture goes after them.
        drainEvents();
        f.reset();
    }

    void revenueLine_data()
    {
        QTest::addColumn<QJsonObject>("source");
        QTest::addColumn<QString>("line");
        // The source is present here, as the test's QVERIFY on revenueSource confirms, so the
        // empty line comes from the missing provider and not from a missing source.
        QTest::newRow("no provider") << QJsonObject{{"is_valid", true}} << "";
        QTest::newRow("empty provider") << QJsonObject{{"provider", ""}} << "";
        QTest::newRow("never synced") << QJsonObject{{"provider", "paddle"}} << "Revenue read from your Paddle account";
        QTest::newRow("each word") << QJsonObject{{"provider", "lemon squeezy"}}
                                   << "Revenue read from your Lemon Squeezy account";
        // The sync falls on the same day as the fixed "now", 28 December 2026, so the line tells
        // the time. The row after it is from 1 December and tells the day instead; its stamp has
        // milliseconds, which must parse as well.
        QTest::newRow("today") << QJsonObject{{"provider", "lemonsqueezy"}, {"last_sync_at", "2026-12-28T09:30:00Z"}}
                               << "Revenue read from your Lemonsqueezy account \u00B7 synced 09:30";
        QTest::newRow("earlier") << QJsonObject{{"provider", "paddle"}, {"last_sync_at", "2026-12-01T09:30:00.250Z"}}
                                 << "Revenue read from your Paddle account \u00B7 synced 1 Dec";
        // A stamp that cannot be read still counts as a sync: the words stay and nothing follows
        // them, so the trailing space belongs to the expected text.
        QTest::newRow("unreadable") << QJsonObject{{"provider", "paddle"}, {"last_sync_at", "yesterday"}}
                                    << "Revenue read from your Paddle account \u00B7 synced ";
    }
    void revenueLine()
    {
        QFETCH(QJsonObject, source);
        QFETCH(QString, line);
        const ProjectMetricsView view = viewOf({{"revenue_source", source}});
        QVERIFY(view.revenueSource);
        // The moment, the locale and the time zone are all passed in, which keeps the choice
        // between time and date independent of the clock and zone of the machine.
        const QDateTime now(QDate(2026, 12, 28), QTime(12, 0), QTimeZone::utc());
        QCOMPARE(ProjectMetricsModel::revenueLine(*view.revenueSource, now, QLocale(QLocale::English), QTimeZone::utc()),
                 line);
    }

    // The first six months in the order sent; none without financials or months.
    void theMonthsListed()
    {
        auto mm = model();
        QVERIFY(mm->financeMonths().isEmpty());
        QJsonArray months;
        // Seven months go in, newest first, from 2026-07 down to 2026-01. That is one more than
        // the list shows, so 2026-01 is the one cut and 2026-02 comes last.
        for (int i = 7; i >= 1; --i)
            months.append(QJsonObject{{"month", QStringLiteral("2026-0%1").arg(i)}});
        f->server.script("GET", base, {200, json({{"financials", QJsonObject{{"months", months}}}})});
        runTask(mm->load());
        QCOMPARE(mm->financeMonths().size(), 6);
        QCOMPARE(mm->financeMonths().first().month, QStringLiteral("2026-07"));
        QCOMPARE(mm->financeMonths().last().month, QStringLiteral("2026-02"));
    }

    // "revenue-sync" holds until the project's screen has heard of the new document; a refusal
    // keeps the document, shows the service's words and frees the slot.
    void theRevenueSync()
    {
        bool heard = false;
        auto mm = std::make_unique<ProjectMetricsModel>(
            QStringLiteral("shop"), ProjectMetricsModel::Services{ProjectMetricsService(*f->client)},
            [&heard]() -> QCoro::Task<void> {
                // The pause keeps the callback open for 50 ms. Without it there would be no moment
                // at which the new document is in place and the callback has not finished, which
                // is what the checks below look at.
                auto waiting = cancellableSleep(std::chrono::milliseconds(50), CancellationToken());
                co_await waiting;
                heard = true;
            });
        f->server.script("POST", base + "/revenue-source/sync",
                         {200, json({{"currency", "EUR"},
                                     {"revenue_source", QJsonObject{{"provider", "paddle"},
                                                                    {"last_sync_at", "2026-12-28T09:30:00Z"}}}})});
        // The task is kept and not run to its end, so the marker can be read at once: it has to be
        // set before the sync first waits for the network.
        auto syncing = mm->syncRevenue();
        QCOMPARE(mm->busyId(), ProjectMetricsModel::revenueSyncBusy);
        // The currency arriving shows that the reply's document was taken. The callback is still
        // in its pause then, so the marker must still be there.
        QTRY_COMPARE(mm->view().currency, std::optional<QString>(QStringLiteral("EUR")));
        QVERIFY(!heard);
        QCOMPARE(mm->busyId(), ProjectMetricsModel::revenueSyncBusy);
        QTRY_VERIFY(mm->busyId().isEmpty());
        QVERIFY(heard);
        QCOMPARE(f->server.requests("POST", base + "/revenue-source/sync").front().body, std::string("{}"));

        // The same route now refuses. The EUR checked below is left over from the first sync,
        // which shows that a refusal does not touch the document.
        f->server.script("POST", base + "/revenue-source/sync", {409, R"({"error": "Connect a payment account first."})"});
        runTask(mm->syncRevenue());
        QCOMPARE(mm->error(), QStringLiteral("Connect a payment account first."));
        QCOMPARE(mm->view().currency, std::optional<QString>(QStringLiteral("EUR")));
        QVERIFY(mm->busyId().isEmpty());
    }

    // "Add" waits for a name and an address, trimmed as they are sent (line breaks too), and for
    // no add or rotation to run.
    void addingASiteIsEnabled_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both") << "Shop" << "https://shop.example.com" << true;
        QTest::newRow("blank name") << "" << "https://shop.example.com" << false;
        QTest::newRow("spaces and tabs") << " \t " << "https://shop.example.com" << false;
        QTest::newRow("line breaks only") << "\n\r\n" << "https://shop.example.com" << false;
        QTest::newRow("empty address") << "Shop" << "" << false;
        QTest::newRow("blank address") << "Shop" << " \n" << false;
    }
    void addingASiteIsEnabled()
    {
        QFETCH(QString, name);
        QFETCH(QString, origin);
        QFETCH(bool, enabled);
        auto mm = model();
        mm->setTrackerName(name);
        mm->setTrackerOrigin(origin);
        QCOMPARE(mm->canAddSite(), enabled);
        // The call is made in the disabled rows too, so the model itself has to hold back the
        // request and cannot leave that to the button. The reply is of no interest here, just the
        // number of requests.
        runTask(mm->addTrackingSite());
        QCOMPARE(f->server.requests("PUT", base + "/tracker").size(), size_t(enabled ? 1 : 0));
    }

    // The site goes trimmed with its one address and no id; a refusal keeps the form filled.
    void addingASite()
    {
        auto mm = model();
        mm->setShowTrackerForm(true);
        mm->setTrackerName("  Shop \n");
        // The address is not blank, so the model sends it although it is no web address. Judging
        // it is left to the service, whose words become the error.
        mm->setTrackerOrigin(" ftp://shop ");
        f->server.script("PUT", base + "/tracker", {400, R"({"error": "That is not a site address."})"});
        runTask(mm->addTrackingSite());
        QCOMPARE(mm->error(), QStringLiteral("That is not a site address."));
        QVERIFY(mm->showTrackerForm());
        // Trimming applies to what is sent; the field keeps the text exactly as typed, spaces and
        // line break included.
        QCOMPARE(mm->trackerName(), QStringLiteral("  Shop \n"));
        QVERIFY(mm->busyId().isEmpty());
        QCOMPARE(changedCalls, 0);

        mm->setTrackerOrigin("https://shop.example.com");
        f->server.script("PUT", base + "/tracker", {200, json({{"sites", QJsonArray{}}, {"currency", "SEK"}})});
        runTask(mm->addTrackingSite());
        // The refused attempt was recorded as well, so the accepted one is the last in the list.
        const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(f->server.requests("PUT", base + "/tracker").back().body)).object();
        // Comparing whole objects also proves that no other key, such as an id, went along. The
        // two adjacent literals join into one address, and "  Shop \\n" has become "Shop".
        QCOMPARE(sent, (QJsonObject{{"name", "Shop"}, {"origins", QJsonArray{"https:/" "/shop.example.com"}}}));
        QVERIFY(!mm->showTrackerForm());
        QVERIFY(mm->trackerName().isEmpty());
        QVERIFY(mm->trackerOrigin().isEmpty());
        QVERIFY(mm->error().isEmpty());
        // Still one after two attempts: the refusal did not call back, the accepted site did.
        QCOMPARE(changedCalls, 1);
    }

    void hitText_data()
    {
        QTest::addColumn<QJsonValue>("lastEventAt");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QJsonValue() << "no hits yet";
        QTest::newRow("today") << QJsonValue("2026-12-28T07:05:00Z") << "last hit 07:05";
        QTest::newRow("earlier") << QJsonValue("2026-11-30T07:05:00Z") << "last hit 30 Nov";
        QTest::newRow("unreadable") << QJsonValue("soon") << "last hit ";
    }
    void hitText()
    {
        QFETCH(QJsonValue, lastEventAt);
        QFETCH(QString, text);
        ProjectMetricSite site;
        // The default QJsonValue of the "none" row is null and not a string, so lastEventAt stays
        // unset. That differs from "soon", which is set but unreadable and still gives "last hit "
        // with nothing after it.
        if (lastEventAt.isString())
            site.lastEventAt = lastEventAt.toString();
        const QDateTime now(QDate(2026, 12, 28), QTime(12, 0), QTimeZone::utc());
        QCOMPARE(ProjectMetricsModel::hitText(site, now, QLocale(QLocale::English), QTimeZone::utc()), text);
    }

    void breakdownSections()
    {
        QJsonArray pages;
        // Ten pages go in so that the cut shows: the section keeps the first six, /p0 to /p5.
        for (int i = 0; i < 10; ++i)
            pages.append(QJsonObject{{"path", QStringLiteral("/p%1").arg(i)}, {"pageviews", 1234}, {"share", 12.5}});
        const ProjectTrafficBreakdowns plain = ProjectTrafficBreakdowns::fromJson(QJsonObject{
            {"top_pages", pages},
            {"top_campaigns", QJsonArray{QJsonObject{{"label", "Spring"}, {"pageviews", 2.5}, {"share", 40}},
                                         QJsonObject{{"source", "(none)"}, {"campaign", "(none)"}, {"pageviews", 2.125}}}},
            {"top_countries", QJsonArray{QJsonObject{{"country_code", "de"}, {"pageviews", 99}, {"visitors", 7}},
                                         QJsonObject{{"country_code", "XYZ"}, {"visitors", 1}},
                                         QJsonObject{{"visitors", 2}}}}});
        // The order of the sections is the model's own: campaigns come before pages although the
        // pages were written first above.
        const QList<TrafficBreakdownSection> sections = TrafficBreakdownSection::of(plain);
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections.at(0).title, QStringLiteral("Campaigns"));
        QCOMPARE(sections.at(1).title, QStringLiteral("Pages"));
        QCOMPARE(sections.at(2).title, QStringLiteral("Countries"));
        const auto& campaigns = sections.at(0).rows;
        QCOMPARE(campaigns.at(0), (TrafficBreakdownSection::Row{"Spring", "Spring", "2.5", "40%", ""}));
        // Source and campaign are both "(none)" in this row, and the label says it once instead of
        // joining the two.
        QCOMPARE(campaigns.at(1).label, QStringLiteral("(none)"));
        // 2.125 lies exactly halfway between 2.12 and 2.13 and is held exactly as a double, so
        // this pins how a tie is rounded: to the even digit, not up.
        QCOMPARE(campaigns.at(1).value, QStringLiteral("2.12"));
        // This row has no share, and the text is empty rather than "0%".
        QVERIFY(campaigns.at(1).share.isEmpty());
        QVERIFY(!sections.at(0).showsOutcomeNote);
        const auto& shownPages = sections.at(1).rows;
        QCOMPARE(shownPages.size(), 6);
        QCOMPARE(shownPages.at(5).label, QStringLiteral("/p5"));
        QCOMPARE(shownPages.at(0).value, QStringLiteral("1,234"));
        QCOMPARE(shownPages.at(0).share, QStringLiteral("12.5%"));
        const auto& countries = sections.at(2).rows;
        // The code "de" is put in capitals, and its flag is the pair of regional indicator letters
        // D and E. "XYZ" is not a two-letter code and stands without a flag; a row without a code
        // has an empty label.
        QCOMPARE(countries.at(0).label, QStringLiteral("\U0001F1E9\U0001F1EA DE"));
        // A country's value is its visitors, 7, and not the 99 pageviews given beside them.
        QCOMPARE(countries.at(0).value, QStringLiteral("7"));
        QCOMPARE(countries.at(1).label, QStringLiteral("XYZ"));
        QCOMPARE(countries.at(2).label, QString());

        // One order anywhere: every campaign tells its leads and orders, and the note shows.
        const ProjectTrafficBreakdowns withOutcome = ProjectTrafficBreakdowns::fromJson(QJsonObject{
            {"top_campaigns", QJsonArray{QJsonObject{{"label", "Spring"}, {"records", 1}}, QJsonObject{{"label", "Fair"}}}}});
        const QList<TrafficBreakdownSection> told = TrafficBreakdownSection::of(withOutcome);
        QCOMPARE(told.size(), 1);
        QVERIFY(told.at(0).showsOutcomeNote);
        // The count under "records" is what the line calls orders. Missing counts read as 0, so
        // "Fair", which has neither, still gets a full line because "Spring" has one order.
        QCOMPARE(told.at(0).rows.at(0).outcome, QStringLiteral("0 leads \u00B7 1 orders"));
        QCOMPARE(told.at(0).rows.at(1).outcome, QStringLiteral("0 leads \u00B7 0 orders"));
        QVERIFY(TrafficBreakdownSection::of(ProjectTrafficBreakdowns()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjectMetricsCardsModel)
#include "tst_ProjectMetricsCardsModel.moc"
