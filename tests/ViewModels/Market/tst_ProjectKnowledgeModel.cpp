// The Knowledge tab's state: the four reads one after another and what each failure
// shows (with a Retry that repeats only its read), what an action sends and reads again,
// what the deep-read line says and when a run or a scan may start, what was typed while an
// addition was on its way, and that replies for a project or a filter no longer shown
// change nothing.
#include "HeldReply.h"
#include "IdsOf.h"
#include "SoleRequest.h"
#include "TestSupport.h"
#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Market/ProjectKnowledgeTexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <cstdlib>
#include <ctime>

namespace {

// Server path of the project whose slug init() gives the model. Scripts, counts and expected
// targets are built on it, so the two must stay the same.
const std::string shop = "/api/v2/projects/shop";

// Builds the body of a facts read: one item per id, all under one topic, and a count for that
// topic alone. factsReply({"f1", "f2"}) yields "Fact f1", "Fact f2" and the counts {"pricing":2},
// which the model shows as " (2)". Ids and topic go into the JSON unescaped, so they must hold no
// quotes or backslashes.
std::string factsReply(const QStringList& ids, const QString& topic = QStringLiteral("pricing"))
{
    QString items;
    for (const QString& id : ids)
        items += QStringLiteral(R"(%1{"id":"%2","topic":"%3","text":"Fact %2","confidence":"verified"})")
                     .arg(items.isEmpty() ? QString() : QStringLiteral(","), id, topic);
    // The two strings go in together, then the number. After the first call %3 is the lowest
    // marker left, so the size lands there; an id holding "%1" would take it instead.
    return QStringLiteral(R"({"items":[%1],"counts_by_topic":{"%2":%3}})").arg(items, topic).arg(ids.size()).toStdString();
}

// The ids matter more than the names: tests compare them to tell whether a list was kept, replaced
// or shortened.
const std::string twoCompetitors = R"({"competitors":[{"id":"c1","name":"Kiln & Co"},{"id":"c2","name":"Clayworks"}]})";
// A finished read with no active run and no scan beside it, so after this reply both a deep read
// and a scan may start. Its date is what "Last deep read 5 Mar" is made from.
const std::string finishedRead = R"({"latest_completed":{"id":"r0","status":"completed","completed_at":"2025-03-05T10:00:00Z"}})";
// The industry feeds the watch line, "Watching: Ceramics"; the single item lets a test see that
// old news survived a failed reload.
const std::string someNews = R"({"industry":"Ceramics","items":[{"title":"Clay prices climb","url":"https://trade.example/clay"}]})";

} // namespace

// Each test gets its own loopback server and model. A test scripts the replies, drives the model,
// then checks both what the model shows and what the server was asked, since a right list can
// still come from one request too many.
class TestProjectKnowledgeModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Declared after the fixture so that it is destroyed before it: the model's service is built
    // on the fixture's client.
    std::unique_ptr<ProjectKnowledgeModel> model;

    // Gives good answers to the four reads of one project. An answer is found by method and path
    // without the query, and serves repeated reads until another script for the same path replaces
    // it. So a test calls this first and then overrides single reads, and calls it again to put
    // the good answers back.
    void scriptShop(const std::string& path = shop)
    {
        f->server.script("GET", path + "/knowledge", {200, factsReply({"f1", "f2"})});
        f->server.script("GET", path + "/competitors", {200, twoCompetitors});
        f->server.script("GET", path + "/research", {200, finishedRead});
        f->server.script("GET", path + "/news", {200, someNews});
    }

    // Runs a whole load to its end. A failed check in here marks the test as failed but returns
    // only from this helper, so the calling test goes on to its next line.
    void loadAll()
    {
        runTask(model->loadAll());
        QVERIFY(!model->loading());
    }

    // Counts by path alone: a facts read sent with "?limit=60&status=active" is counted under
    // "/knowledge".
    size_t count(const std::string& method, const std::string& path) const
    {
        return f->server.requests(method, path).size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Dates read in one zone and one locale, whatever the machine's.
        qputenv("TZ", "UTC");
        // Makes the C library take up the TZ value set just above.
        tzset();
        // The expected lines put the day before the month, as in "5 Mar", which this locale does.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        // Building the model sends nothing. aBlankNameSendsNothing relies on that when it expects
        // an empty request log without ever loading.
        model = std::make_unique<ProjectKnowledgeModel>(QStringLiteral("shop"), false, ProjectKnowledgeService(*f->client));
    }
    void cleanup()
    {
        // The model goes first, while the client its service was given still exists.
        model.reset();
        f.reset();
    }

    void loadsEverySectionInTurn()
    {
        scriptShop();
        QVERIFY(model->loading()); // the first frame already shows the spinner
        loadAll();
        QCOMPARE(idsOf(model->facts()), (QStringList{"f1", "f2"}));
        QCOMPARE(model->countSuffix(QStringLiteral("pricing")), QStringLiteral(" (2)"));
        // A topic without a count gets an empty suffix, not " (0)".
        QCOMPARE(model->countSuffix(QStringLiteral("market")), QString());
        QCOMPARE(idsOf(model->competitors()), (QStringList{"c1", "c2"}));
        QCOMPARE(model->researchStatus(), std::optional<QString>(QStringLiteral("Last deep read 5 Mar")));
        QCOMPARE(model->watchLine(), QStringLiteral("Watching: Ceramics"));
        QVERIFY(model->error().isEmpty());
        // The log is in order of arrival, so comparing the full targets checks the sequence of the
        // reads and the query of the first one together.
        const auto sent = f->server.requests();
        QStringList order;
        for (const auto& r : sent)
            order.append(QString::fromStdString(r.target));
        QCOMPARE(order, (QStringList{"/api/v2/projects/shop/knowledge?limit=60&status=active",
                                     "/api/v2/projects/shop/competitors", "/api/v2/projects/shop/research",
                                     "/api/v2/projects/shop/news"}));
    }

    // Each failed read shows in its own section with the service's description; the facts
    // and the tab's error line are untouched, and Retry asks for that read alone.
    void aFailedReadShowsInItsSection_data()
    {
        // The value is the last part of the path to fail and also the key by which the test picks
        // the expected slot and the Retry to call.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("failure");
        QTest::newRow("competitors") << "competitors" << "Could not load competitors: The store is busy.";
        QTest::newRow("deep read") << "research" << "Could not load the deep-read state: The store is busy.";
        QTest::newRow("news") << "news" << "Could not load the news: The store is busy.";
    }
    void aFailedReadShowsInItsSection()
    {
        QFETCH(QString, read);
        QFETCH(QString, failure);
        const std::string path = shop + "/" + read.toStdString();
        scriptShop();
        // Has to come after scriptShop(), whose good answer for the same path would otherwise
        // replace the failure.
        f->server.script("GET", path, {503, errorBody("The store is busy.")});
        loadAll();
        // A lambda rather than a stored list, because the polling check further down must read the
        // three lines afresh on each try.
        const auto shown = [&] {
            return QStringList{model->competitorsFailure(), model->researchFailure(), model->newsFailure()};
        };
        QStringList expected{QString(), QString(), QString()};
        // Slots follow the order in shown(): for "research" slot 1 holds the failure while 0 and 2
        // stay empty, which proves that a failure does not spill into another section.
        expected[read == QLatin1String("competitors") ? 0 : read == QLatin1String("research") ? 1 : 2] = failure;
        QCOMPARE(shown(), expected);
        QCOMPARE(idsOf(model->facts()), (QStringList{"f1", "f2"}));
        QVERIFY(model->error().isEmpty());
        // Nothing was read yet, so the section claims nothing about the project.
        QVERIFY(!model->showsNoCompetitors());
        // With no news read, the line saying there is none must be absent rather than shown, while
        // the watch line falls back to its text for an unknown industry.
        if (read == QLatin1String("news")) {
            QCOMPARE(model->noNewsLine(), std::nullopt);
            QCOMPARE(model->watchLine(), ProjectKnowledgeModel::noIndustryText);
        }
        // An unread state has no status at all, unlike a read that found nothing, which gives
        // nothingReadText. As a run might be going unseen, neither start is allowed.
        if (read == QLatin1String("research")) {
            QCOMPARE(model->researchStatus(), std::nullopt);
            QVERIFY(!model->canRunDeepRead());
            QVERIFY(!model->canFindCompetitors());
        }

        scriptShop();
        // Emptied so that the single request counted below can only be the one Retry sent.
        f->server.clearRequests();
        if (read == QLatin1String("competitors"))
            model->retryCompetitors();
        else if (read == QLatin1String("research"))
            model->retryResearch();
        else
            model->retryNews();
        // The retries are not awaited here, so the check polls until all three failure lines are
        // empty.
        QTRY_COMPARE(shown(), (QStringList{QString(), QString(), QString()}));
        QCOMPARE(f->server.requests().size(), size_t(1));
        QCOMPARE(QString::fromStdString(f->server.requests().front().path), QString::fromStdString(path));
        QVERIFY(model->canRunDeepRead());
    }

    // A failed reload keeps what the first load showed.
    void aFailedReloadKeepsWhatWasShown()
    {
        scriptShop();
        loadAll();
        // The facts read keeps its good answer; only the three section reads fail on the second
        // load.
        for (const char* read : {"/competitors", "/research", "/news"})
            f->server.script("GET", shop + read, {502, errorBody("Bad gateway")});
        loadAll();
        QCOMPARE(idsOf(model->competitors()), (QStringList{"c1", "c2"}));
        QCOMPARE(model->researchStatus(), std::optional<QString>(QStringLiteral("Last deep read 5 Mar")));
        QCOMPARE(model->newsItems().size(), 1);
        // The failure stands next to the old list, it does not take its place.
        QCOMPARE(model->competitorsFailure(), QStringLiteral("Could not load competitors: Bad gateway"));
        // The state shown may be old: a run may have started since.
        QVERIFY(!model->canRunDeepRead());
    }

    // Changing the filter is enough to read the facts again. When that read fails, the list of the
    // former filter stays on screen and the service's own text goes to the error line, without a
    // "Could not load" prefix.
    void aFailedFactsReadGoesToTheErrorLine()
    {
        scriptShop();
        loadAll();
        f->server.script("GET", shop + "/knowledge", {500, errorBody("Facts are being rebuilt.")});
        model->setShowDismissed(true);
        QTRY_COMPARE(model->error(), QStringLiteral("Facts are being rebuilt."));
        QCOMPARE(idsOf(model->facts()), (QStringList{"f1", "f2"}));
        // The last request is the one to look at: the first load asked with status=active, the
        // changed filter asks with status=all.
        QCOMPARE(QString::fromStdString(f->server.requests("GET", shop + "/knowledge").back().target),
                 QStringLiteral("/api/v2/projects/shop/knowledge?limit=60&status=all"));
    }

    // Follows one dismissal: PATCH for the fact, then a fresh read of the facts. The PATCH reply
    // carries an empty item, so the shorter list can only come from the second request.
    void dismissThenReload()
    {
        scriptShop();
        loadAll();
        f->server.script("PATCH", shop + "/knowledge/f2", {200, R"({"item":{}})"});
        // Replaces the two-fact answer before the action starts, because the reload follows the
        // PATCH without giving the test a chance to step in.
        f->server.script("GET", shop + "/knowledge", {200, factsReply({"f1"})});
        f->server.clearRequests();
        auto patching = model->patch(model->facts().at(1));
        // The action is under way as soon as patch() returns, before the event loop has run, so a
        // second click finds the model locked already.
        QVERIFY(model->busy());
        QVERIFY(!model->canAddFact());
        // Busy covers the reload too: once it drops, the new list is in place and can be checked
        // without further waiting.
        QTRY_VERIFY(!model->busy());
        QCOMPARE(idsOf(model->facts()), (QStringList{"f1"}));
        const auto sent = f->server.requests();
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(QString::fromStdString(sent.at(0).target), QStringLiteral("/api/v2/projects/shop/knowledge/f2"));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.at(0).body)).object().value("action").toString(),
                 QStringLiteral("dismiss"));
        QCOMPARE(sent.at(1).method, std::string("GET"));
    }

    // A refusal shows the service's "error" text, not its code, and ends the action there: the
    // list stays as it was and the lock is released.
    void aRefusedDismissLeavesTheList()
    {
        scriptShop();
        loadAll();
        f->server.script("PATCH", shop + "/knowledge/f1",
                         {409, R"({"error":"Reactivate the project to change what it knows.","code":"project_archived"})"});
        f->server.clearRequests();
        runTask(model->patch(model->facts().at(0)));
        QCOMPARE(model->error(), QStringLiteral("Reactivate the project to change what it knows."));
        QCOMPARE(idsOf(model->facts()), (QStringList{"f1", "f2"}));
        QCOMPARE(f->server.requests().size(), size_t(1)); // no reload
        QVERIFY(!model->busy());
    }

    // Traces an addition from form to list: blanks around both fields are cut, the one site typed
    // goes out under two keys, and success empties and closes the form.
    void addingACompetitor()
    {
        scriptShop();
        loadAll();
        f->server.script("POST", shop + "/competitors", {201, R"({"competitor":{}})"});
        // The id c3 is found only in this answer, so seeing it proves the list was read again
        // after the POST, whose own reply holds an empty competitor.
        f->server.script("GET", shop + "/competitors", {200, R"({"competitors":[{"id":"c3","name":"Kiln & Co"}]})"});
        model->toggleAddCompetitor();
        model->setCompetitorName(QStringLiteral(" \tKiln & Co\n"));
        model->setCompetitorSite(QStringLiteral("  kilnandco.example "));
        f->server.clearRequests();
        runTask(model->addCompetitor());
        const auto posts = f->server.requests("POST", shop + "/competitors");
        QCOMPARE(posts.size(), size_t(1));
        // Compares the whole object, so an extra or missing field fails as well as a wrong value.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(posts.front().body)).object(),
                 (QJsonObject{{"name", "Kiln & Co"}, {"website_url", "kilnandco.example"}, {"source_url", "kilnandco.example"}}));
        QCOMPARE(idsOf(model->competitors()), QStringList{"c3"});
        QVERIFY(model->competitorName().isEmpty() && model->competitorSite().isEmpty());
        QVERIFY(!model->addCompetitorVisible());
    }

    // A fact or a competitor the service took empties its form only while the form still
    // holds what was sent: what the owner typed on meanwhile stays, in the open form.
    void typingOnWhileAddingKeepsTheForm_data()
    {
        QTest::addColumn<bool>("fact");
        QTest::newRow("a fact") << true;
        QTest::newRow("a competitor") << false;
    }
    void typingOnWhileAddingKeepsTheForm()
    {
        QFETCH(bool, fact);
        scriptShop();
        loadAll();
        const std::string path = shop + (fact ? "/knowledge" : "/competitors");
        // The handler keeps a copy, and release() on the test's own object lets that copy go on:
        // copies share one gate.
        HeldReply held;
        // Counted on the server's thread and read on the test's, hence atomic. It is shared
        // because the handler stays with the server, which cleanup() takes down only after this
        // function's locals are gone.
        auto posts = std::make_shared<std::atomic<int>>(0);
        f->server.handle("POST", path, [held, posts](const httplib::Request&, httplib::Response& res) {
            ++*posts;
            held.wait();
            res.status = 201;
            res.set_content("{}", "application/json");
        });
        // The read that follows a successful addition needs an answer too; only POST is handled
        // above.
        f->server.script("GET", path, {200, fact ? factsReply({"f1", "f2", "f3"}) : twoCompetitors});
        if (fact) {
            model->toggleAddFact();
            model->setFactDraft(QStringLiteral("Mugs sell best in May"));
            model->setFactSource(QStringLiteral("https://trade.example/mugs"));
        } else {
            model->toggleAddCompetitor();
            model->setCompetitorName(QStringLiteral("Kiln & Co"));
            model->setCompetitorSite(QStringLiteral("kilnandco.example"));
        }
        auto adding = fact ? model->addFact() : model->addCompetitor();
        // Typing may begin only once the request has reached the server. Changed earlier, the new
        // text might be what is sent, and the test would show nothing.
        QTRY_COMPARE(posts->load(), 1);
        const QString more =
            fact ? QStringLiteral("Mugs sell best in May and June") : QStringLiteral("Kiln & Co Sweden");
        if (fact)
            model->setFactDraft(more);
        else
            model->setCompetitorName(more);
        // Must come before waiting for the task, which cannot finish while its reply is held.
        held.release();
        runTask(std::move(adding));
        QVERIFY(fact ? model->addFactVisible() : model->addCompetitorVisible());
        // The longer text survives because it no longer equals what was sent: "Mugs sell best in
        // May and June" against "Mugs sell best in May".
        QCOMPARE(fact ? model->factDraft() : model->competitorName(), more);
        // The second field went with the first text and empties.
        QCOMPARE(fact ? model->factSource() : model->competitorSite(), QString());
        const auto sent = f->server.requests("POST", path);
        QCOMPARE(sent.size(), size_t(1));
        // The body still holds the first text, so what was typed later was neither sent nor lost.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body))
                     .object()
                     .value(fact ? QStringLiteral("text") : QStringLiteral("name"))
                     .toString(),
                 fact ? QStringLiteral("Mugs sell best in May") : QStringLiteral("Kiln & Co"));
    }

    // Blanks alone, line breaks included, are no name.
    void aBlankNameSendsNothing()
    {
        model->setCompetitorName(QStringLiteral(" \n\t\n"));
        QVERIFY(!model->canAddCompetitor());
        // Called although canAddCompetitor() is false: the action has to refuse by itself and not
        // lean on a disabled button.
        runTask(model->addCompetitor());
        QVERIFY(f->server.requests().empty());
    }

    // The row is taken out of the list locally. The server would still answer with both
    // competitors, so a reload here would bring c1 back and fail the test.
    void removingACompetitor()
    {
        scriptShop();
        loadAll();
        f->server.script("DELETE", shop + "/competitors/c1", {200, R"({"ok":true})"});
        runTask(model->removeCompetitor(model->competitors().at(0)));
        // One competitor is left, and the count of one read below is that of the first load.
        QCOMPARE(idsOf(model->competitors()), QStringList{"c2"});
        QCOMPARE(count("GET", shop + "/competitors"), size_t(1)); // nothing read again
    }

    // What the deep-read line says, and whether a deep read or a scan may start.
    void theDeepReadLine_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("canRun");
        QTest::addColumn<bool>("canScan");
        const QByteArray done = R"("latest_completed":{"id":"r0","status":"completed","completed_at":"2025-03-05T10:00:00Z"})";
        // An empty object is a successful read that found nothing: it gives a text and allows both
        // starts, whereas a failed first read allows neither.
        QTest::newRow("nothing yet") << QByteArray("{}") << ProjectKnowledgeModel::nothingReadText << true << true;
        // A run without a mode counts as a deep read, and a pending one already blocks the next.
        // It also wins over the finished read in the same reply.
        QTest::newRow("pending, no mode") << QByteArray(R"({"active_run":{"id":"r1","status":"pending"},)" + done + "}")
                                          << ProjectKnowledgeModel::runningText << false << true;
        // The mode changes only the wording. An active run blocks a deep read whatever its mode,
        // while the scan button looks at "competitor_scan", which is absent here.
        QTest::newRow("running a scan") << QByteArray(R"({"active_run":{"id":"r1","status":"running","mode":"competitor_scan"}})")
                                        << ProjectKnowledgeModel::scanningText << false << true;
        // The status decides, not the presence of "active_run": a failed run locks nothing, and
        // the line falls back to the last finished read.
        QTest::newRow("an active run that ended") << QByteArray(R"({"active_run":{"id":"r1","status":"failed"},)" + done + "}")
                                                  << QStringLiteral("Last deep read 5 Mar") << true << true;
        QTest::newRow("finished without a date")
            << QByteArray(R"({"latest_completed":{"id":"r0","status":"completed"}})") << ProjectKnowledgeModel::nothingReadText
            << true << true;
        // A date that cannot be parsed becomes an empty day, so the line ends after the blank.
        // Without any date, as in the row above, the read is treated as none.
        QTest::newRow("an unreadable date")
            << QByteArray(R"({"latest_completed":{"id":"r0","status":"completed","completed_at":"yesterday"}})")
            << QStringLiteral("Last deep read ") << true << true;
        // The mirror image of an active run: a scan going on locks only the scan and leaves the
        // line alone.
        QTest::newRow("a scan running") << QByteArray(R"({"competitor_scan":{"id":"s1","status":"running"}})")
                                        << ProjectKnowledgeModel::nothingReadText << true << false;
        QTest::newRow("a scan done") << QByteArray(R"({"competitor_scan":{"id":"s1","status":"completed"}})")
                                     << ProjectKnowledgeModel::nothingReadText << true << true;
    }
    void theDeepReadLine()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, status);
        QFETCH(bool, canRun);
        QFETCH(bool, canScan);
        scriptShop();
        // Overrides the research answer just scripted, so it has to stand between scriptShop() and
        // the load.
        f->server.script("GET", shop + "/research", {200, state.toStdString()});
        loadAll();
        QCOMPARE(model->researchStatus(), std::optional<QString>(status));
        QCOMPARE(model->canRunDeepRead(), canRun);
        QCOMPARE(model->canFindCompetitors(), canScan);
    }

    // A scan locks "Find competitors" from its start to the reload that says it ended.
    void theScanLock()
    {
        scriptShop();
        // Starts from an empty state, in which a scan is allowed; the lock seen later then comes
        // from this scan alone.
        f->server.script("GET", shop + "/research", {200, "{}"});
        loadAll();
        HeldReply held;
        f->server.handle("POST", shop + "/research", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 202;
            res.set_content(R"({"job":{}})", "application/json");
        });
        // Set before the scan starts, as the reload comes straight after the POST is answered.
        // From then on the pending scan holds the lock.
        f->server.script("GET", shop + "/research", {200, R"({"competitor_scan":{"id":"s1","status":"pending"}})"});
        auto finding = model->findCompetitors();
        // While the POST is held the model is busy, and that locks all three actions. After the
        // reply only the scan stays locked, now by the state that was read.
        QVERIFY(model->busy());
        QVERIFY(!model->canFindCompetitors());
        QVERIFY(!model->canRunDeepRead());
        QVERIFY(!model->canRefreshNews());
        held.release();
        QTRY_VERIFY(!model->busy());
        QVERIFY(!model->canFindCompetitors()); // the scan is pending
        QVERIFY(model->canRunDeepRead());
        // Both starts post to the same path; the mode in the body is what makes this one a scan.
        const auto start = f->server.requests("POST", shop + "/research");
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(start.front().body)).object(),
                 (QJsonObject{{"action", "refresh"}, {"mode", "competitor_scan"}}));
    }

    // A start the service took, whose reload of the deep-read state then fails: the line keeps
    // what it said, the section says why it may be out of date, no error line shows, and no
    // second run can start until a read says none is going; Retry reads only that state.
    void aFailedReloadAfterAStart()
    {
        scriptShop();
        loadAll();
        QCOMPARE(model->researchStatus(), std::optional<QString>(QStringLiteral("Last deep read 5 Mar")));
        f->server.script("POST", shop + "/research", {202, R"({"job":{}})"});
        // Scripted after the load, so the first read succeeds and only the one following the start
        // fails.
        f->server.script("GET", shop + "/research", {503, errorBody("Research store is resting")});
        runTask(model->runDeepRead());
        QVERIFY(!model->busy());
        QVERIFY(model->error().isEmpty());
        QCOMPARE(model->researchStatus(), std::optional<QString>(QStringLiteral("Last deep read 5 Mar")));
        QCOMPARE(model->researchFailure(), QStringLiteral("Could not load the deep-read state: Research store is resting"));
        QVERIFY(!model->canRunDeepRead());
        QVERIFY(!model->canFindCompetitors());

        // The state Retry finds: the run is going. The line moves to runningText, and the deep
        // read stays locked for a known reason instead of an unknown one.
        f->server.script("GET", shop + "/research", {200, R"({"active_run":{"id":"r2","status":"running","mode":"full"}})"});
        f->server.clearRequests();
        model->retryResearch();
        QTRY_COMPARE(model->researchStatus(), std::optional<QString>(ProjectKnowledgeModel::runningText));
        QVERIFY(model->researchFailure().isEmpty());
        QVERIFY(!model->canRunDeepRead()); // the run now known to be going
        QVERIFY(model->canFindCompetitors());
        QCOMPARE(f->server.requests().size(), size_t(1));
    }

    // The reply to the refresh is itself the new view. It names no industry, so "Watching:
    // Ceramics" must vanish; keeping old values for absent fields would leave it there. The
    // empty_reason picks thinProfileText over the general noNewsText.
    void aRefreshReplacesTheWholeView()
    {
        scriptShop();
        loadAll();
        f->server.script("POST", shop + "/news", {200, R"({"items":[],"empty_reason":"thin_profile"})"});
        runTask(model->refreshNews());
        QCOMPARE(model->watchLine(), ProjectKnowledgeModel::noIndustryText);
        QCOMPARE(model->noNewsLine(), std::optional<QString>(ProjectKnowledgeModel::thinProfileText));
    }

    // Here the lock comes from the service's "busy" flag, not from an action of the model. With
    // neither items nor a reason, the general text is shown.
    void newsThatIsBusyCannotRefresh()
    {
        scriptShop();
        f->server.script("GET", shop + "/news", {200, R"({"busy":true})"});
        loadAll();
        QVERIFY(!model->canRefreshNews());
        QCOMPARE(model->noNewsLine(), std::optional<QString>(ProjectKnowledgeModel::noNewsText));
    }

    // Another project while the first one's facts are still on their way: the old load
    // stops, its late reply writes nothing, and the new project's sections fill.
    void aChangeOfProjectMidLoad()
    {
        HeldReply held;
        // The late reply carries the id "old", which no other answer has, so it would show up at
        // once if it were written.
        f->server.handle("GET", shop + "/knowledge", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(factsReply({"old"}), "application/json");
        });
        scriptShop("/api/v2/projects/other");
        model->start();
        // The project may change only when the first read is at the server; earlier there would be
        // no late reply to drop.
        QTRY_COMPARE(count("GET", shop + "/knowledge"), size_t(1));
        model->setSlug(QStringLiteral("other"));
        // Still loading, because the change of project starts a load of its own.
        QVERIFY(model->loading());
        QTRY_VERIFY(!model->loading());
        // Let go only after the new project has filled, so that a late write could only overwrite
        // good data and be noticed.
        held.release();
        // The reply the old read no longer waits for arrives and is dropped; a read of its
        // own afterwards makes sure every earlier reply has come back.
        runTask(ProjectKnowledgeService(*f->client).research(QStringLiteral("other")));
        // Handles what is still queued in the event loop, so that a late write would have happened
        // before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(idsOf(model->facts()), (QStringList{"f1", "f2"}));
        QCOMPARE(idsOf(model->competitors()), (QStringList{"c1", "c2"}));
        QCOMPARE(count("GET", shop + "/competitors"), size_t(0)); // the old load went no further
    }

    void anActionOfTheOldProjectWritesNothing()
    {
        scriptShop();
        loadAll();
        HeldReply held;
        f->server.handle("POST", shop + "/competitors", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 201;
            res.set_content("{}", "application/json");
        });
        model->setCompetitorName(QStringLiteral("Kiln & Co"));
        auto adding = model->addCompetitor();
        QTRY_COMPARE(count("POST", shop + "/competitors"), size_t(1));
        // The new project's answers must be in place before the slug changes, as that starts
        // reading them.
        scriptShop("/api/v2/projects/other");
        model->setSlug(QStringLiteral("other"));
        // The lock belonged to the old project's action and is dropped with it, though its reply
        // is still outstanding.
        QVERIFY(!model->busy());
        // Typed while the old addition is unanswered; when that reply comes in as a success, it
        // must not touch this form.
        model->setCompetitorName(QStringLiteral("Typed for the new project"));
        runTask(model->loadAll());
        held.release();
        runTask(ProjectKnowledgeService(*f->client).research(QStringLiteral("other")));
        QCoreApplication::processEvents();
        QCOMPARE(model->competitorName(), QStringLiteral("Typed for the new project"));
        // A successful addition is normally followed by a read of the competitors. That the count
        // stays at one shows the old action stopped after its reply.
        QCOMPARE(count("GET", shop + "/competitors"), size_t(1)); // only the first load's
        QVERIFY(!model->busy());
    }

    // The filter flipped twice, the first reply arriving last: the list is the second one's.
    void aSupersededFilterIsDropped()
    {
        HeldReply held;
        // The only answer of the fact reads: the pricing read waits until the test lets it go.
        f->server.handle("GET", shop + "/knowledge", [held](const httplib::Request& req, httplib::Response& res) {
            const std::string topic = req.get_param_value("topic");
            if (topic == "pricing")
                held.wait();
            res.set_content(topic.empty() ? factsReply({"f1", "f2"})
                                          : factsReply({QString::fromStdString(topic)}, QString::fromStdString(topic)),
                            "application/json");
        });
        for (const char* read : {"/competitors", "/research", "/news"})
            f->server.script("GET", shop + read, {200, "{}"});
        loadAll();
        QCOMPARE(idsOf(model->facts()), (QStringList{"f1", "f2"}));
        model->setTopicFilter(QStringLiteral("pricing"));
        // The load and the pricing read make two. Waiting for the second ensures it is held at the
        // server before the filter moves on.
        QTRY_COMPARE(count("GET", shop + "/knowledge"), size_t(2));
        model->setTopicFilter(QStringLiteral("market"));
        QTRY_COMPARE(idsOf(model->facts()), QStringList{"market"});
        held.release();
        runTask(ProjectKnowledgeService(*f->client).research(QStringLiteral("shop")));
        QCoreApplication::processEvents();
        QCOMPARE(idsOf(model->facts()), QStringList{"market"});
        // The counts come from the same reply as the list. Had the late one been taken, pricing
        // would show " (1)" and market nothing.
        QCOMPARE(model->countSuffix(QStringLiteral("market")), QStringLiteral(" (1)"));
        QCOMPARE(model->countSuffix(QStringLiteral("pricing")), QString());
    }

    void addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("siteLabel");
        QTest::newRow("https") << "https://www.kilnandco.example/shop" << true << "www.kilnandco.example";
        QTest::newRow("http") << "http://kilnandco.example" << true << "kilnandco.example";
        QTest::newRow("no scheme") << "kilnandco.example" << false << "kilnandco.example";
        QTest::newRow("javascript") << "javascript:alert(1)" << false << "javascript:alert(1)";
        QTest::newRow("a file") << "file:///etc/passwd" << false << "file:///etc/passwd";
        QTest::newRow("ftp with a host") << "ftp://files.example/a" << false << "files.example";
    }
    void addresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QFETCH(QString, siteLabel);
        // One address goes through all three places that turn stored text into a link, so the rule
        // cannot differ between facts, articles and competitors.
        ProjectKnowledgeItem fact;
        fact.sourceUrl = address;
        QCOMPARE(ProjectKnowledgeModel::sourceAddress(fact).has_value(), opens);
        ProjectNewsItem article;
        article.url = address;
        QCOMPARE(ProjectKnowledgeModel::articleAddress(article).has_value(), opens);
        ProjectCompetitor competitor;
        competitor.websiteUrl = address;
        const auto site = ProjectKnowledgeModel::website(competitor);
        // A site that may not be opened is still shown: the label is there and only the address is
        // missing.
        QVERIFY(site);
        QCOMPARE(site->label, siteLabel);
        QCOMPARE(site->address.has_value(), opens);
    }

    // Underscores become blanks and each word gets one capital with the rest lowered, so
    // "SEO_tools" turns into "Seo Tools" and acronyms are not kept.
    void texts_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("label");
        QTest::newRow("one word") << "pricing" << "Pricing";
        QTest::newRow("underscores") << "go_to_market" << "Go To Market";
        QTest::newRow("capitals lowered") << "SEO_tools" << "Seo Tools";
    }
    void texts()
    {
        QFETCH(QString, topic);
        QFETCH(QString, label);
        QCOMPARE(ProjectKnowledgeTexts::topicLabel(topic), label);
    }

    // Three values are known, spelled exactly so. Anything else, the empty text and "Verified"
    // included, falls back to "assumption" with the warning tone, so an unknown value never looks
    // more certain than it is.
    void confidence_data()
    {
        QTest::addColumn<QString>("confidence");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("glyph");
        // Kept as int, which QTest can store and print without any set-up for the enum.
        QTest::addColumn<int>("tone");
        using Tone = ProjectKnowledgeTexts::Tone;
        QTest::newRow("verified") << "verified" << "verified" << "\u2713" << int(Tone::Success);
        QTest::newRow("observed") << "observed" << "from source" << "\u25CF" << int(Tone::Success);
        QTest::newRow("inferred") << "inferred" << "inferred" << "\u25D0" << int(Tone::Accent);
        QTest::newRow("empty") << "" << "assumption" << "\u25CB" << int(Tone::Warning);
        QTest::newRow("case matters") << "Verified" << "assumption" << "\u25CB" << int(Tone::Warning);
    }
    void confidence()
    {
        QFETCH(QString, confidence);
        QFETCH(QString, label);
        QFETCH(QString, glyph);
        QFETCH(int, tone);
        const auto shown = ProjectKnowledgeTexts::confidence(confidence);
        QCOMPARE(shown.label, label);
        QCOMPARE(shown.glyph, glyph);
        QCOMPARE(int(shown.tone), tone);
    }

    // With now at noon UTC on 7 March 2026, a time on the same calendar day shows as a clock time
    // and an earlier day as a date. The day is taken in the given zone: 01:00 at +02:00 is 23:00
    // UTC on 6 March, hence "6 Mar". Seconds are cut, not rounded, so 23:59:59.250 stays "23:59".
    void shortDates_data()
    {
        QTest::addColumn<QString>("timestamp");
        QTest::addColumn<QString>("shown");
        QTest::newRow("today") << "2026-03-07T08:05:00Z" << "08:05";
        QTest::newRow("today with fractions") << "2026-03-07T23:59:59.250Z" << "23:59";
        QTest::newRow("yesterday") << "2026-03-06T23:59:00Z" << "6 Mar";
        QTest::newRow("today in another zone") << "2026-03-07T01:00:00+02:00" << "6 Mar";
        QTest::newRow("not a date") << "soon" << "";
    }
    void shortDates()
    {
        QFETCH(QString, timestamp);
        QFETCH(QString, shown);
        const QDateTime now(QDate(2026, 3, 7), QTime(12, 0), QTimeZone::utc());
        // Now, locale and zone are all passed in, so the result depends neither on the clock nor
        // on the defaults set in initTestCase().
        QCOMPARE(ProjectKnowledgeTexts::day(timestamp, now, QLocale(QLocale::English, QLocale::UnitedKingdom),
                                            QTimeZone::utc()),
                 shown);
    }
};

// Runs the tests under a QCoreApplication: the replies need an event loop but no display. The moc
// output is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestProjectKnowledgeModel)
#include "tst_ProjectKnowledgeModel.moc"
