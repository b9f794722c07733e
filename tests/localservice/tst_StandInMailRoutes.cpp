// The stand-in's mailbox, driven through the mailbox client as the mailbox model drives it:
// strict about its query and the read body as the service is, nothing without a session, and
// a seeded mailbox with what the model must handle (ids above 2^53, a message without an id on
// the second page, attachments on the stand-in).
#include "Core/Foundation/APIError.h"
#include "Core/Foundation/JSONValue.h"
#include "Services/Mail/EmailInboxService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace {

// The employee ids these tests expect the seed to hold: ada's mailbox is the filled one, milo's
// the empty one.
const QString milo = QStringLiteral("b8d1f4a2-6e3c-4c07-9b5a-3a2e7f1c9d84");
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

} // namespace

// Each test gets a fixture of its own, so a message marked read in one test is still unread in the
// next. The fixture starts signed out, and a test that needs a session calls signIn itself.
class TestStandInMailRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Built anew for each call. The temporary lives until the end of the full expression, so a
    // call's task is run to its end inside that same expression.
    EmailInboxService service() const { return EmailInboxService(*f->client); }

    int statusOfGet(const QueryItems& query)
    {
        const auto error = errorOf<APIError>(f->client->getRaw(QStringLiteral("api/v2/user/email-inbox"), query));
        if (!error)
            return 200;
        // Unauthorized is told by the error's kind and is turned into 401 here, so that the tests
        // can compare plain numbers.
        return error->kind() == APIError::Kind::Unauthorized ? 401 : error->status();
    }
    // The action travels in the query and the ids in the body. The body must parse as a JSON
    // object, because the parsed result is dereferenced unchecked; malformed ids belong inside a
    // valid object.
    int statusOfRead(const QByteArray& body, const QString& action = QStringLiteral("read"))
    {
        const auto error = errorOf<APIError>(f->client->postJSONRaw(
            QStringLiteral("api/v2/user/email-inbox"), QueryItems{{QStringLiteral("action"), action}},
            *JSONValue::parse(body).objectValue()));
        if (!error)
            return 200;
        return error->kind() == APIError::Kind::Unauthorized ? 401 : error->status();
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void needsASession()
    {
        // No signIn comes before this, so both the read and the write below go out without a
        // session.
        QVERIFY(isUnauthorized(failureOf(service().list(ada, EmailInboxService::Filter::all))));
        QCOMPARE(statusOfRead(R"({"message_ids": [1]})"), 401);
    }

    void strictQueries_data()
    {
        QTest::addColumn<QStringList>("query"); // name=value
        QTest::addColumn<int>("status");
        // A missing or malformed parameter expects 400, while an employee the account does not
        // have expects 404.
        QTest::newRow("no employee") << QStringList{"direction=all", "limit=30"} << 400;
        QTest::newRow("another direction") << QStringList{"agent_id=" + ada, "direction=both"} << 400;
        QTest::newRow("a limit of text") << QStringList{"agent_id=" + ada, "limit=ten"} << 400;
        QTest::newRow("a limit too large") << QStringList{"agent_id=" + ada, "limit=500"} << 400;
        QTest::newRow("a cursor of text") << QStringList{"agent_id=" + ada, "before_id=abc"} << 400;
        // The row sends neither direction nor limit and still expects 404, so leaving those two
        // out must not be refused as 400 first.
        QTest::newRow("someone else's employee") << QStringList{"agent_id=nobody"} << 404;
        QTest::newRow("an empty mailbox") << QStringList{"agent_id=" + milo, "direction=in", "limit=30"} << 200;
    }
    void strictQueries()
    {
        QFETCH(QStringList, query);
        QFETCH(int, status);
        f->signIn();
        QueryItems items;
        // The name ends at the first equals sign and the value is all that follows it: "limit=ten"
        // gives limit and ten, and a value with an equals sign of its own would stay whole.
        for (const QString& pair : query)
            items.append({pair.section(u'=', 0, 0), pair.section(u'=', 1)});
        QCOMPARE(statusOfGet(items), status);
    }

    void readBodyIsStrict_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        // The first id is 2^53 + 1, the smallest whole number a double cannot hold, so it has to
        // travel as an integer.
        QTest::newRow("whole numbers") << QByteArray(R"({"message_ids": [9007199254740993, 4]})") << "read" << 200;
        QTest::newRow("an empty list") << QByteArray(R"({"message_ids": []})") << "read" << 200;
        // The same digits in quotes are refused: a client must write ids as JSON numbers, however
        // large they are.
        QTest::newRow("ids as text") << QByteArray(R"({"message_ids": ["9007199254740993"]})") << "read" << 400;
        QTest::newRow("a fraction") << QByteArray(R"({"message_ids": [1.5]})") << "read" << 400;
        QTest::newRow("no list") << QByteArray(R"({"message_ids": 4})") << "read" << 400;
        QTest::newRow("no ids") << QByteArray(R"({"ids": [4]})") << "read" << 400;
        // The body is valid here, so the 400 can only come from the action.
        QTest::newRow("another action") << QByteArray(R"({"message_ids": [4]})") << "archive" << 400;
    }
    void readBodyIsStrict()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, action);
        QFETCH(int, status);
        f->signIn();
        QCOMPARE(statusOfRead(body, action), status);
    }

    // Two pages, newest first; the second drops the message without an id; marking the newest
    // received one read lowers the count.
    void seededMailbox()
    {
        f->signIn();
        const AgentEmailPage first = runTask(service().list(ada, EmailInboxService::Filter::all));
        // No cursor was given, so this is the newest page, with 30 messages.
        QCOMPARE(first.items.size(), 30);
        // This is 2^53 + 71. Doubles in this range are two apart, so an odd id that passed through
        // one would come back changed and fail here.
        QCOMPARE(first.items.first().id, qint64(9007199254741063LL));
        QVERIFY(first.items.first().id > first.items.last().id);
        // The cursor is the id of the oldest message on the page; handed back as the last argument
        // below, it asks for the messages before it.
        QCOMPARE(first.nextBeforeId, first.items.last().id);
        // A missing count becomes -1 and fails the next check, where dereferencing an empty
        // optional would be undefined.
        const qint64 unread = first.unreadTotal.value_or(-1);
        QVERIFY(unread > 0);
        const AgentEmailPage second = runTask(service().list(ada, EmailInboxService::Filter::all, first.nextBeforeId));
        QCOMPARE(second.items.size(), 5); // six on the page, one without an id
        // No cursor means that there is no further page.
        QCOMPARE(second.nextBeforeId, std::nullopt);
        // The oldest id is 2^53 + 1, so the far end of the list is checked for lost precision as
        // well.
        QCOMPARE(second.items.last().id, qint64(9007199254740993LL));

        // Set inside the loop and checked after it, since the loop would also pass if no message
        // had attachments.
        bool attachments = false;
        for (const AgentEmailMessage& m : first.items) {
            if (m.attachments.isEmpty())
                continue;
            attachments = true;
            QCOMPARE(m.attachments.size(), 2);
            QCOMPARE(m.attachments[0].filename, QStringLiteral("INV-2291.pdf"));
            // Only the end of the address is compared, which keeps the test independent of the
            // host it is served from.
            QVERIFY(m.attachments[1].publicURL->endsWith(QStringLiteral("/storage/proposal.docx")));
            // An attachment sent without a name keeps none; the name is not filled in from its
            // address.
            QCOMPARE(m.attachments[1].filename, std::nullopt);
        }
        QVERIFY(attachments);

        const AgentEmailPage sent = runTask(service().list(ada, EmailInboxService::Filter::outgoing));
        // Without this check an empty list would pass the loop below without testing a single
        // direction.
        QVERIFY(!sent.items.isEmpty());
        for (const AgentEmailMessage& m : sent.items)
            QCOMPARE(m.direction, AgentEmailMessage::Direction::outgoing);

        // The message must be unread beforehand, or marking it read could not lower the count by
        // one.
        QVERIFY(first.items.first().isUnread());
        runTask(service().markRead({first.items.first().id}));
        const AgentEmailPage again = runTask(service().list(ada, EmailInboxService::Filter::all));
        QCOMPARE(again.unreadTotal, unread - 1);
        QVERIFY(again.items.first().readAt);
    }
};

// Nothing is drawn here, so a core application without a GUI is enough; it still gives the tasks
// an event loop.
QTEST_GUILESS_MAIN(TestStandInMailRoutes)
#include "tst_StandInMailRoutes.moc"
