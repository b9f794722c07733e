// The employee contact book's model against the stand-in: the list request's query, pages
// appended without listed contacts, the races (the first of two reloads answering last, a
// "Load more" overtaken by a reload, one contact's detail arriving after another was opened),
// an archive while a reload is on its way, the edges of archiving and changing, and the silence
// of a cancelled request.

#include "Core/Foundation/APIError.h"
#include "HeldReply.h"
#include "IdsOf.h"
#include "StandInFixture.h"
#include "ViewModels/Contacts/ContactsViewModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

namespace {

// The same id stands in growthBook below. The model is bound with this one while requests are
// scripted and counted on that path, so the two must change together.
const QString growthLead = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");
const std::string growthBook = "/api/v2/custom-agents/7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11/contacts";

// Flattens the items to "name=value" without percent-encoding, so a cursor reads "cursor=after:80"
// here and "cursor=after%3A80" in a raw query. An absent value and an empty one both come out as
// "name=".
QStringList queryOf(const QueryItems& items)
{
    QStringList out;
    for (const QueryItem& item : items)
        out << item.name + QLatin1Char('=') + item.value.value_or(QString());
    return out;
}

// A contact with nothing but its id. It lets a test open a detail for a contact that is not among
// the listed rows.
CrmContact listed(const QString& id)
{
    CrmContact c;
    c.id = id;
    return c;
}

} // namespace

// Lets the cursor column of queryItems_data hold an optional. The macro has to stand outside every
// namespace and ahead of the code that uses the metatype.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestContactsViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Its services are built on the fixture's client, so it must be destroyed before `f`; cleanup
    // keeps that order.
    std::unique_ptr<ContactsViewModel> model;

    // Binds the book and runs its first load to the end. A test that wants a special first page
    // scripts it before this call; one that wants to hold or count later requests installs its
    // handler after it. A failed check in here returns from this helper only, not from the calling
    // test.
    void bound()
    {
        model->bind(growthLead);
        runTask(model->reload());
        QVERIFY(!model->isLoading());
    }

private Q_SLOTS:
    // Qt Test runs this before each test and each data row, so archives, renames and additions
    // made in one start again from the seed in the next.
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
        model = std::make_unique<ContactsViewModel>(ContactsViewModel::Services{
            ContactsService(*f->client), {ContactsService(*f->client), ProjectContactsService(*f->client)}});
    }
    // The order matters: the model goes while the client still exists, then pending events run,
    // and the server and client go last. Tests that leave a task running at the end depend on
    // this.
    void cleanup()
    {
        model.reset();
        drainEvents();
        f.reset();
    }

    // Without a bound book there is no path to ask, so both calls must end by themselves, sending
    // nothing and emitting no change.
    void unboundDoesNothing()
    {
        // The spy is attached before the two calls, so a `changed` emitted while either of them
        // starts would be counted too.
        QSignalSpy changes(model.get(), &ContactsViewModel::changed);
        runTask(model->reload());
        runTask(model->loadMore());
        QVERIFY(f->server.requests().size() <= 2); // the sign-in only
        QVERIFY(f->server.requests("GET", growthBook).empty());
        QCOMPARE(changes.size(), 0);
    }

    void queryItems_data()
    {
        // The expected lists also fix the order: limit, q, source, stage, cursor. Empty parts are
        // left out altogether rather than sent as "q=" or "source=".
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<std::optional<QString>>("cursor");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("nothing") << "" << "" << "" << std::optional<QString>() << QStringList{"limit=80"};
        // Three spaces trim to nothing, and the search then counts as absent.
        QTest::newRow("spaces only") << "   " << "" << "" << std::optional<QString>() << QStringList{"limit=80"};
        // Trimming is for the search only: "  ann \n" becomes "ann", while " agent" and "lead "
        // keep their spaces.
        QTest::newRow("trimmed search, untrimmed filters")
            << "  ann \n" << " agent" << "lead " << std::optional<QString>(QStringLiteral("after:80"))
            << QStringList{"limit=80", "q=ann", "source= agent", "stage=lead ", "cursor=after:80"};
        // A cursor that is present but empty is treated like a missing one, so the first page is
        // asked for.
        QTest::newRow("empty cursor") << "" << "" << "" << std::optional<QString>(QString()) << QStringList{"limit=80"};
    }
    void queryItems()
    {
        QFETCH(QString, query);
        QFETCH(QString, source);
        QFETCH(QString, stage);
        QFETCH(std::optional<QString>, cursor);
        // listQuery is asked directly on a model bound to no book, so this checks how the query is
        // built and no list request is needed.
        model->setQuery(query);
        model->setSource(source);
        model->setStage(stage);
        QTEST(queryOf(model->listQuery(cursor)), "items");
    }

    // 245 contacts: three pages of 80 and one of 5, then paging ends.
    void pagesToTheEnd()
    {
        // The rows grow 80, 160, 240, 245 over the first load and the three calls in the loop.
        bound();
        QCOMPARE(model->contacts().size(), 80);
        QCOMPARE(model->total(), 245);
        QVERIFY(model->nextCursor());
        for (int i = 0; i < 3; ++i)
            runTask(model->loadMore());
        QCOMPARE(model->contacts().size(), 245);
        QVERIFY(!model->nextCursor());
        // Taken after the last page. The further loadMore has no cursor to follow, and the count
        // must stay as it is.
        const qsizetype asked = f->server.requests("GET", growthBook).size();
        runTask(model->loadMore());
        QCOMPARE(f->server.requests("GET", growthBook).size(), size_t(asked));
        // Index 1 is the first "Load more", after the list request made by bound(). The raw query
        // shows the colon of the cursor encoded as %3A.
        QCOMPARE(QString::fromStdString(f->server.requests("GET", growthBook).at(1).rawQuery()),
                 QStringLiteral("limit=80&cursor=after%3A80"));
        // A set drops repeats, so 245 distinct ids out of 245 rows means the pages neither
        // overlapped nor left a gap.
        const QStringList ids = idsOf(model->contacts());
        QCOMPARE(QSet<QString>(ids.begin(), ids.end()).size(), 245);
    }

    void filtersReachTheService()
    {
        model->bind(growthLead);
        model->setSource(QStringLiteral("import"));
        model->setStage(QStringLiteral("follow_up"));
        runTask(model->reload());
        // Checked first, because the loop below would pass on an empty list without testing
        // anything.
        QVERIFY(!model->contacts().isEmpty());
        for (const CrmContact& c : model->contacts())
            QVERIFY(c.source == QLatin1String("import") && c.stage == QLatin1String("follow_up"));
        // Binding another book and reloading must replace both the rows and the count of the
        // earlier book.
        model->bind(QStringLiteral("e2b7c516-9f4a-4d1b-8c3e-07a5d4f9b2c8")); // the empty book
        runTask(model->reload());
        QVERIFY(model->contacts().isEmpty());
        QCOMPARE(model->total(), 0);
    }

    // A later page keeps its own repeated rows but not the ones already listed; a page without
    // a total leaves the count, and a first page without one counts its rows.
    void mergingPages()
    {
        // Two rows and no "total", so the count falls back to 2.
        f->server.script("GET", growthBook,
                         {200, R"({"contacts": [{"id": "a"}, {"id": "b"}], "next_cursor": "k"})"});
        bound();
        QCOMPARE(model->total(), 2);
        f->server.script("GET", growthBook,
                         {200, R"({"contacts": [{"id": "b"}, {"id": "c"}, {"id": "c"}], "next_cursor": null})"});
        runTask(model->loadMore());
        // "b" is dropped because the first page listed it. Both "c" rows stay, since the
        // comparison is with the rows listed before this page and not with the page itself.
        QCOMPARE(idsOf(model->contacts()), (QStringList{"a", "b", "c", "c"}));
        // Four rows are listed now, yet the count is still 2: a later page without a total does
        // not recount.
        QCOMPARE(model->total(), 2);
        QVERIFY(!model->nextCursor());
    }

    // The first of two reloads answers last: its page is dropped, loading ends with the
    // second; its refusal as signed out still asks for a sign-in.
    void firstOfTwoReloadsAnswersLast()
    {
        model->bind(growthLead);
        // The handlers capture the held reply by value, so the release made here has to reach the
        // copy waiting on the server's side. A handler stays installed after the test's body ends,
        // which is why the counters are shared pointers, and it runs on a server thread, which is
        // why they are atomic.
        HeldReply held;
        LocalServer* server = &f->server;
        auto calls = std::make_shared<std::atomic<int>>(0);
        auto status = std::make_shared<std::atomic<int>>(200);
        server->handle("GET", growthBook, [held, server, calls, status](const httplib::Request& req, httplib::Response& res) {
            // fetch_add returns the value before the addition, so 0 picks out the first request.
            // Counting comes before waiting, which lets the test see that the request has arrived
            // while its answer is still held.
            if (calls->fetch_add(1) == 0) {
                held.wait();
                res.status = *status;
                res.set_content(*status == 200 ? R"({"contacts": [{"id": "stale"}], "total": 1})" : R"({"error": "x"})",
                                "application/json");
                return;
            }
            server->answerByRoutes(req, res);
        });
        auto first = model->reload();
        // The second reload may start only once the first request is at the server. Otherwise the
        // second could arrive first and be the one held.
        QTRY_COMPARE(calls->load(), 1);
        auto second = model->reload();
        QTRY_COMPARE(calls->load(), 2);
        QTRY_COMPARE(model->contacts().size(), 80);
        QVERIFY(!model->isLoading());
        held.release();
        drainEvents();
        QTRY_VERIFY(first.isReady());
        // Had the stale page been taken, there would be 1 row and a total of 1.
        QCOMPARE(model->contacts().size(), 80);
        QCOMPARE(model->total(), 245);

        // While the second runs, loading stays; a late failure of the first sets no text.
        HeldReply again;
        // Counting starts again, so the next reload's request is the one that sees 0 in the
        // handler installed below.
        calls->store(0);
        status->store(500);
        // Holding the second answer as well opens a window in which the first reload has ended and
        // the second is still running.
        HeldReply second2;
        server->handle("GET", growthBook, [again, second2, server, calls](const httplib::Request& req, httplib::Response& res) {
            if (calls->fetch_add(1) == 0) {
                again.wait();
                res.status = 500;
                res.set_content(R"({"error": "late"})", "application/json");
                return;
            }
            second2.wait();
            server->answerByRoutes(req, res);
        });
        auto third = model->reload();
        QTRY_COMPARE(calls->load(), 1);
        auto fourth = model->reload();
        QTRY_COMPARE(calls->load(), 2);
        again.release();
        QTRY_VERIFY(third.isReady());
        // The loading flag belongs to the newest reload, so the end of an older one must not clear
        // it.
        QVERIFY(model->isLoading());
        QVERIFY(!model->error());
        second2.release();
        QTRY_VERIFY(!model->isLoading());
        QVERIFY(!model->error());

        // A superseded reload refused as signed out still asks for a sign-in.
        HeldReply refused;
        calls->store(0);
        server->handle("GET", growthBook, [refused, server, calls](const httplib::Request& req, httplib::Response& res) {
            if (calls->fetch_add(1) == 0) {
                refused.wait();
                res.status = 401;
                res.set_content(R"({"error": "Unauthorized"})", "application/json");
                return;
            }
            server->answerByRoutes(req, res);
        });
        // This reload is held while the next one runs to its end, so the 401 reaches a reload
        // whose list has already been replaced.
        auto fifth = model->reload();
        QTRY_COMPARE(calls->load(), 1);
        runTask(model->reload());
        QVERIFY(!model->needsLogin());
        refused.release();
        QTRY_VERIFY(model->needsLogin());
        // Being signed out is reported through needsLogin alone; it leaves no error text beside
        // it.
        QVERIFY(!model->error());
    }

    // A page asked for before a reload lands in nothing: the new list keeps its own cursor and
    // count, and nothing says the page failed.
    void lateLoadMoreIsDropped()
    {
        bound();
        HeldReply held;
        LocalServer* server = &f->server;
        auto pages = std::make_shared<std::atomic<int>>(0);
        server->handle("GET", growthBook, [held, server, pages](const httplib::Request& req, httplib::Response& res) {
            // Only requests with a cursor are held. The reload sends none and gets through while
            // the page waits.
            if (req.has_param("cursor")) {
                pages->fetch_add(1);
                held.wait();
                res.status = 200;
                // The id, total and cursor here match nothing in the seeded book, so any of them
                // taken over would show in the comparisons below.
                res.set_content(R"({"contacts": [{"id": "late"}], "total": 999, "next_cursor": "gone"})",
                                "application/json");
                return;
            }
            server->answerByRoutes(req, res);
        });
        auto more = model->loadMore();
        QTRY_COMPARE(pages->load(), 1);
        QVERIFY(model->isLoadingMore());
        model->setSource(QStringLiteral("manual"));
        runTask(model->reload());
        // The page is still held at this point: the reload itself ends the "loading more" state
        // instead of waiting for that answer.
        QVERIFY(!model->isLoadingMore());
        const QStringList fresh = idsOf(model->contacts());
        const qint64 total = model->total();
        const std::optional<QString> cursor = model->nextCursor();
        held.release();
        QTRY_VERIFY(more.isReady());
        drainEvents();
        QCOMPARE(idsOf(model->contacts()), fresh);
        QCOMPARE(model->total(), total);
        QCOMPARE(model->nextCursor(), cursor);
        QVERIFY(!model->error());
        QVERIFY(!model->isLoadingMore());
    }

    // A page asked for while a reload runs, answering after that reload replaced the list, is
    // dropped as well: the new list keeps its cursor and count.
    void loadMoreDuringAReloadIsDropped()
    {
        bound();
        // Two separate gates let the test choose the order of the answers: the list first, the
        // older page after it.
        HeldReply page;
        HeldReply list;
        LocalServer* server = &f->server;
        auto pages = std::make_shared<std::atomic<int>>(0);
        auto lists = std::make_shared<std::atomic<int>>(0);
        server->handle("GET", growthBook, [page, list, server, pages, lists](const httplib::Request& req,
                                                                             httplib::Response& res) {
            if (req.has_param("cursor")) {
                pages->fetch_add(1);
                page.wait();
                res.status = 200;
                res.set_content(R"({"contacts": [{"id": "late"}], "total": 999, "next_cursor": "gone"})",
                                "application/json");
                return;
            }
            lists->fetch_add(1);
            list.wait();
            server->answerByRoutes(req, res);
        });
        model->setSource(QStringLiteral("import"));
        auto reload = model->reload();
        QTRY_COMPARE(lists->load(), 1);
        // A running reload does not block "Load more", so both requests are under way at once.
        auto more = model->loadMore(); // still on the old list's cursor
        QTRY_COMPARE(pages->load(), 1);
        list.release();
        QTRY_VERIFY(reload.isReady());
        // The page has not been answered yet. Replacing the list is what ends its loading state.
        QVERIFY(!model->isLoadingMore());
        const QStringList fresh = idsOf(model->contacts());
        const std::optional<QString> cursor = model->nextCursor();
        page.release();
        QTRY_VERIFY(more.isReady());
        drainEvents();
        QCOMPARE(idsOf(model->contacts()), fresh);
        QCOMPARE(model->total(), 81); // the imported contacts
        QCOMPARE(model->nextCursor(), cursor);
        QVERIFY(!model->error());
    }

    // An addition, a change and an archive run to their end when the book goes meanwhile.
    void writesOutliveTheBook()
    {
        bound();
        HeldReply held;
        auto asked = std::make_shared<std::atomic<int>>(0);
        LocalServer* server = &f->server;
        // Each write has its own path but shares one gate and one counter, so all three are held
        // together and freed by a single release.
        for (const auto& [method, path] : {std::pair<std::string, std::string>{"POST", growthBook},
                                           {"PATCH", growthBook + "/ct-002"},
                                           {"PATCH", growthBook + "/ct-003"}})
            server->handle(method, path, [held, server, asked](const httplib::Request& req, httplib::Response& res) {
                asked->fetch_add(1);
                held.wait();
                server->answerByRoutes(req, res);
            });
        auto created = model->create({{QStringLiteral("email"), JSONValue("kept@example.com")}});
        auto updated = model->update(QStringLiteral("ct-002"), {{QStringLiteral("name"), JSONValue("Kept")}});
        auto archived = model->archive(QStringLiteral("ct-003"));
        // All three requests must be at the server before the model goes; otherwise this would
        // test writes that were never sent.
        QTRY_COMPARE(asked->load(), 3);
        model.reset();
        held.release();
        QTRY_VERIFY(created.isReady() && updated.isReady() && archived.isReady());
        // The task answers false because its book has gone, although the contact was stored, as
        // the second model finds below.
        QVERIFY(!runTask(std::move(created)));

        // A second model reads the book afresh, so the checks see what the service stored and not
        // what the first model remembered.
        ContactsViewModel again(ContactsViewModel::Services{
            ContactsService(*f->client), {ContactsService(*f->client), ProjectContactsService(*f->client)}});
        again.bind(growthLead);
        runTask(again.reload());
        QCOMPARE(again.contacts().first().email, QStringLiteral("kept@example.com"));
        // One contact added and one archived: 245 + 1 - 1 = 245.
        QCOMPARE(again.total(), 245);
        QCOMPARE(again.contacts().at(2).id, QStringLiteral("ct-002"));
        QCOMPARE(again.contacts().at(2).name, QStringLiteral("Kept"));
        QVERIFY(!idsOf(again.contacts()).contains(QStringLiteral("ct-003")));
    }

    void oneLoadMoreAtATime()
    {
        bound();
        HeldReply held;
        LocalServer* server = &f->server;
        auto pages = std::make_shared<std::atomic<int>>(0);
        // Installed after bound(), so the first page is neither held nor counted.
        server->handle("GET", growthBook, [held, server, pages](const httplib::Request& req, httplib::Response& res) {
            pages->fetch_add(1);
            held.wait();
            server->answerByRoutes(req, res);
        });
        auto first = model->loadMore();
        // This must end while the gate is still shut. If it sent a request of its own, it would
        // wait for the release on the next line and never get there.
        runTask(model->loadMore());
        held.release();
        QTRY_VERIFY(first.isReady());
        QCOMPARE(pages->load(), 1);
        // One page was added to the first: 80 + 80. A second request would also have shown in the
        // page counter.
        QCOMPARE(model->contacts().size(), 160);
    }

    // A's detail arriving after B was opened, or after the list came back, is dropped.
    void lateDetailIsDropped()
    {
        bound();
        const CrmContact a = model->contacts().at(0);
        const CrmContact b = model->contacts().at(1);
        HeldReply held;
        LocalServer* server = &f->server;
        auto asked = std::make_shared<std::atomic<int>>(0);
        const std::string aPath = growthBook + "/" + a.id.toStdString();
        server->handle("GET", aPath, [held, server, asked](const httplib::Request& req, httplib::Response& res) {
            asked->fetch_add(1);
            held.wait();
            server->answerByRoutes(req, res);
        });
        auto openA = model->openDetail(a);
        // The row handed in is shown at once, before the service has answered; the answer adds the
        // history to it.
        QCOMPARE(model->detail()->contact.id, a.id);
        QVERIFY(model->detailLoading());
        QTRY_COMPARE(asked->load(), 1);
        runTask(model->openDetail(b));
        QCOMPARE(model->detail()->contact.id, b.id);
        // `activities` is unset until the detail's answer has come, so a set value means B's own
        // request was completed.
        QVERIFY(model->detail()->activities);
        QVERIFY(!model->detailLoading());
        held.release();
        QTRY_VERIFY(openA.isReady());
        drainEvents();
        // A's answer has arrived by now. Taking it would have switched the open detail back to A.
        QCOMPARE(model->detail()->contact.id, b.id);
        QVERIFY(!model->error());

        HeldReply heldAgain;
        server->handle("GET", aPath, [heldAgain, server](const httplib::Request& req, httplib::Response& res) {
            heldAgain.wait();
            server->answerByRoutes(req, res);
        });
        // This time no other contact is opened: closing alone must make the answer stale, or the
        // detail would reopen over the list.
        auto again = model->openDetail(a);
        model->closeDetail();
        QVERIFY(!model->detail());
        QVERIFY(!model->detailLoading());
        heldAgain.release();
        QTRY_VERIFY(again.isReady());
        drainEvents();
        QVERIFY(!model->detail());
    }

    void failedDetailKeepsTheRow()
    {
        bound();
        // The book has no such contact, so the request fails. The detail stays open on the row it
        // was given, and its history stays unset, which is not the same as an empty history.
        runTask(model->openDetail(listed(QStringLiteral("nobody"))));
        QCOMPARE(model->detail()->contact.id, QStringLiteral("nobody"));
        QVERIFY(!model->detail()->activities);
        QVERIFY(model->error());
        QVERIFY(!model->detailLoading());
    }

    void archiveEdges()
    {
        bound();
        const CrmContact first = model->contacts().at(0);
        // Opens the second contact and then archives the first, so the list, the count and the
        // open detail can be told apart.
        runTask(model->openDetail(model->contacts().at(1)));
        runTask(model->archive(first.id));
        QCOMPARE(model->total(), 244);
        QVERIFY(!idsOf(model->contacts()).contains(first.id));
        QVERIFY(model->detail()); // another contact's detail stays open
        const QString open = model->detail()->contact.id;
        runTask(model->archive(open));
        // Archiving the contact that is open closes its detail as well.
        QVERIFY(!model->detail());
        QCOMPARE(model->total(), 243);
        // Not listed: the count still drops.
        runTask(model->archive(QStringLiteral("ct-200")));
        QCOMPARE(model->total(), 242);
        // Two of the 80 loaded rows were archived. The third contact was beyond the first page, so
        // it lowered the count from 243 to 242 and removed no row.
        QCOMPARE(model->contacts().size(), 78);
        // Never below 0.
        f->server.script("PATCH", growthBook + "/ct-x", {200, "{}"});
        // The scripted list brings the count to 0, so the successful archive that follows would
        // make it -1 if it simply subtracted.
        f->server.script("GET", growthBook, {200, R"({"contacts": [], "total": 0})"});
        runTask(model->reload());
        runTask(model->archive(QStringLiteral("ct-x")));
        QCOMPARE(model->total(), 0);
        // A failure keeps the list and says so.
        runTask(model->archive(QStringLiteral("ct-unknown")));
        QVERIFY(model->error());
    }

    // A reload answered before an archive was stored does not bring the contact back: the book
    // loads again after the archive.
    void archiveDuringAReload()
    {
        bound();
        const QString gone = model->contacts().at(0).id;
        HeldReply held;
        LocalServer* server = &f->server;
        auto calls = std::make_shared<std::atomic<int>>(0);
        server->handle("GET", growthBook, [held, server, calls](const httplib::Request& req, httplib::Response& res) {
            // The answer is written before the wait, unlike in the other handlers. It therefore
            // still contains the contact that is archived while the answer is held.
            server->answerByRoutes(req, res); // the book as it is now
            if (calls->fetch_add(1) == 0)
                held.wait();
        });
        auto stale = model->reload();
        // The counter rises only after the answer was written, so 1 means the outdated list is
        // fixed and the archive may begin.
        QTRY_COMPARE(calls->load(), 1);
        runTask(model->archive(gone));
        // The second request is the one the archive makes itself because a reload was under way.
        // Its list no longer has the contact.
        QCOMPARE(calls->load(), 2);
        held.release();
        QTRY_VERIFY(stale.isReady());
        drainEvents();
        QVERIFY(!model->isLoading());
        QVERIFY(!idsOf(model->contacts()).contains(gone));
        // 245 - 1: the contact is subtracted once, not again by the reload that follows the
        // archive.
        QCOMPARE(model->total(), 244);
    }

    void updateEdges()
    {
        bound();
        // Not listed, but open in the detail: only the detail changes, its history kept.
        runTask(model->openDetail(listed(QStringLiteral("ct-200"))));
        const auto activities = model->detail()->activities;
        QVERIFY(activities && !activities->isEmpty());
        const QStringList rows = idsOf(model->contacts());
        QVERIFY(runTask(model->update(QStringLiteral("ct-200"), {{QStringLiteral("name"), JSONValue("Renamed")}})));
        QCOMPARE(model->detail()->contact.name, QStringLiteral("Renamed"));
        // The answer to an update replaces the contact only. The history loaded with the detail
        // must survive it.
        QCOMPARE(model->detail()->activities, activities);
        // An updated contact that was not listed must not be added to the rows.
        QCOMPARE(idsOf(model->contacts()), rows);
        // Listed: the row is replaced in place.
        const QString third = model->contacts().at(2).id;
        QVERIFY(runTask(model->update(third, {{QStringLiteral("stage"), JSONValue("customer")}})));
        // The same index as before, so the row does not move when its stage changes.
        QCOMPARE(model->contacts().at(2).stage, QStringLiteral("customer"));
        QCOMPARE(model->total(), 245);
        // Refused: false and the service's words.
        QVERIFY(!runTask(model->update(QStringLiteral("ct-unknown"), {})));
        QCOMPARE(model->error(), QStringLiteral("No such contact"));
    }

    // An addition is true once its reload has ended, even a reload that failed.
    void createWaitsForItsReload()
    {
        bound();
        // Scripted after bound(), so it meets the reload that follows the addition and not the
        // first load.
        f->server.script("GET", growthBook, {500, R"({"error": "list down"})"});
        const JSONObject fields{{QStringLiteral("email"), JSONValue("n@example.com")}};
        // The result tells whether the contact was added. The failed reload shows separately, as
        // the error text checked below.
        QVERIFY(runTask(model->create(fields)));
        QVERIFY(!model->isLoading());
        QCOMPARE(model->error(), QStringLiteral("list down"));
        // A name alone gives no way to reach the contact, so the addition is refused and the
        // result is false.
        QVERIFY(!runTask(model->create({{QStringLiteral("name"), JSONValue("nobody to reach")}})));
        QVERIFY(model->error()->contains(QLatin1String("reached")));
    }

    void signedOutAsksForSignIn()
    {
        // Signs out by a plain request, past the model, which learns of it only when its next load
        // is refused.
        runTask(plainRequest(*f->client, QStringLiteral("POST"), QStringLiteral("api/v2/auth/logout")));
        bound();
        QVERIFY(model->needsLogin());
        QVERIFY(!model->error());
    }

    // A cancelled request shows nothing: the fallback is for real failures only.
    void cancellationIsSilent()
    {
        QVERIFY(!ContactsViewModel::message(std::make_exception_ptr(APIError::cancelled()),
                                            ContactsViewModel::loadFailedText));
        // A server error with an empty text has no words of its own, so the fallback is used. The
        // cancelled request above returns nothing even though a fallback was offered.
        QCOMPARE(ContactsViewModel::message(std::make_exception_ptr(APIError::server(500, QString())),
                                            ContactsViewModel::loadFailedText),
                 QStringLiteral("Could not load contacts"));
        // An empty first page keeps the list out of the way; the contact opened below is not among
        // its rows.
        f->server.script("GET", growthBook, {200, R"({"contacts": [], "total": 0, "next_cursor": "k"})"});
        bound();
        HeldReply held;
        f->server.handle("GET", growthBook + "/ct-001", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 200;
            res.set_content(R"({"contact": {"id": "ct-001"}})", "application/json");
        });
        auto open = model->openDetail(listed(QStringLiteral("ct-001")));
        // Closes the detail while its request is still held. The late answer must leave no error
        // text behind.
        model->closeDetail();
        held.release();
        QTRY_VERIFY(open.isReady());
        QVERIFY(!model->error());
    }
};

// Runs the tests with an event loop but without a display. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestContactsViewModel)
#include "tst_ContactsViewModel.moc"
