// The two contact book clients against the stand-in and a scripted service: the paths (with
// identifiers encoded), the bodies sent ("archived" alone, "agent_id" null for nobody, the
// identifiers in order), the time-outs of an import, and the answers read (a change's answer
// read by the service itself, so its failure is no APIError).

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/DecodeError.h"
#include "Net/Http/APIClient.h"
#include "Services/Contacts/ContactsService.h"
#include "Services/Contacts/ProjectContactsService.h"
#include "StandInFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// The same identifier is written out in growthBook, so the two must change together. It has to
// belong to an employee in the seed, or the first read of a contact fails.
const QString growthLead = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");
// Paths as the server records them begin with a slash; the paths given to the client do not.
const std::string growthBook = "/api/v2/custom-agents/7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11/contacts";

// Text that is no JSON object reads as an empty object, so the failure shows up in the comparison
// and not here.
QJsonObject bodyOf(const RecordedRequest& request)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
}

// A request with a JSON body as the app would send it; its failure as the client maps it.
QCoro::Task<QByteArray> sendBody(APIClient& client, QByteArray method, QString path, QueryItems query, QByteArray body)
{
    // The path, query and body are held by value in the coroutine's frame and survive its
    // suspension. The client is held by reference and must outlive the task.
    const std::optional<QUrl> url = client.makeURL(path, query);
    if (!url)
        throw APIError::transport(QStringLiteral("no address"));
    // The flag is true only when there is a body, so the GET rows of the refusal table are built
    // as requests without one.
    APIReply reply = co_await client.send(client.makeRequest(*url, !body.isEmpty()), method, body);
    co_return reply.body;
}

JSONObject reachableFields(const QString& name)
{
    return {{QStringLiteral("name"), JSONValue(name)},
            {QStringLiteral("email"), JSONValue(QStringLiteral("new@example.com"))},
            {QStringLiteral("handles"), JSONValue(JSONValue::Array{})}};
}

} // namespace

class TestContactsServices : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Usable only between init and cleanup, because it dereferences the fixture. The temporary
    // service lives to the end of the full expression, which covers the runTask or apiErrorOf
    // around the call.
    ContactsService contacts() { return ContactsService(*f->client); }
    ProjectContactsService projects() { return ProjectContactsService(*f->client); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        // Contact requests need a session; signedOut shows the same read refused once it has
        // ended.
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void detailCreateUpdateArchive()
    {
        const ContactDetail detail = runTask(contacts().detail(growthLead, QStringLiteral("ct-001")));
        QCOMPARE(detail.contact.id, QStringLiteral("ct-001"));
        QVERIFY(detail.activities && !detail.activities->isEmpty());

        // The source is not among the fields sent, so "manual" comes from the service.
        const CrmContact made = runTask(contacts().create(growthLead, reachableFields(QStringLiteral("Neu"))));
        QCOMPARE(made.name, QStringLiteral("Neu"));
        QCOMPARE(made.source, QStringLiteral("manual"));

        // Only the changed field is sent, under the identifier the creation returned.
        const CrmContact changed = runTask(contacts().update(
            growthLead, made.id, {{QStringLiteral("stage"), JSONValue(QStringLiteral("customer"))}}));
        QCOMPARE(changed.stage, QStringLiteral("customer"));

        runTask(contacts().archive(growthLead, made.id));
        // An update and an archive are both a PATCH on the contact's path, so two are recorded and
        // the last is the archive.
        const auto sent = f->server.requests("PATCH", growthBook + "/" + made.id.toStdString());
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(bodyOf(sent.back()), (QJsonObject{{"archived", true}}));
        // An archived contact can no longer be read and answers 404.
        const auto gone = apiErrorOf(contacts().detail(growthLead, made.id));
        QVERIFY(gone && gone->status() == 404);
    }

    // Nobody to reach: the stand-in refuses with its own words, which reach the caller.
    void createRefused()
    {
        const auto refused = apiErrorOf(contacts().create(growthLead, {{QStringLiteral("name"), JSONValue("Ann")}}));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 422);
        QVERIFY(refused->errorDescription()->contains(QLatin1String("reached")));
    }

    void identifiersAreEncoded()
    {
        // Drops whatever was recorded while signing in, so that exactly one request is left to
        // count.
        f->server.clearRequests();
        // The result is ignored on purpose: the identifiers name nothing real, and only the
        // recorded target matters.
        failureOf(contacts().detail(QStringLiteral("a/b"), QStringLiteral("c?d")));
        const auto sent = f->server.requests();
        QCOMPARE(sent.size(), size_t(1));
        QCOMPARE(QString::fromStdString(sent.front().target),
                 QStringLiteral("/api/v2/custom-agents/a%2Fb/contacts/c%3Fd"));
    }

    // A change whose answer does not read fails with the reader's error, not an APIError; an
    // archive succeeds whatever the answer holds; a "created" as text fails an addition.
    void answersOfChanges()
    {
        f->server.script("PATCH", growthBook + "/ct-002", {200, R"({"contact": {"name": "no id"}})"});
        // Kept as an exception pointer because apiErrorOf looks for an APIError, and this failure
        // is expected to be of another type.
        const std::exception_ptr failure = failureOf(contacts().update(growthLead, QStringLiteral("ct-002"), {}));
        QVERIFY(failure);
        bool decodeError = false;
        try {
            // Rethrowing is how the type behind the pointer is found. The catch-all leaves the
            // flag false, so a wrong type fails the check below instead of escaping from the test.
            std::rethrow_exception(failure);
        } catch (const DecodeError&) {
            decodeError = true;
        } catch (...) {
        }
        QVERIFY(decodeError);
        f->server.script("PATCH", growthBook + "/ct-003", {200, "not json"});
        runTask(contacts().archive(growthLead, QStringLiteral("ct-003")));
        f->server.script("POST", growthBook, {201, R"({"contact": {"id": "n"}, "created": "yes"})"});
        // The addition reports its unreadable answer as an APIError of kind Decoding, where the
        // update above lets the DecodeError through.
        const auto unread = apiErrorOf(contacts().create(growthLead, reachableFields(QStringLiteral("A"))));
        QVERIFY(unread && unread->kind() == APIError::Kind::Decoding);
    }

    // As strict as the service: an unknown employee or project, a member of another type, an
    // archive with more than "archived", an assignment with an identifier that is no text.
    void standInRefuses_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        const QString book = QStringLiteral("api/v2/custom-agents/") + growthLead + QStringLiteral("/contacts");
        // The rows separate three refusals: 404 for something that does not exist, 400 for a body
        // or query of the wrong form, and 422 for a well-formed contact that nobody could reach.
        QTest::newRow("unknown employee") << "GET" << "api/v2/custom-agents/nobody/contacts" << QByteArray() << 404;
        QTest::newRow("unknown project") << "GET" << "api/v2/projects/nowhere/contacts" << QByteArray() << 404;
        QTest::newRow("name as a number") << "POST" << book << QByteArray(R"({"name": 3, "email": "a@b.c"})") << 400;
        QTest::newRow("handle without text")
            << "POST" << book << QByteArray(R"({"handles": [{"platform": "x", "handle": 1}]})") << 400;
        // The doubled backslash leaves a JSON tab escape, so the handle is a space and a tab. It
        // is a text, hence not 400, but blanks alone do not count as a way to reach someone.
        QTest::newRow("profile of blanks reaches nobody")
            << "POST" << book << QByteArray("{\"handles\": [{\"platform\": \"x\", \"handle\": \" \\t\"}]}") << 422;
        QTest::newRow("archive with more") << "PATCH" << book + "/ct-001"
                                           << QByteArray(R"({"archived": true, "name": "x"})") << 400;
        QTest::newRow("archive false") << "PATCH" << book + "/ct-001" << QByteArray(R"({"archived": false})") << 400;
        // Emptying both the address and the handles is refused, so the rule for additions holds
        // for changes too.
        QTest::newRow("a change that leaves nobody to reach")
            << "PATCH" << book + "/ct-003" << QByteArray("{\"email\": \"\", \"handles\": []}") << 422;
        // Path and body are those of an ordinary list request; the cursor that causes the refusal
        // is added in standInRefuses.
        QTest::newRow("unknown cursor") << "GET" << book << QByteArray() << 400;
        QTest::newRow("assign a number")
            << "POST" << "api/v2/projects/berlin-pop-up/contacts/assign"
            << QByteArray(R"({"contact_ids": [1], "agent_id": null})") << 400;
        // The identifiers are texts this time, so the unknown "agent_id" is what gives 404.
        QTest::newRow("assign to a stranger")
            << "POST" << "api/v2/projects/berlin-pop-up/contacts/assign"
            << QByteArray(R"({"contact_ids": ["pc-1"], "agent_id": "stranger"})") << 404;
    }
    void standInRefuses()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        QueryItems query;
        // The row is recognised by its name. If the row is renamed, this text must follow, or the
        // request goes out without its cursor and is not refused.
        if (QByteArray(QTest::currentDataTag()) == "unknown cursor")
            query.append({QStringLiteral("cursor"), QStringLiteral("elsewhere")});
        const auto refused = apiErrorOf(sendBody(*f->client, method.toLatin1(), path, query, body));
        QVERIFY(refused);
        QTEST(refused->status(), "status");
    }

    void signedOut()
    {
        // Ends the session that init opened, so the read that succeeds in
        // detailCreateUpdateArchive is now unauthorized.
        runTask(plainRequest(*f->client, QStringLiteral("POST"), QStringLiteral("api/v2/auth/logout")));
        QVERIFY(isUnauthorized(failureOf(contacts().detail(growthLead, QStringLiteral("ct-001")))));
    }

    // A dry run of tab-separated text, a chunk under a batch, and the undo of the batch.
    void importRoundTrip()
    {
        // Ann has an address and becomes the one row of the preview. "No Way" has an empty address
        // between two tabs and is counted as skipped.
        const QString csv = QStringLiteral("name\temail\tfavourite colour\nAnn\tann@example.com\tblue\nNo Way\t\tred\n");
        const ContactImportPreview preview = runTask(contacts().importDryRun(growthLead, csv));
        QCOMPARE(preview.rows.size(), 1);
        QCOMPARE(preview.skipped, 1);
        QCOMPARE(preview.delimiter, QStringLiteral("\t"));
        QVERIFY(preview.warnings && preview.warnings->size() == 1);
        const auto dry = f->server.requests("POST", growthBook + "/import");
        // The text goes out unchanged, tabs included, and the delimiter in the preview is found by
        // the service.
        QCOMPARE(bodyOf(dry.back()), (QJsonObject{{"csv", csv}, {"dry_run", true}}));

        const QString batch = QStringLiteral("4F1C2A3B-0000-4000-8000-00000000AB12");
        // The rows of the preview are handed back as they came, under a batch identifier chosen by
        // the caller. That identifier is what the undo needs later.
        const ContactImportResult result = runTask(contacts().importRows(growthLead, preview.rows, batch));
        QCOMPARE(result.created, 1);
        QCOMPARE(result.batchID, batch);
        const ContactImportUndoResult undone = runTask(contacts().undoImport(growthLead, batch));
        // The undo archives what the batch created, here the single contact.
        QCOMPARE(undone.archived, 1);
        QCOMPARE(bodyOf(f->server.requests("POST", growthBook + "/import/undo").back()),
                 (QJsonObject{{"batch_id", batch}}));

        // The stand-in refuses a chunk without a batch and one over 1,000 rows.
        const auto noBatch = apiErrorOf(contacts().importRows(growthLead, preview.rows, QString()));
        QVERIFY(noBatch && noBatch->status() == 400);
        // One row over the limit. The batch is a valid one, so the refusal can only concern the
        // rows, and it comes as 413, not as the 400 of a missing batch.
        const auto tooMany = apiErrorOf(contacts().importRows(growthLead, QList<JSONValue>(1001, JSONValue(JSONObject{})), batch));
        QVERIFY(tooMany && tooMany->status() == 413);
    }

    void importCapIsAnnounced()
    {
        QString csv = QStringLiteral("name,email\n");
        // Makes three rows more than the cap: 5000 come back, the preview is marked as truncated,
        // and the total still tells all 5003.
        for (int i = 0; i < 5003; ++i)
            csv += QStringLiteral("P%1,p%1@example.com\n").arg(i);
        const ContactImportPreview preview = runTask(contacts().importDryRun(growthLead, csv));
        QCOMPARE(preview.rows.size(), 5000);
        QCOMPARE(preview.truncated, true);
        QCOMPARE(preview.total, 5003);
        QCOMPARE(preview.maxRows, 5000);
    }

    // "agent_id" is always there: null for nobody; the identifiers go in the order given.
    void assignBodies()
    {
        const std::string path = "/api/v2/projects/berlin-pop-up/contacts/assign";
        // "pc-3" is put before "pc-1" so that a client which sorts the identifiers would fail the
        // comparison below.
        runTask(projects().assign(QStringLiteral("berlin-pop-up"), {QStringLiteral("pc-3"), QStringLiteral("pc-1")},
                                  growthLead));
        runTask(projects().assign(QStringLiteral("berlin-pop-up"), {QStringLiteral("pc-1")}, std::nullopt));
        const auto sent = f->server.requests("POST", path);
        QCOMPARE(sent.size(), size_t(2));
        QCOMPARE(bodyOf(sent.at(0)), (QJsonObject{{"contact_ids", QJsonArray{"pc-3", "pc-1"}}, {"agent_id", growthLead}}));
        const QJsonObject nobody = bodyOf(sent.at(1));
        QVERIFY(nobody.contains("agent_id"));
        // A missing key would read as undefined, which isNull does not accept, so a real null must
        // have been sent.
        QVERIFY(nobody.value("agent_id").isNull());
        // The answer is no JSON and the assignment still succeeds, so its body is not read.
        f->server.script("POST", "/api/v2/projects/p/contacts/assign", {200, "whatever"});
        runTask(projects().assign(QStringLiteral("p"), {}, std::nullopt));
        // An empty selection is sent as an empty array, not left out of the body.
        QCOMPARE(bodyOf(f->server.requests("POST", "/api/v2/projects/p/contacts/assign").back()).value("contact_ids"),
                 QJsonValue(QJsonArray{}));
    }

    // The stand-in refuses a body without "agent_id".
    void assignWithoutAgentRefused()
    {
        const auto refused = apiErrorOf(plainRequest(*f->client, QStringLiteral("POST"),
                                                     QStringLiteral("api/v2/projects/berlin-pop-up/contacts/assign")));
        QVERIFY(refused && refused->status() == 400);
    }

    void projectImport()
    {
        // The text has one column, "email": a name is not needed for a row to be kept.
        const ContactImportPreview preview =
            runTask(projects().importDryRun(QStringLiteral("berlin-pop-up"), QStringLiteral("email\nx@example.com\n")));
        QCOMPARE(preview.rows.size(), 1);
        const ContactImportResult result =
            runTask(projects().importRows(QStringLiteral("berlin-pop-up"), preview.rows, QStringLiteral("B1")));
        QCOMPARE(result.created, 1);
        // The batch identifier is any text the caller picks, here not even a UUID, as long as
        // import and undo use the same one.
        QCOMPARE(runTask(projects().undoImport(QStringLiteral("berlin-pop-up"), QStringLiteral("B1"))).archived, 1);
        // Shows that the import went to the project's own path and not to an employee's contact
        // book.
        QVERIFY(!f->server.requests("POST", "/api/v2/projects/berlin-pop-up/contacts/import").empty());
    }
};

QTEST_GUILESS_MAIN(TestContactsServices)
#include "tst_ContactsServices.moc"
