// A project's inbox as its tab holds it: the chips, the status and stage labels and tones, the
// day of a time at a fixed now, locale and zone; a load that keeps a list whose request fails
// (a JSON null reply included) and ends the spinner only after both; a status change sent even
// when it is the current one and a stage change that is not; the error line that stays through
// later loads until a status change succeeds; and a superseded or dropped load whose replies
// are dropped.

#include "HeldReply.h"
#include "IdsOf.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

namespace {

// These paths must equal what the model requests for project "shop", since replies are scripted
// and requests counted by method and path.
const std::string inquiries = "/api/v2/projects/shop/inquiries";
const std::string clients = "/api/v2/projects/shop/clients";

// The three arguments fill the placeholders by number, not by position, so "%3" standing before
// "%2" in the text is fine. They go in together in one pass, so a value holding a percent sign is
// not expanded again.
std::string inquiry(const char* id, const char* status, const char* kind = "message")
{
    return QString::fromUtf8(R"({"id": "%1", "name": "N", "contact": "c", "message": "m", "source": "form",
        "kind": "%3", "status": "%2", "created_at": "2026-03-05T09:41:00Z"})")
        .arg(QString::fromLatin1(id), QString::fromLatin1(status), QString::fromLatin1(kind))
        .toStdString();
}

// Empty `counts` leaves the key out altogether, which is how a test gets a reply that carries rows
// but no counts. Otherwise `counts` must be a complete JSON object, as it is pasted in unquoted.
std::string inquiriesReply(const std::string& items, const std::string& counts = {})
{
    return "{\"inquiries\": [" + items + "]" + (counts.empty() ? std::string() : ", \"counts\": " + counts) + "}";
}

// cl-1 starts as a lead, which the stage change tests rely on. The count of 4 for needs_follow_up
// is there to be ignored: the stage chips must show lead and customer only.
const char* someClients = R"({"contacts": [{"id": "cl-1", "stage": "lead"}, {"id": "cl-2", "stage": "customer"}],
    "counts": {"lead": 1, "customer": 1, "needs_follow_up": 4}})";

// A body that is not a JSON object comes back as an empty object, so a comparison with the
// expected fields fails instead of crashing.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

} // namespace

class TestProjectInboxTabModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // The model talks through the fixture's client, so it must not outlive `f`. As a local of the
    // test function it is gone before cleanup() resets the fixture.
    std::unique_ptr<ProjectInboxTabModel> model()
    {
        return std::make_unique<ProjectInboxTabModel>(QStringLiteral("shop"),
                                                      ProjectInboxTabModel::Services{ProjectInboxService(*f->client)});
    }
    // Scripts both requests of a load. The clients' reply is the same each time, so a test that
    // needs another one scripts or handles that path again afterwards.
    void serve(const std::string& inquiryItems, const std::string& counts = {})
    {
        f->server.script("GET", inquiries, {200, inquiriesReply(inquiryItems, counts)});
        f->server.script("GET", clients, {200, someClients});
    }

private Q_SLOTS:
    // QTest runs init() and cleanup() around each test function and each data row, so scripts and
    // recorded requests never carry over from one row to the next.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // Work still queued by a finished load or change has to run while the client and server
        // exist, so events are drained before the fixture goes.
        drainEvents();
        f.reset();
    }

    void labels_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("label");
        // The tone travels as an int, so the enum needs no registration as a metatype to be stored
        // in a row and printed on a failure.
        QTest::addColumn<int>("tone");
        using T = ProjectInboxTabModel::Tone;
        QTest::newRow("new") << "new" << "New" << int(T::Warning);
        // Only the first letter is upper case here, while the general rule further down would give
        // "In Progress". This label, like "On hold", is therefore a fixed one.
        QTest::newRow("in_progress") << "in_progress" << "In progress" << int(T::Secondary);
        QTest::newRow("won") << "won" << "Won" << int(T::Success);
        QTest::newRow("lost") << "lost" << "Lost" << int(T::Faint);
        QTest::newRow("spam") << "spam" << "Spam" << int(T::Faint);
        QTest::newRow("lead") << "lead" << "Lead" << int(T::Secondary);
        QTest::newRow("customer") << "customer" << "Customer" << int(T::Secondary);
        QTest::newRow("on_hold") << "on_hold" << "On hold" << int(T::Secondary);
        QTest::newRow("archived") << "archived" << "Archived" << int(T::Secondary);
        // A value without a fixed label is split at its underscores and each word gets a capital:
        // needs_follow_up becomes "Needs Follow Up", with the Secondary tone.
        QTest::newRow("needs_follow_up") << "needs_follow_up" << "Needs Follow Up" << int(T::Secondary);
        // Values are matched with their case. "NEW" reads "New" only because the general rule
        // lowers the rest of the word, and its tone is Secondary where "new" has Warning.
        QTest::newRow("case matters") << "NEW" << "New" << int(T::Secondary);
        QTest::newRow("rest lower case") << "VIP_client" << "Vip Client" << int(T::Secondary);
    }
    void labels()
    {
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(int, tone);
        QCOMPARE(ProjectInboxTabModel::statusLabel(value), label);
        QCOMPARE(int(ProjectInboxTabModel::statusTone(value)), tone);
    }

    void day_data()
    {
        QTest::addColumn<QString>("timestamp");
        QTest::addColumn<QString>("shown");
        // Berlin is one hour ahead of UTC on this date, so 08:41Z is shown as 09:41.
        QTest::newRow("today, 24-hour clock") << "2026-03-10T08:41:00Z" << "09:41";
        QTest::newRow("fractional seconds") << "2026-03-10T08:41:00.250Z" << "09:41";
        // 23:30Z on 9 March is 00:30 on 10 March in Berlin. Comparing the dates in UTC would take
        // it for the day before and show "9 Mar" instead of a time.
        QTest::newRow("today in the zone, not in UTC") << "2026-03-09T23:30:00Z" << "00:30";
        QTest::newRow("earlier") << "2026-03-05T12:00:00Z" << "5 Mar";
        QTest::newRow("not a timestamp") << "yesterday" << "";
        QTest::newRow("empty") << "" << "";
    }
    void day()
    {
        QFETCH(QString, timestamp);
        QFETCH(QString, shown);
        // Now, locale and zone are all passed in, so the result depends neither on the clock nor
        // on the settings of the machine that runs the test.
        const QTimeZone berlin("Europe/Berlin");
        const QDateTime now(QDate(2026, 3, 10), QTime(18, 0), berlin);
        QCOMPARE(ProjectInboxTabModel::day(timestamp, now, QLocale(QLocale::English, QLocale::UnitedKingdom), berlin),
                 shown);
    }

    void chips_data()
    {
        QTest::addColumn<QByteArray>("counts"); // empty: none
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("chips");
        QTest::newRow("no counts: the rows") << QByteArray() << 2 << QStringList{"2 received"};
        // The received chip stays at 0, unlike the others, which show from 1 upwards.
        QTest::newRow("total only, 0") << QByteArray(R"({"total": 0})") << 0 << QStringList{"0 received"};
        QTest::newRow("no total: the rows") << QByteArray(R"({"new": 1})") << 2 << QStringList{"2 received", "1 new"};
        // The service's total wins over the rows: one row is loaded, yet the chip says 9.
        QTest::newRow("zero and below hide") << QByteArray(R"({"total": 9, "new": 0, "orders": -1, "signups": 0})") << 1
                                             << QStringList{"9 received"};
        // Numbers are written without a thousands separator, and the labels do not change for a
        // count of one, hence "1 signups".
        QTest::newRow("all") << QByteArray(R"({"total": 12000, "new": 3, "orders": 2, "signups": 1})") << 1
                             << QStringList{"12000 received", "3 new", "2 orders", "1 signups"};
    }
    void chips()
    {
        QFETCH(QByteArray, counts);
        QFETCH(int, rows);
        QFETCH(QStringList, chips);
        // Rows get the ids "0", "1" and so on, joined by commas. With `rows` at 0 the list is an
        // empty array, which is still a readable reply.
        std::string items;
        for (int i = 0; i < rows; ++i)
            items += (i ? ", " : "") + inquiry(QByteArray::number(i).constData(), "new");
        serve(items, counts.toStdString());
        auto m = model();
        runTask(m->load());
        QStringList shown;
        for (const ProjectInboxTabModel::Chip& chip : m->inquiryChips())
            shown.append(chip.value + QLatin1Char(' ') + chip.label);
        QCOMPARE(shown, chips);
        // Stages: the offered ones from 1, in their order, in lower case; others never.
        QCOMPARE(m->stageChips(), (QList<ProjectInboxTabModel::Chip>{{"1", "lead", ProjectInboxTabModel::Tone::Primary},
                                                                     {"1", "customer", ProjectInboxTabModel::Tone::Primary}}));
    }

    // A failed, unreadable or null reply keeps its list; the other request still runs; the
    // spinner stands until both have ended.
    void aFailedListKeepsWhatWasShown_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("null") << 200 << QByteArray("null");
        // The same body is served to either request, so it has to be unreadable for both: the
        // total is a string where a number belongs. Its empty contacts would wipe the clients if
        // the reply were accepted by mistake.
        QTest::newRow("a count as text") << 200 << QByteArray(R"({"counts": {"total": "3"}, "contacts": []})");
        QTest::newRow("refused") << 500 << QByteArray(R"({"error": "down"})");
    }
    void aFailedListKeepsWhatWasShown()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        serve(inquiry("a", "new"));
        auto m = model();
        runTask(m->load());
        // Second load: the inquiries fail while the clients succeed with a different list, so "a"
        // must survive and cl-9 must replace cl-1 and cl-2.
        f->server.script("GET", inquiries, {status, body.toStdString()});
        f->server.script("GET", clients, {200, R"({"contacts": [{"id": "cl-9", "stage": "lead"}]})"});
        runTask(m->load());
        QCOMPARE(idsOf(m->inquiries()), QStringList{"a"});
        QCOMPARE(m->clients().size(), 1);
        QCOMPARE(m->clients().first().id, QStringLiteral("cl-9"));
        // The clients' reply was good but had no counts, so the earlier counts are cleared along
        // with the list they belonged to.
        QVERIFY(m->stageCounts().isEmpty());
        // Third load, the other way round: new inquiries arrive and the clients fail, so cl-9 has
        // to stay.
        f->server.script("GET", inquiries, {200, inquiriesReply(inquiry("b", "won"))});
        f->server.script("GET", clients, {status, body.toStdString()});
        runTask(m->load());
        QCOMPARE(idsOf(m->inquiries()), QStringList{"b"});
        QCOMPARE(m->clients().first().id, QStringLiteral("cl-9"));
        // Failed loads leave the error line alone; it belongs to status changes.
        QVERIFY(m->error().isEmpty());
        QVERIFY(!m->loading());

        // The handler keeps a copy of `held`, and release() on the local one frees the wait in
        // that copy, so the copies share one state.
        HeldReply held;
        f->server.handle("GET", clients, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(someClients, "application/json");
        });
        auto loading = m->load();
        QTRY_COMPARE(f->server.requests("GET", clients).size(), size_t(3));
        QVERIFY(m->loading());
        held.release();
        QVERIFY(QTest::qWaitFor([&loading] { return loading.isReady(); }, 5000));
        QVERIFY(!m->loading());
    }

    // Choosing an inquiry's own status still sends it and loads again; a client's own stage
    // sends nothing; each change holds the project's work.
    void sameStatusSentSameStageNot()
    {
        // Declared before the model, which is given a pointer to it, so that the model is
        // destroyed first.
        WorkInFlight work;
        serve(inquiry("a", "new"));
        auto m = model();
        m->setWork(&work);
        runTask(m->load());
        f->server.script("PATCH", inquiries + "/a", {200, R"({"ok": true})"});
        // The load above has already asked for both lists. Clearing here makes the counts below
        // cover the status change alone.
        f->server.clearRequests();
        QSignalSpy holds(&work, &WorkInFlight::changed);
        auto changing = m->setStatus(m->inquiries().first(), QStringLiteral("new"));
        // The busy id is set before setStatus() first returns to its caller; no event has been
        // processed between the call and this check.
        QCOMPARE(m->busyId(), QStringLiteral("a"));
        QVERIFY(QTest::qWaitFor([&changing] { return changing.isReady(); }, 5000));
        QVERIFY(m->busyId().isEmpty());
        // One signal as the work is taken and one as it is given back. The reload that follows the
        // change adds none.
        QCOMPARE(holds.count(), 2);
        QCOMPARE(f->server.requests("PATCH", inquiries + "/a").size(), size_t(1));
        QCOMPARE(bodyOf(f->server.requests("PATCH", inquiries + "/a").front()), (QJsonObject{{"status", "new"}}));
        QCOMPARE(f->server.requests("GET", inquiries).size(), size_t(1));
        QCOMPARE(f->server.requests("GET", clients).size(), size_t(1));

        f->server.clearRequests();
        // A copy, because a successful change reloads the list it comes from. It keeps stage
        // "lead" for all three calls below, so only the first asks for the stage the client
        // already has.
        const ProjectClient lead = m->clients().first();
        runTask(m->setStage(lead, QStringLiteral("lead")));
        QVERIFY(f->server.requests().empty());
        f->server.script("PATCH", clients + "/cl-1", {200, R"({"ok": true})"});
        runTask(m->setStage(lead, QStringLiteral("on_hold")));
        QCOMPARE(bodyOf(f->server.requests("PATCH", clients + "/cl-1").front()), (QJsonObject{{"stage", "on_hold"}}));
        // The successful stage change loaded the clients again, once.
        QCOMPARE(f->server.requests("GET", clients).size(), size_t(1));
        // A refused stage change is silent and loads nothing.
        f->server.clearRequests();
        f->server.script("PATCH", clients + "/cl-1", {400, R"({"error": "stage must be one of"})"});
        runTask(m->setStage(lead, QStringLiteral("customer")));
        QVERIFY(m->error().isEmpty());
        QCOMPARE(f->server.requests("GET", clients).size(), size_t(0));
    }

    // A refused status change shows the service's words (a coded refusal's message) through
    // later loads and stage changes, until a status change succeeds.
    void theErrorLineStays()
    {
        serve(inquiry("a", "archived"));
        auto m = model();
        runTask(m->load());
        // Without this the first load's request would spoil the check below that a refused change
        // loads nothing.
        f->server.clearRequests();
        f->server.script("PATCH", inquiries + "/a",
                         {409, R"({"error": "This inquiry is archived.", "code": "inquiry_closed"})"});
        runTask(m->setStatus(m->inquiries().first(), QStringLiteral("won")));
        QCOMPARE(m->error(), QStringLiteral("This inquiry is archived."));
        QVERIFY(m->busyId().isEmpty());
        QVERIFY(f->server.requests("GET", inquiries).empty());
        runTask(m->load());
        f->server.script("PATCH", clients + "/cl-1", {200, R"({"ok": true})"});
        runTask(m->setStage(m->clients().first(), QStringLiteral("customer")));
        QCOMPARE(m->error(), QStringLiteral("This inquiry is archived."));
        // Takes the place of the 409 for the same path, so the same change now succeeds and clears
        // the line.
        f->server.script("PATCH", inquiries + "/a", {200, R"({"ok": true})"});
        runTask(m->setStatus(m->inquiries().first(), QStringLiteral("won")));
        QVERIFY(m->error().isEmpty());
    }

    // The first load answers after a newer one: both of its replies are dropped, and only the
    // newest load ends the spinner.
    void aSupersededLoadIsDropped()
    {
        auto m = model();
        HeldReply held;
        // The count is raised on a server thread and read by the test, hence atomic. It is shared
        // because the handler stays with the fixture's server after this function's locals are
        // gone.
        std::shared_ptr<std::atomic<int>> asked = std::make_shared<std::atomic<int>>(0);
        f->server.handle("GET", inquiries, [held, asked](const httplib::Request&, httplib::Response& res) {
            // The increment yields the old value: the first request sees 0 and is held, the second
            // sees 1 and is answered at once with "fresh".
            if ((*asked)++ == 0) {
                held.wait();
                res.set_content(inquiriesReply(inquiry("old", "new")), "application/json");
                return;
            }
            res.set_content(inquiriesReply(inquiry("fresh", "new")), "application/json");
        });
        f->server.script("GET", clients, {200, someClients});
        auto first = m->load();
        // The first load's request must have arrived before the second load starts, otherwise the
        // second could be the one that is held.
        QTRY_COMPARE(asked->load(), 1);
        auto second = m->load();
        QVERIFY(QTest::qWaitFor([&second] { return second.isReady(); }, 5000));
        QVERIFY(!m->loading());
        QCOMPARE(idsOf(m->inquiries()), QStringList{"fresh"});
        held.release();
        QVERIFY(QTest::qWaitFor([&first] { return first.isReady(); }, 5000));
        // Anything the late reply has queued runs now, so the checks below would notice "old"
        // being written.
        drainEvents();
        QCOMPARE(idsOf(m->inquiries()), QStringList{"fresh"});
        QVERIFY(!m->loading());
        // The dropped load never asked for its clients.
        QCOMPARE(f->server.requests("GET", clients).size(), size_t(1));
    }

    // A load dropped with the tab while its clients are on their way writes neither list,
    // not even the inquiries that came before, and tells nobody.
    void aLoadDroppedMidwayWritesNothing()
    {
        serve(inquiry("a", "new"));
        auto m = model();
        runTask(m->load());
        f->server.script("GET", inquiries, {200, inquiriesReply(inquiry("b", "won"))});
        HeldReply held;
        f->server.handle("GET", clients, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"contacts": [{"id": "cl-9", "stage": "lead"}]})", "application/json");
        });
        // Attached after the first load, so it counts only what the dropped load announces.
        QSignalSpy lists(m.get(), &ProjectInboxTabModel::inboxChanged);
        auto loading = m->load();
        // The second clients request proves that the inquiries have been answered, since a load
        // asks for its clients after them. At this point "b" has been received but must not be
        // visible yet.
        QTRY_COMPARE(f->server.requests("GET", clients).size(), size_t(2));
        m->disappear();
        // The spinner ends with the drop itself, while the reply is still held.
        QVERIFY(!m->loading());
        held.release();
        QVERIFY(QTest::qWaitFor([&loading] { return loading.isReady(); }, 5000));
        drainEvents();
        QCOMPARE(idsOf(m->inquiries()), QStringList{"a"});
        QCOMPARE(m->clients().size(), 2);
        QCOMPARE(lists.count(), 0);
    }

    void pathsAreEncoded()
    {
        // Built by hand because model() is fixed to "shop". A bare slash would add a path segment
        // and a bare question mark would begin a query, so both have to be escaped.
        ProjectInboxTabModel m(QStringLiteral("a/b"), ProjectInboxTabModel::Services{ProjectInboxService(*f->client)});
        ProjectInquiry odd;
        odd.id = QStringLiteral("x?y");
        runTask(m.setStatus(odd, QStringLiteral("won")));
        // The target is compared as it was sent, with its escapes still in place.
        QCOMPARE(QString::fromStdString(f->server.requests().front().target),
                 QStringLiteral("/api/v2/projects/a%2Fb/inquiries/x%3Fy"));
        // No reply was scripted for this path, so the change fails and fills the error line.
        QVERIFY(!m.error().isEmpty());
    }
};

// Runs the tests with an event loop but no GUI. The moc file is included below because a class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestProjectInboxTabModel)
#include "tst_ProjectInboxTabModel.moc"
