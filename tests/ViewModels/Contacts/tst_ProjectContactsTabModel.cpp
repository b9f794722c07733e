// A project's people book as its tab holds it: the list request's query, the content shown and
// the counters, a blank search that still counts as a filter, participants kept across pages
// that do not carry them, how loads, next pages and assignments end (the sign-in state, the
// error line, silence when cancelled), an assignment's reload, and the two races: a first load
// answering after a newer one, and "Load more" pressed twice.

#include "HeldReply.h"
#include "IdsOf.h"
#include "Net/Http/APIClient.h"
#include "TestSupport.h"
#include "ViewModels/Contacts/ProjectContactsTabModel.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// Runs the model against a loopback HTTP server and reads its state back through its getters. A
// test scripts or handles the replies on the contacts path, starts a model task such as load,
// loadMore or assign, waits for it to end, then compares the rows, counters, error line and
// recorded requests. The server and client live in a fixture that is rebuilt around each test,
// while each test makes its own model on that client. For the races and the cancelled load, a held
// reply blocks the server's handler until the test releases it, which fixes the order in which
// answers arrive.
const std::string decodedPath = "/api/v2/projects/pop/up/contacts";

// Joins the items unencoded, so expected queries can be written as readable text: limit 50 and q
// "anna" give "limit=50&q=anna". An item without a value would print as its name and a bare "=".
QString itemsText(const QueryItems& items)
{
    QStringList parts;
    for (const QueryItem& item : items)
        parts.append(item.name + QLatin1Char('=') + item.value.value_or(QString()));
    return parts.join(QLatin1Char('&'));
}

// `rest` is one or more raw JSON members without braces, placed after the list: pageOf({"c1"},
// "\"total\": 4") gives {"contacts": [{"id": "c1", "name": "c1", "can_assign": true}], "total":
// 4}. Ids are pasted in unescaped, so a quote or backslash in one would break the body.
std::string pageOf(const QStringList& ids, const QString& rest = {})
{
    QStringList contacts;
    for (const QString& id : ids)
        contacts.append(QStringLiteral("{\"id\": \"%1\", \"name\": \"%1\", \"can_assign\": true}").arg(id));
    QString body = QStringLiteral("{\"contacts\": [") + contacts.join(QStringLiteral(", ")) + QLatin1Char(']');
    if (!rest.isEmpty())
        body += QStringLiteral(", ") + rest;
    return (body + QLatin1Char('}')).toStdString();
}

// A bare member rather than a whole object, so it fits pageOf's `rest`; a further member can be
// added behind it with a leading comma, as anAssignmentReloads does.
const QString twoAssignees = QStringLiteral(
    R"("assignees": [{"id": "a1", "label": "Growth Lead"}, {"id": "a2", "label": "nora-growth"}])");

} // namespace

class TestProjectContactsTabModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // The id holds a slash and reappears inside decodedPath, so the two must change together or
    // the replies no longer match the model's requests. The model is built on the fixture's
    // client; being a local of the test, it is gone before cleanup() resets the fixture.
    std::unique_ptr<ProjectContactsTabModel> model()
    {
        return std::make_unique<ProjectContactsTabModel>(
            QStringLiteral("pop/up"), ProjectContactsTabModel::Services{ProjectContactsService(*f->client)});
    }
    // Answers every list request by `answer` (the request's decoded "q" and "cursor" at hand).
    void answer(std::function<std::string(const httplib::Request&)> reply)
    {
        // The handler keeps its own copy of `reply`, because it is called for requests that arrive
        // after answer() has returned.
        f->server.handle("GET", decodedPath, [reply](const httplib::Request& req, httplib::Response& res) {
            res.status = 200;
            res.set_content(reply(req), "application/json");
        });
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so no scripted reply or
    // recorded request carries over from one to the next.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup()
    {
        // Events still pending run while the fixture exists; the reset must come after them.
        drainEvents();
        f.reset();
    }

    void theQuery_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("assignee");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("cursor"); // "-" for none
        QTest::addColumn<QString>("items");
        QTest::newRow("nothing") << QString() << QString() << false << "-" << "limit=50";
        QTest::newRow("trimmed search") << " \tanna \n" << QString() << false << "-" << "limit=50&q=anna";
        QTest::newRow("blanks: no q") << "   " << QString() << false << "-" << "limit=50";
        // "none" travels as an ordinary assignee value, whereas an empty filter leaves the item
        // out.
        QTest::newRow("nobody yet") << QString() << "none" << false << "-" << "limit=50&assignee=none";
        // Only the search text is trimmed: an assignee goes out exactly as set, spaces included.
        QTest::newRow("assignee untrimmed") << QString() << " a1 " << false << "-" << "limit=50&assignee= a1 ";
        // With everything set at once, the joined text also fixes the order: limit, q, assignee,
        // waiting, cursor.
        QTest::newRow("all, in order") << "x" << "a1" << true << "after:50"
                                       << "limit=50&q=x&assignee=a1&waiting=1&cursor=after:50";
        // The null text is not "-", so the test passes a cursor that is present but empty, which
        // is a different case from passing none.
        QTest::newRow("an empty cursor is not sent") << QString() << QString() << true << QString() << "limit=50&waiting=1";
    }
    void theQuery()
    {
        QFETCH(QString, query);
        QFETCH(QString, assignee);
        QFETCH(bool, waiting);
        QFETCH(QString, cursor);
        QFETCH(QString, items);
        auto m = model();
        // Answers the load at the end of the test; rows that give a cursor never get that far.
        f->server.script("GET", decodedPath, {200, pageOf({})});
        m->setQuery(query);
        m->setAssigneeFilter(assignee);
        m->setWaitingOnly(waiting);
        // An empty text is itself a case under test, so "no cursor" needs a marker of its own.
        const std::optional<QString> given = cursor == QLatin1String("-") ? std::nullopt : std::optional(cursor);
        QCOMPARE(itemsText(m->listQuery(given)), items);
        // load() asks for the first page and takes no cursor, so only rows without one can be
        // compared with what was really sent.
        if (!given) {
            runTask(m->load());
            const auto sent = f->server.requests("GET", decodedPath);
            QVERIFY(!sent.empty());
            // Undoes both ways of writing a space, %20 and '+', so " a1 " compares equal whichever
            // was sent. A literal plus in a value would become a space too, so the rows avoid one.
            QCOMPARE(QUrl::fromPercentEncoding(QByteArray::fromStdString(sent.back().rawQuery())).replace('+', ' '),
                     items);
        }
    }

    // A new model shows the spinner and 0 people; the counts follow the page, a missing total
    // counting the page's rows and missing figures hiding their counters.
    void contentAndCounters()
    {
        auto m = model();
        QCOMPARE(m->content(), ProjectContactsTabModel::Content::Spinner);
        QCOMPARE(m->counters(), (QList<ProjectContactsTabModel::Counter>{{"0", "people", ProjectContactsTabModel::Tone::Primary}}));

        f->server.script("GET", decodedPath, {200, pageOf({"c1", "c2"})});
        runTask(m->load());
        QCOMPARE(m->content(), ProjectContactsTabModel::Content::Rows);
        QCOMPARE(m->counters().size(), 1);
        QCOMPARE(m->counters().first().number, QStringLiteral("2"));

        f->server.script("GET", decodedPath,
                         {200, pageOf({"c1"}, R"("total": 1, "unassigned_total": 1, "unreplied_total": 12000)")});
        runTask(m->load());
        using T = ProjectContactsTabModel::Tone;
        // Order and tone are part of the comparison, and 12000 is expected without a thousands
        // separator.
        QCOMPARE(m->counters(), (QList<ProjectContactsTabModel::Counter>{{"1", "people", T::Primary},
                                                                         {"1", "nobody assigned", T::Warning},
                                                                         {"12000", "waiting for a reply", T::Secondary}}));
        // An unassigned total of 0 and an unreplied total of -1 hide their counters just as
        // missing ones do, while the people counter stays even at 0.
        f->server.script("GET", decodedPath, {200, pageOf({}, R"("total": 0, "unassigned_total": 0, "unreplied_total": -1)")});
        runTask(m->load());
        QCOMPARE(m->counters().size(), 1);
        QCOMPARE(m->content(), ProjectContactsTabModel::Content::Empty);
        QCOMPARE(m->emptyText(), ProjectContactsTabModel::emptyBookText);

        // Signed out: the note stands in for rows still held.
        f->server.script("GET", decodedPath, {200, pageOf({"c1"})});
        runTask(m->load());
        // The 401 changes what is shown, not what is held: c1 stays in the list, and the error
        // line stays empty because the sign-in note takes its place.
        f->server.script("GET", decodedPath, {401, R"({"error": "Unauthorized"})"});
        runTask(m->load());
        QCOMPARE(m->content(), ProjectContactsTabModel::Content::SignIn);
        QVERIFY(m->errorText().isEmpty());
        QCOMPARE(idsOf(m->contacts()), QStringList{"c1"});
        // One successful load is enough to leave the sign-in state.
        f->server.script("GET", decodedPath, {200, pageOf({"c1"})});
        runTask(m->load());
        QCOMPARE(m->content(), ProjectContactsTabModel::Content::Rows);
    }

    void emptyTexts_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("assignee");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("text");
        QTest::newRow("no filter") << QString() << QString() << false << ProjectContactsTabModel::emptyBookText;
        // The same blanks send no "q" at all, as theQuery shows, yet the text is the one for a
        // search without matches. The two decisions therefore differ: the request uses the trimmed
        // text, the empty text looks at what was typed.
        QTest::newRow("blanks count as a filter") << "  " << QString() << false << ProjectContactsTabModel::noMatchText;
        QTest::newRow("nobody yet") << QString() << "none" << false << ProjectContactsTabModel::noMatchText;
        QTest::newRow("waiting only") << QString() << QString() << true << ProjectContactsTabModel::noMatchText;
    }
    void emptyTexts()
    {
        QFETCH(QString, query);
        QFETCH(QString, assignee);
        QFETCH(bool, waiting);
        QFETCH(QString, text);
        auto m = model();
        // Every row gets the same empty page, so only the filters can change the text.
        f->server.script("GET", decodedPath, {200, pageOf({})});
        m->setQuery(query);
        m->setAssigneeFilter(assignee);
        m->setWaitingOnly(waiting);
        runTask(m->load());
        QCOMPARE(m->content(), ProjectContactsTabModel::Content::Empty);
        QCOMPARE(m->emptyText(), text);
    }

    // A page without the list keeps the participants; an empty list empties them.
    void participantsAreKept()
    {
        auto m = model();
        f->server.script("GET", decodedPath, {200, pageOf({"c1"}, twoAssignees)});
        runTask(m->load());
        QCOMPARE(m->assignees().size(), 2);
        // This page replaces the people but has no "assignees" member, which the model must tell
        // apart from the empty list sent further down.
        f->server.script("GET", decodedPath, {200, pageOf({"c2"})});
        runTask(m->load());
        QCOMPARE(m->assignees().size(), 2);
        QCOMPARE(m->assignees().at(1).label, QStringLiteral("nora-growth"));
        f->server.script("GET", decodedPath, {200, pageOf({"c2"}, R"("assignees": [])")});
        runTask(m->load());
        QVERIFY(m->assignees().isEmpty());
    }

    // A next page appends only people not listed yet (duplicates inside it stay) and keeps the
    // counters; an empty cursor still asks, without a cursor; a load starts over.
    void nextPages()
    {
        auto m = model();
        // The reply depends on whether a cursor arrived at all, so a request that leaves out the
        // empty cursor gets the first page again.
        answer([](const httplib::Request& req) {
            if (!req.has_param("cursor"))
                return pageOf({"c1", "c2"}, QStringLiteral("\"total\": 9, \"next_cursor\": \"\""));
            return pageOf({"c2", "c3", "c3"}, R"("total": 1, "next_cursor": "after:3")");
        });
        runTask(m->load());
        QCOMPARE(m->nextCursor(), QString());
        f->server.clearRequests();
        // The empty cursor is not sent: the stand-in answers the first page's way.
        runTask(m->loadMore());
        QCOMPARE(f->server.requests("GET", decodedPath).back().rawQuery(), std::string("limit=50"));
        // The repeated page brings c1 and c2, both already listed, so nothing is appended.
        QCOMPARE(idsOf(m->contacts()), (QStringList{"c1", "c2"}));
        // Takes over from the handler above; now the first page hands out a real cursor.
        answer([](const httplib::Request& req) {
            if (!req.has_param("cursor"))
                return pageOf({"c1", "c2"}, R"("total": 9, "next_cursor": "after:2")");
            return pageOf({"c2", "c3", "c3"}, R"("total": 1, "next_cursor": "after:5")");
        });
        runTask(m->load());
        runTask(m->loadMore());
        // c2 is dropped because it was listed before the page came. c3 was not, and the page's
        // rows are not checked against each other, so both copies stay.
        QCOMPARE(idsOf(m->contacts()), (QStringList{"c1", "c2", "c3", "c3"}));
        // The next page said 1; the total of the first page holds, while the cursor does move on
        // to the new page's.
        QCOMPARE(m->total(), 9);
        QCOMPARE(m->nextCursor(), QStringLiteral("after:5"));
        runTask(m->load());
        QCOMPARE(idsOf(m->contacts()), (QStringList{"c1", "c2"}));
    }

    void howLoadsEnd_data()
    {
        QTest::addColumn<bool>("more");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("needsLogin");
        QTest::addColumn<QString>("error");
        // An empty expected error means that no error line may be shown.
        QTest::newRow("first page signed out") << false << 401 << QByteArray(R"({"error": "Unauthorized"})") << true
                                               << QString();
        QTest::newRow("first page in the service's words") << false << 500 << QByteArray(R"({"error": "Book offline"})")
                                                           << false << QStringLiteral("Book offline");
        QTest::newRow("first page unreadable") << false << 200 << QByteArray(R"({"contacts": [{"name": "no id"}]})")
                                               << false << QStringLiteral("Unexpected response: ");
        // The same status means different things by request: on a first page 401 turns on the
        // sign-in state, on a next page it only fills the error line, so the rows stay in view.
        QTest::newRow("next page signed out: a line") << true << 401 << QByteArray(R"({"error": "Not signed in"})")
                                                      << false << QStringLiteral("Not signed in");
        QTest::newRow("next page unreadable") << true << 200 << QByteArray(R"({"contacts": 3})") << false
                                              << QStringLiteral("Unexpected response: ");
    }
    void howLoadsEnd()
    {
        QFETCH(bool, more);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, needsLogin);
        QFETCH(QString, error);
        auto m = model();
        // Gives the model rows, a total and a cursor first, so that loadMore() has a page to ask
        // for and the checks at the end can show that a failure leaves all three alone.
        f->server.script("GET", decodedPath, {200, pageOf({"c1"}, R"("total": 4, "next_cursor": "after:1")")});
        runTask(m->load());
        f->server.script("GET", decodedPath, {status, body.toStdString()});
        runTask(more ? m->loadMore() : m->load());
        QCOMPARE(m->needsLogin(), needsLogin);
        // A prefix is enough because the unreadable rows give only the start of the message. Every
        // text starts with an empty one, though, so the next check is needed to catch an
        // unexpected line.
        QVERIFY2(m->errorText().startsWith(error), qPrintable(m->errorText()));
        QCOMPARE(m->errorText().isEmpty(), error.isEmpty());
        QVERIFY(!m->loading());
        // What was shown stays.
        QCOMPARE(idsOf(m->contacts()), QStringList{"c1"});
        QCOMPARE(m->total(), 4);
        QCOMPARE(m->nextCursor(), QStringLiteral("after:1"));
    }

    // A load the tab drops as it goes shows nothing and changes nothing.
    void aCancelledLoadShowsNothing()
    {
        auto m = model();
        f->server.script("GET", decodedPath, {200, pageOf({"c1"})});
        runTask(m->load());
        HeldReply held;
        // The handler captures a copy of `held`, and release() on the test's own object still
        // frees it: copies must share one gate.
        f->server.handle("GET", decodedPath, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(pageOf({"late"}), "application/json");
        });
        auto loading = m->load();
        // Checked without running the event loop, so load() has to raise the flag before it
        // returns.
        QVERIFY(m->loading());
        // Must come before the release; otherwise the "late" page could arrive as an ordinary
        // answer.
        m->disappear();
        held.release();
        // A cancelled load still has to finish its task, or this wait runs out after five seconds.
        QVERIFY(QTest::qWaitFor([&loading] { return loading.isReady(); }, 5000));
        QVERIFY(!m->loading());
        QVERIFY(m->errorText().isEmpty());
        QCOMPARE(idsOf(m->contacts()), QStringList{"c1"});
    }

    // The first of two loads answers last: its page is dropped and only the newest load ends
    // the spinner.
    void aSupersededLoadIsDropped()
    {
        auto m = model();
        HeldReply held;
        f->server.handle("GET", decodedPath, [held](const httplib::Request& req, httplib::Response& res) {
            // The search text tells the two loads apart. Only "old" is blocked, so the server has
            // to answer "new" while the first handler is still waiting.
            if (req.get_param_value("q") == "old") {
                held.wait();
                res.set_content(pageOf({"old"}), "application/json");
                return;
            }
            res.set_content(pageOf({"new"}), "application/json");
        });
        m->setQuery(QStringLiteral("old"));
        auto first = m->load();
        // Makes sure the first request has reached the server with "old" before the query changes;
        // otherwise the race would not be the intended one.
        QTRY_COMPARE(f->server.requests("GET", decodedPath).size(), size_t(1));
        m->setQuery(QStringLiteral("new"));
        auto second = m->load();
        QVERIFY(QTest::qWaitFor([&second] { return second.isReady(); }, 5000));
        // The first load is still held here, so the spinner has to follow the newest load and not
        // the number of loads under way.
        QVERIFY(!m->loading());
        held.release();
        QVERIFY(QTest::qWaitFor([&first] { return first.isReady(); }, 5000));
        // Gives a late page the chance to be applied, so that the check on the rows would notice
        // it.
        drainEvents();
        QCOMPARE(idsOf(m->contacts()), QStringList{"new"});
        QVERIFY(m->errorText().isEmpty());
    }

    // "Load more" pressed twice sends one request; a load meanwhile drops the page it brings.
    void oneNextPageAtATime()
    {
        auto m = model();
        f->server.script("GET", decodedPath, {200, pageOf({"c1"}, R"("next_cursor": "after:1")")});
        runTask(m->load());
        HeldReply held;
        // Only requests with a cursor are held, so the plain load further down can finish while
        // the next page is still waiting.
        f->server.handle("GET", decodedPath, [held](const httplib::Request& req, httplib::Response& res) {
            if (req.has_param("cursor")) {
                held.wait();
                res.set_content(pageOf({"c2"}, R"("next_cursor": "after:2")"), "application/json");
                return;
            }
            res.set_content(pageOf({"c1"}, R"("next_cursor": "after:1")"), "application/json");
        });
        // The request counts below start from zero, without the first load.
        f->server.clearRequests();
        auto first = m->loadMore();
        auto second = m->loadMore();
        // The second press ends at once, before any reply, because a next page is already under
        // way.
        QVERIFY(second.isReady());
        QTRY_COMPARE(f->server.requests("GET", decodedPath).size(), size_t(1));
        // The refused press must not clear the flag that belongs to the first one.
        QVERIFY(m->loadingMore());
        runTask(m->load());
        held.release();
        QVERIFY(QTest::qWaitFor([&first] { return first.isReady(); }, 5000));
        drainEvents();
        // The held page would have added c2 and moved the cursor to "after:2"; neither happens,
        // since the load started the list over in the meantime.
        QCOMPARE(idsOf(m->contacts()), QStringList{"c1"});
        QCOMPARE(m->nextCursor(), QStringLiteral("after:1"));
        QVERIFY(m->errorText().isEmpty());
        // Two requests are recorded by now, the next page's and the load's. Only the former has a
        // cursor, so 0 + 1 gives 1; a second next page would make it 2.
        size_t withCursor = 0;
        for (const RecordedRequest& r : f->server.requests("GET", decodedPath))
            withCursor += r.params.count("cursor");
        QCOMPARE(withCursor, size_t(1));
    }

    // An assignment sends the one id, holds the project's work, shows the spinner on that
    // person until the reload after it ends, and the reload starts over at the first page.
    void anAssignmentReloads()
    {
        // Declared before the model, so it is destroyed after it: the model is given only a
        // pointer.
        WorkInFlight work;
        auto m = model();
        m->setWork(&work);
        answer([](const httplib::Request& req) {
            if (req.has_param("cursor"))
                return pageOf({"c9"});
            return pageOf({"c1"}, twoAssignees + QStringLiteral(R"(, "next_cursor": "after:1")"));
        });
        runTask(m->load());
        // Brings in c9, which only the second page has. Its absence at the end shows that the
        // reload went back to the first page.
        runTask(m->loadMore());
        QCOMPARE(m->contacts().size(), 2);
        HeldReply held;
        f->server.handle("POST", decodedPath + "/assign", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok": true})", "application/json");
        });
        // Counts both ends of the hold: one change when the assignment takes the work, a second
        // when it lets go.
        QSignalSpy holds(&work, &WorkInFlight::changed);
        auto assigning = m->assign(m->contacts().at(1), QStringLiteral("a2"));
        // Read straight after the call while the reply is held, so both the busy person and the
        // hold are set before assign() returns.
        QCOMPARE(m->busyID(), QStringLiteral("c9"));
        QCOMPARE(holds.count(), 1);
        held.release();
        QVERIFY(QTest::qWaitFor([&assigning] { return assigning.isReady(); }, 5000));
        // The task ends only after the reload, so the person stays busy through both requests.
        QVERIFY(m->busyID().isEmpty());
        QCOMPARE(holds.count(), 2);
        QCOMPARE(idsOf(m->contacts()), QStringList{"c1"});
        const auto sent = f->server.requests("POST", decodedPath + "/assign");
        QCOMPARE(sent.size(), size_t(1));
        // Compared as parsed JSON, so the order of members and the spacing of the body do not
        // matter.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object(),
                 (QJsonObject{{"contact_ids", QJsonArray{"c9"}}, {"agent_id", "a2"}}));
        // The reload came after the assignment's reply.
        const auto all = f->server.requests();
        // The recorded requests run GET, GET, POST, GET; with the POST among them, a GET in last
        // place can only be the reload.
        QCOMPARE(all.back().method, std::string("GET"));
    }

    void howAnAssignmentFails_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::newRow("in the service's words") << 404 << QByteArray(R"({"error": "No such participant"})")
                                                << QStringLiteral("No such participant");
        // An "error" that is present but empty counts as no words, so the model falls back to its
        // own text.
        QTest::newRow("without words") << 500 << QByteArray("{\"error\": \"\"}") << ProjectContactsTabModel::assignFailedText;
    }
    void howAnAssignmentFails()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        auto m = model();
        f->server.script("GET", decodedPath, {200, pageOf({"c1"}, twoAssignees)});
        runTask(m->load());
        // Leaves the POST as the first recorded request, which the body check below reads, and
        // lets the GET count show that no reload followed.
        f->server.clearRequests();
        f->server.script("POST", decodedPath + "/assign", {status, body.toStdString()});
        runTask(m->assign(m->contacts().first(), std::nullopt));
        QCOMPARE(m->errorText(), error);
        QVERIFY(m->busyID().isEmpty());
        // Nothing reloads after a refusal; the body said nobody.
        QCOMPARE(f->server.requests("GET", decodedPath).size(), size_t(0));
        // Assigning nobody sends "agent_id" as an explicit null rather than leaving the member
        // out.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(f->server.requests().front().body)).object(),
                 (QJsonObject{{"contact_ids", QJsonArray{"c1"}}, {"agent_id", QJsonValue::Null}}));
        // The next assignment clears the line as it starts.
        f->server.script("POST", decodedPath + "/assign", {200, R"({"ok": true})"});
        runTask(m->assign(m->contacts().first(), QStringLiteral("a1")));
        QVERIFY(m->errorText().isEmpty());
    }

    // The owner asks to import; the import's finish loads the first page again.
    void importAsksItsOwner()
    {
        // The model only emits the signal with its project's id; the test then calls reload()
        // itself, in the place of the owner.
        auto m = model();
        QSignalSpy asked(m.get(), &ProjectContactsTabModel::importRequested);
        m->requestImport();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("pop/up"));
        f->server.script("GET", decodedPath, {200, pageOf({"c1"})});
        runTask(m->reload());
        QCOMPARE(f->server.requests("GET", decodedPath).size(), size_t(1));
    }
};

// The model needs an event loop but no windows, so a core application is enough. The moc include
// below is required because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestProjectContactsTabModel)
#include "tst_ProjectContactsTabModel.moc"
