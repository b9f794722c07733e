/*
 * Runs ProjectService against a loopback HTTP server and checks both directions: the method,
 * target and JSON body sent, and how a reply becomes a value or an error. A test first scripts or
 * handles a route on the server, then runs the call to its end through runTask, failureOf or
 * apiErrorOf, and then looks at the result or the recorded requests. Routes are given decoded
 * while the expected targets are percent-encoded, which is how the encoding of ids is seen. Where
 * bodies are compared as parsed JSON, member order and spacing are free.
 */
#include "HeldReply.h"
#include "Models/Agents/ProjectUpdateResponse.h"
#include "Models/Json/JsonDecode.h"
#include "RequestTable.h"
#include "Services/Projects/ProjectService.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The label and status differ from what the tests send (archived goes out, active comes back), so
// a result built from the request instead of the reply would be noticed.
const std::string projectReply
    = R"({"ok":true,"project":{"id":"p1","slug":"a/b","label":"New","brief":"","status":"active","members_count":2}})";
const QString oneMember = QStringLiteral(R"({"id":"pm1","member_kind":"agent","note":"","agent":{"id":"a1","name":"Milo"}})");

// Two overloads, one for the std::string bodies the server records and one for the QByteArray
// bodies the tests spell out. Text that is not a JSON object gives an empty object and no error,
// so an expected body must be known to parse.
QJsonObject jsonObject(const std::string& body)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(body)).object();
}

QJsonObject jsonObject(const QByteArray& body)
{
    return QJsonDocument::fromJson(body).object();
}

} // namespace

class TestProjectService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Builds a new service on the fixture's client for each use. The temporary lasts to the end of
    // the full expression, so it outlives the task when the call is wrapped directly in runTask or
    // failureOf; keeping the task for a later statement would lose that.
    ProjectService service() { return ProjectService(*f->client); }

    // The operations on the project "a/b", each with its failure, if any.
    RequestTable::Operations operations()
    {
        // The slash makes a wrong encoding visible: sent raw, the slug would become two path
        // segments.
        const QString slug = QStringLiteral("a/b");
        // The lambdas run inside RequestTable::check, after this function has returned, so they
        // copy slug; a captured reference would dangle. The names are the ones by which the rows
        // of requests_data() pick an operation.
        return {
            {QStringLiteral("detail"), [=, this] { return failureOf(service().detail(slug)); }},
            {QStringLiteral("brief"),
             [=, this] { return failureOf(service().updateBrief(slug, QStringLiteral("  Sell mugs\n"))); }},
            {QStringLiteral("archive"),
             [=, this] { return failureOf(service().setStatus(slug, QStringLiteral("archived"))); }},
            {QStringLiteral("website only"),
             [=, this] {
                 // No value means that the member is left out, while an empty string is a value
                 // and is sent; an empty settings object is left out too. So this call sends
                 // website_url alone.
                 return failureOf(service().patchSettings(slug, std::nullopt, QStringLiteral("https://mugs.example"), {}));
             }},
            {QStringLiteral("empty label"),
             [=, this] { return failureOf(service().patchSettings(slug, QString(), std::nullopt, {})); }},
            {QStringLiteral("everything"),
             [=, this] {
                 return failureOf(service().patchSettings(
                     slug, QStringLiteral("Mugs"), QString(),
                     {{QStringLiteral("project_budget_usd_month"), 12.5}, {QStringLiteral("staffing_mode"), "ask"}}));
             }},
            {QStringLiteral("nothing"),
             [=, this] { return failureOf(service().patchSettings(slug, std::nullopt, std::nullopt, {})); }},
            {QStringLiteral("create"),
             [=, this] {
                 // The remaining fields keep their defaults and still appear in the expected body,
                 // as empty strings and lists.
                 ProjectIntakeSource reading;
                 reading.status = QStringLiteral("analyzed");
                 reading.token = QStringLiteral("tok");
                 // There is no separate argument for the brief: the "Cups" sent as brief comes
                 // from the overview's description.
                 return failureOf(service().create(QStringLiteral(" Mugs "), ProjectOverview::withDescription("Cups"),
                                                   QStringLiteral("0A1B"), reading));
             }},
            {QStringLiteral("remove member"),
             [=, this] { return failureOf(service().removeMember(slug, QStringLiteral("pm 1/x"))); }},
        };
    }

private Q_SLOTS:
    // A new server and client for each test and data row, so recorded requests start from none and
    // a count of one means this call alone.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // Texts go out as given; the slug and the participant's id stay one path segment
    // whatever they hold.
    void requests_data()
    {
        // A row holds the operation's name, the method, the encoded target and the body. An empty
        // QByteArray stands for no body, unlike the {} of a change with nothing in it.
        RequestTable::addColumns();
        QTest::newRow("detail") << "detail" << "GET" << "/api/v2/projects/a%2Fb" << QByteArray();
        // In a raw string \n stays a backslash and an n, which JSON reads as one line break, so
        // this matches the real line break in operations().
        QTest::newRow("the brief goes out unchanged")
            << "brief" << "PATCH" << "/api/v2/projects/a%2Fb" << QByteArray(R"({"brief":"  Sell mugs\n"})");
        QTest::newRow("archive") << "archive" << "PATCH" << "/api/v2/projects/a%2Fb"
                                 << QByteArray(R"({"status":"archived"})");
        // This body contains two slashes in a row, so it is an escaped string and not a raw one:
        // moc can take them for the start of a comment inside a raw string.
        QTest::newRow("settings: a website alone")
            << "website only" << "PATCH" << "/api/v2/projects/a%2Fb" << QByteArray("{\"website_url\":\"https://mugs.example\"}");
        QTest::newRow("settings: an empty label is sent") << "empty label" << "PATCH" << "/api/v2/projects/a%2Fb"
                                                          << QByteArray(R"({"label":""})");
        QTest::newRow("settings: label, cleared website and settings")
            << "everything" << "PATCH" << "/api/v2/projects/a%2Fb"
            << QByteArray(R"({"label":"Mugs","settings":{"project_budget_usd_month":12.5,"staffing_mode":"ask"},"website_url":""})");
        QTest::newRow("settings: nothing is still a request") << "nothing" << "PATCH" << "/api/v2/projects/a%2Fb"
                                                               << QByteArray("{}");
        QTest::newRow("create: the label as given, the reading as evidence")
            << "create" << "POST" << "/api/v2/projects"
            << QByteArray(R"({"label":" Mugs ","brief":"Cups","creation_request_id":"0A1B",)"
                          R"("overview":{"description":"Cups","product_audience":"","desired_result":"","competitors":"","constraints":""},)"
                          R"("site_evidence":{"status":"analyzed","canonical_url":"","title":"","pages":[],"facts":[],"digest":"","warning":"","token":"tok"}})");
        QTest::newRow("remove a participant")
            << "remove member" << "DELETE" << "/api/v2/projects/a%2Fb/members/pm%201%2Fx" << QByteArray();
    }
    void requests()
    {
        const std::string detail = R"({"project":{"id":"p1","slug":"a/b","label":"New","brief":"","status":"active"},"members":[]})";
        // All four routes are scripted because the row alone decides which one is used. The
        // replies are ones the service can read, so a row tests the request and not the decoding.
        f->server.script("GET", "/api/v2/projects/a/b", {200, detail});
        f->server.script("PATCH", "/api/v2/projects/a/b", {200, projectReply});
        f->server.script("POST", "/api/v2/projects", {201, projectReply});
        f->server.script("DELETE", "/api/v2/projects/a/b/members/pm 1/x", {200, R"({"ok":true,"members":[]})"});
        RequestTable::check(f->server, operations());
    }

    void changesReturnTheStoredProject()
    {
        f->server.script("PATCH", "/api/v2/projects/a/b", {200, projectReply});
        // The expected value is decoded from the very text the server returns; the next two checks
        // make sure that this gave real contents before the two projects are compared.
        const Project stored = ProjectUpdateResponse::fromJson(Json::parseDocument(QByteArray::fromStdString(projectReply))).project;
        QCOMPARE(stored.label, QStringLiteral("New"));
        QCOMPARE(stored.membersCount, std::optional<qint64>(2));
        const Project archived = runTask(service().setStatus(QStringLiteral("a/b"), QStringLiteral("archived")));
        QCOMPARE(archived, stored); // the service's record, not the value sent
    }

    // A change whose reply lacks the project fails with the decoder's own error; the same
    // defect in a read is a decoding APIError.
    void unreadableReplies()
    {
        f->server.script("PATCH", "/api/v2/projects/s", {200, R"({"ok":true})"});
        for (auto failure : {failureOf(service().updateBrief(QStringLiteral("s"), QStringLiteral("x"))),
                             failureOf(service().patchSettings(QStringLiteral("s"), QStringLiteral("x"), std::nullopt, {}))}) {
            QVERIFY(failure);
            QVERIFY_THROWS_EXCEPTION(DecodeError, std::rethrow_exception(failure));
        }
        f->server.script("GET", "/api/v2/projects/s", {200, R"({"ok":true})"});
        auto error = apiErrorOf(service().detail(QStringLiteral("s")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }

    // --- Adding a participant ------------------------------------------------------------------

    void addMemberBodies_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("move");
        QTest::addColumn<QByteArray>("body");
        // One short of the 200-character limit, leaving room for exactly one more character.
        const QString a199 = QString(199, QLatin1Char('a'));
        QTest::newRow("an employee without a note") << false << QString() << false
                                                    << QByteArray(R"({"member_kind":"agent","agent_id":"a1"})");
        // Trimming leaves nothing, so the member is omitted instead of sent as an empty string.
        // The key also changes with the kind: team_slug for a team, agent_id for an employee.
        QTest::newRow("a note of blanks and line breaks is left out")
            << true << QStringLiteral(" \n\t \r\n") << false << QByteArray(R"({"member_kind":"team","team_slug":"content"})");
        QTest::newRow("the note is trimmed") << false << QStringLiteral("  Keeps the books.\n") << false
                                             << QByteArray(R"({"member_kind":"agent","agent_id":"a1","note":"Keeps the books."})");
        QTest::newRow("a long note keeps its first 200 characters")
            << false << QString(250, QLatin1Char('n')) << false
            << (R"({"member_kind":"agent","agent_id":"a1","note":")" + QByteArray(200, 'n') + R"("})");
        // The e and the combining accent U+0301 are two UTF-16 units but one character to the
        // reader. The note has 199 + 2 + 3 = 204 units; its first 200 characters are the 199
        // letters and the accented e, which take 201 units, and xyz is dropped. A cut at 200 units
        // would tear the accent off.
        QTest::newRow("a letter with its accent counts once")
            << false << a199 + QStringLiteral("e\u0301xyz") << false
            << (R"({"member_kind":"agent","agent_id":"a1","note":")" + a199.toUtf8() + QStringLiteral("e\u0301").toUtf8() + R"("})");
        // Three spaces and 200 letters make 203 characters. Cutting first would keep the spaces
        // and 197 letters; trimming first keeps all 200 letters.
        QTest::newRow("the cut comes after trimming")
            << false << QStringLiteral("   ") + QString(200, QLatin1Char('n')) << false
            << (R"({"member_kind":"agent","agent_id":"a1","note":")" + QByteArray(200, 'n') + R"("})");
        // The move member is in the body only when the flag is true; the rows above pass false and
        // expect no such member.
        QTest::newRow("a move") << true << QString() << true
                                << QByteArray(R"({"member_kind":"team","team_slug":"content","move":true})");
    }
    void addMemberBodies()
    {
        QFETCH(bool, team);
        QFETCH(QString, note);
        QFETCH(bool, move);
        QFETCH(QByteArray, body);
        f->server.script("POST", "/api/v2/projects/shop/members", {201, R"({"ok":true,"members":[]})"});
        const ProjectMemberRef ref = team ? ProjectMemberRef::team(QStringLiteral("content"))
                                          : ProjectMemberRef::agent(QStringLiteral("a1"));
        runTask(service().addMember(QStringLiteral("shop"), ref, note, move));
        const auto sent = f->server.requests("POST", "/api/v2/projects/shop/members");
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(jsonObject(sent.front().body), jsonObject(body));
    }

    // How the reply of a change is read. An add reads the change's reply or fails; a
    // removal also takes a plain participant list, but a 2xx reply without a readable list
    // fails too ("Could not …"), so that the caller keeps its roster instead of blanking it.
    void membershipReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("added");   // participants after an add; -1: it fails
        QTest::addColumn<int>("removed"); // participants after a removal; -1: it fails
        QTest::newRow("the whole reply")
            << QStringLiteral(R"({"ok":true,"members":[%1],"warnings":["Check the note."],"moved_from":[{"slug":"old","label":"Old"}]})")
                   .arg(oneMember)
            << 1 << 1;
        QTest::newRow("only the participants") << QStringLiteral(R"({"members":[%1,%1]})").arg(oneMember) << 2 << 2;
        // An empty list is still a readable list: 0 means success with nobody left, distinct from
        // the -1 of a failure.
        QTest::newRow("an empty roster") << QStringLiteral(R"({"ok":true,"members":[]})") << 0 << 0;
        QTest::newRow("a warning that is not text: a removal reads the list alone")
            << QStringLiteral(R"({"ok":true,"members":[%1],"warnings":[1]})").arg(oneMember) << -1 << 1;
        QTest::newRow("a move without a label")
            << QStringLiteral(R"({"members":[%1],"moved_from":[{"slug":"old"}]})").arg(oneMember) << -1 << 1;
        QTest::newRow("an empty object") << QStringLiteral("{}") << -1 << -1;
        QTest::newRow("only ok") << QStringLiteral(R"({"ok":true})") << -1 << -1;
        // The participant lacks its note and its agent object. One such entry makes the list
        // unreadable, so the plain list a removal would settle for is no help here.
        QTest::newRow("an unreadable participant")
            << QStringLiteral(R"({"ok":true,"members":[{"id":"pm1","member_kind":"agent"}]})") << -1 << -1;
        QTest::newRow("not JSON") << QStringLiteral("<html>OK</html>") << -1 << -1;
        QTest::newRow("no body") << QString() << -1 << -1;
    }
    void membershipReplies()
    {
        QFETCH(QString, reply);
        QFETCH(int, added);
        QFETCH(int, removed);
        // A reply without a body is sent as 204, still a success, so the failure expected for it
        // comes from reading the reply and not from the status.
        const int status = reply.isEmpty() ? 204 : 200;
        f->server.script("POST", "/api/v2/projects/shop/members", {status, reply.toStdString()});
        f->server.script("DELETE", "/api/v2/projects/shop/members/pm1", {status, reply.toStdString()});

        std::optional<ProjectMembersMutationResponse> add;
        std::exception_ptr addFailure;
        // A throw is caught and kept so that the removal below is still tested on the same reply,
        // and so that -1 can stand for a failure in the comparison.
        try {
            add = runTask(service().addMember(QStringLiteral("shop"), ProjectMemberRef::agent(QStringLiteral("a1")),
                                              QString(), false));
        } catch (...) {
            addFailure = std::current_exception();
        }
        QCOMPARE(add ? int(add->members.size()) : -1, added);
        if (addFailure)
            QVERIFY_THROWS_EXCEPTION(DecodeError, std::rethrow_exception(addFailure));

        std::optional<ProjectMembersMutationResponse> removal;
        std::exception_ptr removalFailure;
        try {
            removal = runTask(service().removeMember(QStringLiteral("shop"), QStringLiteral("pm1")));
        } catch (...) {
            removalFailure = std::current_exception();
        }
        QCOMPARE(removal ? int(removal->members.size()) : -1, removed);
        // Only DecodeError is caught: an exception of another type leaves the test function
        // uncaught and fails it.
        if (removalFailure) {
            try {
                std::rethrow_exception(removalFailure);
            } catch (const DecodeError& e) {
                QVERIFY2(e.text().startsWith(QLatin1String("Could not ")), qPrintable(e.text()));
            }
        }
    }

    void mutationReplyFields()
    {
        f->server.script("POST", "/api/v2/projects/shop/members",
                         {201, QStringLiteral(R"({"ok":true,"members":[%1],"warnings":["Check the note."],)"
                                              R"("moved_from":[{"slug":"old","label":"Old shop"}]})")
                                   .arg(oneMember)
                                   .toStdString()});
        const auto added = runTask(service().addMember(QStringLiteral("shop"), ProjectMemberRef::agent(QStringLiteral("a1")),
                                                       QString(), true));
        QCOMPARE(added.ok, std::optional<bool>(true));
        QCOMPARE(added.members.first().agent->name, QStringLiteral("Milo"));
        QCOMPARE(added.warnings, std::optional<QStringList>(QStringList{QStringLiteral("Check the note.")}));
        QCOMPARE(added.movedFrom->size(), 1);
        QCOMPARE(added.movedFrom->first().label, QStringLiteral("Old shop"));

        // A plain list after a removal counts as a success with no notes.
        f->server.script("DELETE", "/api/v2/projects/shop/members/pm1",
                         {200, QStringLiteral(R"({"members":[%1],"warnings":"none"})").arg(oneMember).toStdString()});
        const auto removed = runTask(service().removeMember(QStringLiteral("shop"), QStringLiteral("pm1")));
        // The reply has no ok, and its warnings member is a text where a list belongs, so the
        // result comes from the participant list alone: ok is filled in as true and the notes stay
        // unset.
        QCOMPARE(removed.ok, std::optional<bool>(true));
        QVERIFY(!removed.warnings && !removed.movedFrom);
        QCOMPARE(removed.members.size(), 1);
    }

    // The coded verbs turn a refusal with a code into APICodedError; the others keep APIError.
    void refusals_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("code"); // empty: an APIError is expected
        const QString conflict = QStringLiteral(
            R"({"error":"Already works in Wholesale.","code":"member_in_other_project",)"
            R"("current_project":{"slug":"wholesale","label":"Wholesale"},"can_move":true})");
        QTest::newRow("add: a participant of another project") << "add" << 409 << conflict << "member_in_other_project";
        QTest::newRow("add: a refusal without a code") << "add" << 409 << R"({"error":"No."})" << QString();
        // The status 401 wins over the code: the reply carries one, yet the error stays an
        // APIError of kind Unauthorized.
        QTest::newRow("add: a session that ran out") << "add" << 401 << R"({"error":"Unauthorized","code":"session"})" << QString();
        QTest::newRow("remove: gone already")
            << "remove" << 404 << R"({"error":"This participant is no longer in the project.","code":"member_not_found"})"
            << "member_not_found";
        QTest::newRow("settings: an address that is not one")
            << "settings" << 400 << R"({"error":"Enter the website as an address.","code":"invalid_website_url"})"
            << "invalid_website_url";
        // updateBrief sends PATCH to the same route as patchSettings, so what makes a verb coded
        // is the method called, not the route or the reply.
        QTest::newRow("the brief: not a coded verb")
            << "brief" << 400 << R"({"error":"The brief is too long.","code":"invalid_brief"})" << QString();
    }
    void refusals()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(QString, code);
        const std::string body = reply.toStdString();
        f->server.script("POST", "/api/v2/projects/shop/members", {status, body});
        f->server.script("DELETE", "/api/v2/projects/shop/members/pm1", {status, body});
        f->server.script("PATCH", "/api/v2/projects/shop", {status, body});
        const QString slug = QStringLiteral("shop");
        std::exception_ptr failure;
        // The last branch takes any name not matched above as the brief, so a new operation needs
        // its own branch before it.
        if (operation == QLatin1String("add"))
            failure = failureOf(service().addMember(slug, ProjectMemberRef::team(QStringLiteral("content")), QString(), false));
        else if (operation == QLatin1String("remove"))
            failure = failureOf(service().removeMember(slug, QStringLiteral("pm1")));
        else if (operation == QLatin1String("settings"))
            failure = failureOf(service().patchSettings(slug, std::nullopt, QStringLiteral("mugs"), {}));
        else
            failure = failureOf(service().updateBrief(slug, QString()));
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const APICodedError& e) {
            // Status and message come through along with the code; the message is the error text
            // of the reply, unchanged.
            QCOMPARE(e.code, code);
            QCOMPARE(e.status, status);
            QCOMPARE(e.message, jsonObject(reply.toUtf8()).value(QLatin1String("error")).toString());
            if (code == QLatin1String("member_in_other_project")) {
                QCOMPARE(e.projectSlug, std::optional<QString>(QStringLiteral("wholesale")));
                QCOMPARE(e.projectLabel, std::optional<QString>(QStringLiteral("Wholesale")));
                QVERIFY(e.canMove);
            }
        } catch (const APIError& e) {
            QVERIFY2(code.isEmpty(), "expected a coded error");
            // Of the statuses expected here, 401 is Unauthorized, while 409 without a code and 400
            // for the brief are Server.
            QCOMPARE(e.kind(), status == 401 ? APIError::Kind::Unauthorized : APIError::Kind::Server);
        }
    }

    // --- Intake ----------------------------------------------------------------------------------

    void intakeBodies()
    {
        const std::string questions
            = R"({"ok":true,"language":"en","source":{"status":"skipped","canonical_url":"","title":"Mugs","pages":[],)"
              R"("facts":[],"digest":"","warning":""},"questions":[{"key":"goal","question":"What first?","options":["Sales"]}]})";
        const std::string overview
            = R"({"ok":true,"language":"en","overview":{"description":"Mugs","product_audience":"","desired_result":"",)"
              R"("competitors":"","constraints":""},"needs_input":["competitors"]})";
        // Both stages post to the same route, so the handler chooses the reply by the stage named
        // in the body. It refers to the two strings above by reference, so they must outlive the
        // calls below.
        f->server.handle("POST", "/api/v2/projects/intake", [&](const httplib::Request& req, httplib::Response& res) {
            const bool first = jsonObject(req.body).value(QLatin1String("stage")).toString() == QLatin1String("questions");
            res.set_content(first ? questions : overview, "application/json");
        });

        const auto asked = runTask(service().intakeQuestions(QStringLiteral("Mugs"), QString(), QStringLiteral("Hand-thrown mugs")));
        QCOMPARE(asked.questions.size(), 1);
        QCOMPARE(asked.source.status, QStringLiteral("skipped"));

        // The two copies differ in the token alone: an empty one is omitted from the source, as
        // the third expected body shows, and a set one is passed back.
        ProjectIntakeSource withoutToken = asked.source;
        withoutToken.token = QString();
        ProjectIntakeSource withToken = asked.source;
        withToken.token = QStringLiteral("src_1");
        // Without a source or answers the body still has both members, as {} and []. The reply
        // carries no source either, which gives std::nullopt and not an empty record.
        const auto proposed = runTask(service().intakeOverview(QStringLiteral("Mugs"), QString(), QString(), std::nullopt, {}));
        QCOMPARE(proposed.needsInput, QStringList{QStringLiteral("competitors")});
        QVERIFY(!proposed.source);
        runTask(service().intakeOverview(QStringLiteral("Mugs"), QStringLiteral("mugs.example"), QString(), withoutToken,
                                         {{QStringLiteral("goal"), QStringLiteral("Sales")},
                                          {QStringLiteral("audience"), QStringLiteral("Cafés")}}));
        runTask(service().intakeOverview(QStringLiteral("Mugs"), QString(), QString(), withToken, {}));

        // The indexes follow the order of the calls above: questions, overview without a source,
        // overview with source and answers, overview with a token. The count is checked first
        // because indexing past the end is undefined.
        const auto sent = f->server.requests("POST", "/api/v2/projects/intake");
        QCOMPARE(sent.size(), std::size_t(4));
        QCOMPARE(jsonObject(sent[0].body),
                 jsonObject(QByteArray(R"({"stage":"questions","label":"Mugs","website_url":"","description":"Hand-thrown mugs"})")));
        QCOMPARE(jsonObject(sent[1].body),
                 jsonObject(QByteArray(R"({"stage":"overview","label":"Mugs","website_url":"","description":"","source":{},"answers":[]})")));
        const QByteArray source = R"({"status":"skipped","canonical_url":"","title":"Mugs","pages":[],"facts":[],"digest":"","warning":""})";
        QCOMPARE(jsonObject(sent[2].body),
                 jsonObject(R"({"stage":"overview","label":"Mugs","website_url":"mugs.example","description":"","source":)" + source
                            + R"(,"answers":[{"key":"goal","answer":"Sales"},{"key":"audience","answer":"Cafés"}]})"));
        QCOMPARE(jsonObject(sent[3].body).value(QLatin1String("source")).toObject().value(QLatin1String("token")),
                 QJsonValue(QStringLiteral("src_1")));
    }

    void intakeRepliesAreReadStrictly()
    {
        // The source has its status but none of its other fields, and that is enough to refuse the
        // reply, although the question list beside it is well formed.
        f->server.script("POST", "/api/v2/projects/intake",
                         {200, R"({"ok":true,"language":"en","source":{"status":"ok"},"questions":[]})"});
        auto error = apiErrorOf(service().intakeQuestions(QStringLiteral("Mugs"), QString(), QStringLiteral("x")));
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
        // The same route now refuses. The call has neither website nor description and is still
        // sent: the sentence comes from the server's reply, not from a check in the service.
        f->server.script("POST", "/api/v2/projects/intake", {400, R"({"error":"Add a website or a short description."})"});
        error = apiErrorOf(service().intakeQuestions(QStringLiteral("Mugs"), QString(), QString()));
        QVERIFY2(error && error->kind() == APIError::Kind::Server, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("Add a website or a short description.")));
    }

    // The intake waits 90 s, longer than other requests; past its time-out a request fails
    // as the client's time-out (here on a short one, against a reply that never comes).
    void intakeTimeOut()
    {
        QCOMPARE(service().intakeTimeoutSeconds(), 90.0);
        HeldReply held;
        f->server.handle("POST", "/api/v2/projects/intake", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.status = 503;
        });
        // The limit belongs to the service, given here as 0.2 s in place of 90, so the two calls
        // wait about 0.4 s in all; the client is the same one.
        const ProjectService impatient(*f->client, 0.2);
        auto error = apiErrorOf(impatient.intakeQuestions(QStringLiteral("Mugs"), QString(), QStringLiteral("x")));
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        QCOMPARE(error->message(), std::optional<QString>(QStringLiteral("The request timed out.")));
        error = apiErrorOf(impatient.intakeOverview(QStringLiteral("Mugs"), QString(), QStringLiteral("x"), std::nullopt, {}));
        QVERIFY2(error && error->kind() == APIError::Kind::Transport, qPrintable(describe(error)));
        // Lets the handlers still waiting return before cleanup() takes the server down.
        held.release();
    }
};

QTEST_GUILESS_MAIN(TestProjectService)
#include "tst_ProjectService.moc"
