// The stand-in's project knowledge, driven through the knowledge service as the app drives
// it: the seed reads strictly, the fact query and actions, competitors, a deep read and a
// competitor scan that end, and the news refresh.
#include "Services/Market/ProjectKnowledgeService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString fair = QStringLiteral("spring-trade-fair");

// Keeps the order of the list, so comparing the result checks the order as well as the names.
QStringList names(const QList<ProjectCompetitor>& list)
{
    QStringList out;
    for (const auto& c : list)
        out.append(c.name);
    return out;
}

} // namespace

class TestStandInKnowledgeRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    ProjectKnowledgeService service() { return ProjectKnowledgeService(*f->client); }

    // Replaces the fixture with one whose research runs take the given time. A test that calls
    // this again after init loses the session and all changes made so far, and must sign in
    // afterwards.
    void start(std::chrono::milliseconds researchDuration)
    {
        StandInOptions options;
        options.researchDuration = researchDuration;
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString(),
                                             options);
    }

private Q_SLOTS:
    // An hour is far longer than a test runs, so a run started under this setting is still in
    // progress when the test looks at it.
    void init() { start(std::chrono::hours(1)); }
    void cleanup() { f.reset(); }

    void everyRouteNeedsASession()
    {
        const QString s = webshop;
        // The list is built completely before the loop begins, so all six calls are made while
        // signed out. The description in QVERIFY2 shows which error came instead.
        for (auto error : {apiErrorOf(service().knowledge(s, std::nullopt, QStringLiteral("active"), 60)),
                           apiErrorOf(service().competitors(s)), apiErrorOf(service().research(s)),
                           apiErrorOf(service().news(s)), apiErrorOf(service().refreshNews(s)),
                           apiErrorOf(service().removeCompetitor(s, QStringLiteral("x")))})
            QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
        f->signIn();
        // With a session, an unknown project gives 404. The two checks together tell a missing
        // sign-in from a missing project.
        const auto missing = apiErrorOf(service().news(QStringLiteral("no-such-project")));
        QVERIFY2(missing && missing->status() == 404, qPrintable(describe(missing)));
    }

    void theSeedReads()
    {
        f->signIn();
        const auto active = runTask(service().knowledge(webshop, std::nullopt, QStringLiteral("active"), 60));
        // The seed has five facts, four active and one dismissed. The limit of 60 is well above
        // that, so these counts are not cut off by paging.
        QCOMPARE(active.items->size(), 4);
        const auto all = runTask(service().knowledge(webshop, std::nullopt, QStringLiteral("all"), 60));
        QCOMPARE(all.items->size(), 5);
        QCOMPARE(all.items->at(4).status, std::optional<QString>(QStringLiteral("dismissed")));
        QCOMPARE(active.countsByTopic->value(QStringLiteral("pricing")), 2);
        // Two active facts have this topic and the limit is 1, so one is returned and a cursor
        // must point to the rest.
        const auto pricing = runTask(service().knowledge(webshop, QStringLiteral("pricing"), QStringLiteral("active"), 1));
        QCOMPARE(pricing.items->size(), 1);
        QVERIFY(pricing.nextCursor);
        QCOMPARE(names(runTask(service().competitors(webshop))),
                 (QStringList{"Kiln & Co", "Clayworks Market", "Big Box Home"}));
        const auto research = runTask(service().research(webshop));
        // The seed holds a run in progress beside a completed one. The refusal of a second deep
        // read further down depends on that running one.
        QVERIFY(research.activeRun && research.activeRun->inProgress());
        QVERIFY(research.latestCompleted && research.latestCompleted->completedAt);
        QCOMPARE(runTask(service().news(webshop)).items->size(), 3);
        // This project has no news to show, and the reply says why in emptyReason.
        const auto thin = runTask(service().news(fair));
        QCOMPARE(thin.emptyReason, std::optional<QString>(QStringLiteral("thin_profile")));
    }

    // The first column only picks the call that refusals makes; the other two are what the service
    // must answer. A new row needs a matching branch there, because a name without one falls
    // through to the call with the unknown mode.
    void refusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // The call sends "Pricing", while the seed's topic is "pricing": topics are compared with
        // regard to case.
        QTest::newRow("an unknown topic") << "topic" << 400 << "Unknown topic.";
        QTest::newRow("an unknown action") << "action" << 400 << "Unknown action.";
        QTest::newRow("a fact that is not there") << "fact" << 404 << "Fact not found";
        // The call sends "x.example", which is refused because it has no scheme.
        QTest::newRow("a source that is not a web address") << "source" << 400 << "The source must be an http or https address.";
        // The call sends "kiln & co" against the seeded "Kiln & Co", so a difference in case does
        // not make a new competitor.
        QTest::newRow("a competitor twice") << "twice" << 409 << "That competitor is already recorded.";
        // The limit applies to each kind of run: a competitor scan can be started beside the
        // seeded deep read, as aScanRunsUntilItsTime shows.
        QTest::newRow("a deep read while one runs") << "running" << 409 << "A deep read of this kind is already running.";
        QTest::newRow("an unknown mode") << "mode" << 400 << "Unknown mode.";
    }
    void refusals()
    {
        QFETCH(QString, what);
        QFETCH(int, status);
        QFETCH(QString, message);
        f->signIn();
        const auto s = service();
        std::exception_ptr failure;
        if (what == QLatin1String("topic"))
            failure = failureOf(s.knowledge(webshop, QStringLiteral("Pricing"), QString(), 60));
        else if (what == QLatin1String("action"))
            failure = failureOf(s.changeKnowledge(webshop, QStringLiteral("cera_f1"), QStringLiteral("delete")));
        else if (what == QLatin1String("fact"))
            failure = failureOf(s.changeKnowledge(webshop, QStringLiteral("nope"), QStringLiteral("dismiss")));
        else if (what == QLatin1String("source"))
            failure = failureOf(s.addKnowledge(webshop, QStringLiteral("x"), QStringLiteral("other"), QStringLiteral("x.example")));
        else if (what == QLatin1String("twice"))
            failure = failureOf(s.addCompetitor(webshop, QStringLiteral("kiln & co"), QString(), QString(), QString()));
        else if (what == QLatin1String("running"))
            failure = failureOf(s.startResearch(webshop, QStringLiteral("full"), QString()));
        else
            failure = failureOf(s.startResearch(webshop, QStringLiteral("deep"), QString()));
        // Must come before the rethrow, because rethrowing a null exception pointer is undefined
        // behaviour. It also catches a call that succeeded when it should have been refused.
        QVERIFY(failure);
        // The two error types expose the same facts differently: one has a status member and a
        // plain text, the other a status function and an optional text. Whichever arrives, the
        // status and message must match the row.
        try {
            std::rethrow_exception(failure);
        } catch (const APICodedError& e) {
            QCOMPARE(e.status, status);
            QCOMPARE(e.errorDescription(), message);
        } catch (const APIError& e) {
            QCOMPARE(e.status(), status);
            QCOMPARE(e.errorDescription(), std::optional<QString>(message));
        }
    }

    void dismissAndRestore()
    {
        f->signIn();
        // Dismissing hides the fact from the active list without deleting it: the count goes from
        // 4 to 3, and back to 4 once the same identifier is restored.
        runTask(service().changeKnowledge(webshop, QStringLiteral("cera_f1"), QStringLiteral("dismiss")));
        auto active = runTask(service().knowledge(webshop, std::nullopt, QStringLiteral("active"), 60));
        QCOMPARE(active.items->size(), 3);
        runTask(service().changeKnowledge(webshop, QStringLiteral("cera_f1"), QStringLiteral("restore")));
        active = runTask(service().knowledge(webshop, std::nullopt, QStringLiteral("active"), 60));
        QCOMPARE(active.items->size(), 4);
    }

    void aScanAddsCompetitorsWhenItEnds()
    {
        // With a duration of zero the scan is over by the time it is next read. The call comes
        // before signIn because it throws away the fixture that init made, along with any session.
        start(std::chrono::milliseconds(0));
        f->signIn();
        runTask(service().startResearch(webshop, QStringLiteral("competitor_scan"), QString()));
        const auto state = runTask(service().research(webshop));
        QCOMPARE(state.competitorScan->status, QStringLiteral("completed"));
        // Skips the three seeded competitors, leaving the ones the scan appended after them.
        QCOMPARE(names(runTask(service().competitors(webshop))).mid(3), (QStringList{"Glaze Studio", "Mud & Fire"}));
    }

    void aScanRunsUntilItsTime()
    {
        f->signIn();
        runTask(service().startResearch(webshop, QStringLiteral("competitor_scan"), QString()));
        QVERIFY(runTask(service().research(webshop)).scanInProgress());
        // The scan's finds are not added early: while it runs, the list still has the three seeded
        // names.
        QCOMPARE(runTask(service().competitors(webshop)).size(), 3);
    }

    void addingAndRemoving()
    {
        f->signIn();
        runTask(service().addCompetitor(webshop, QStringLiteral("Stoneware Supply"), QStringLiteral("stoneware.example"),
                                        QString(), QString()));
        auto list = runTask(service().competitors(webshop));
        // A new competitor goes to the end of the list, and its website is kept as typed. Unlike
        // the source of a fact, it may lack a scheme.
        QCOMPARE(list.last().websiteUrl, std::optional<QString>(QStringLiteral("stoneware.example")));
        runTask(service().removeCompetitor(webshop, list.last().id));
        QCOMPARE(runTask(service().competitors(webshop)).size(), 3);
        // The local list was read before the removal, so its last entry still gives the removed
        // identifier. Removing it a second time must give 404 and not pass silently.
        const auto gone = apiErrorOf(service().removeCompetitor(webshop, list.last().id));
        QVERIFY2(gone && gone->status() == 404, qPrintable(describe(gone)));
    }

    void theNewsRefreshes()
    {
        f->signIn();
        // The refresh returns the news view itself, and busy is false in it, so the test does not
        // have to poll for the end.
        const ProjectNewsView news = runTask(service().refreshNews(webshop));
        QCOMPARE(news.industry, std::optional<QString>(QStringLiteral("Handmade ceramics")));
        QCOMPARE(news.busy, std::optional<bool>(false));
    }
};

QTEST_GUILESS_MAIN(TestStandInKnowledgeRoutes)
#include "tst_StandInKnowledgeRoutes.moc"
