// What the staffing client sends: the path with encoded ids, a hire's listing id even when
// empty, the build's trimmed brief, and the two shapes of a dismissal with its note beside it.

#include "Services/Goals/GoalStaffingService.h"
#include "SoleRequest.h"
#include "TestSupport.h"

#include <QTest>

class TestGoalStaffingService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    // A failed QVERIFY2 returns from this helper only, not from the test that called it. Tests
    // therefore call it as their last step, so nothing runs on after a mismatch. The default
    // target is the plain project and goal used by the POST tests.
    void expectSole(const QByteArray& body, const QString& target = QStringLiteral("/api/v2/projects/shop/goals/g1/staffing"))
    {
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("POST"), target, body);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        // The reply is deliberately not JSON: the hire, build and dismissal tests get through
        // runTask only if the service takes the 200 as enough and does not parse the body.
        f->server.script("POST", "/api/v2/projects/shop/goals/g1/staffing", {200, "not json"});
    }
    void cleanup() { f.reset(); }

    void readsTheStateUnderEncodedIds()
    {
        // The script uses the decoded ids "a b" and "g/1", while the target recorded on the wire
        // must read a%20b and g%2F1. An unencoded slash would split the goal's id into two
        // segments.
        f->server.script("GET", "/api/v2/projects/a b/goals/g/1/staffing",
                         {200, R"({"candidate":{"listing_id":"l1","ready":true},"message":"Hi"})"});
        const GoalStaffingState state = runTask(GoalStaffingService(*f->client).state("a b", "g/1"));
        QVERIFY(state.candidate);
        QCOMPARE(state.candidate->listingID, QStringLiteral("l1"));
        QCOMPARE(QString::fromStdString(f->server.requests().at(0).target),
                 QStringLiteral("/api/v2/projects/a%20b/goals/g%2F1/staffing"));
    }

    void unreadableStateFails()
    {
        // "[1]" is valid JSON but a list where an object is needed, so this checks the shape of
        // the reply and not merely its syntax.
        f->server.script("GET", "/api/v2/projects/shop/goals/g1/staffing", {200, "[1]"});
        const auto error = apiErrorOf(GoalStaffingService(*f->client).state("shop", "g1"));
        QVERIFY(error);
        QCOMPARE(error->kind(), APIError::Kind::Decoding);
    }

    // A successful answer is not read, whatever it holds.
    void hireSendsTheListingEvenWhenEmpty()
    {
        // The key stays in the body with an empty value; a hire without "listing_id" would be a
        // different request.
        runTask(GoalStaffingService(*f->client).hire("shop", "g1", ""));
        expectSole(R"({"listing_id":""})");
    }

    void hirePlaybookSendsTheKey()
    {
        // The spaces around "fair" stay, since a key is an identifier and not typed prose like the
        // brief.
        runTask(GoalStaffingService(*f->client).hirePlaybook("shop", "g1", " fair "));
        expectSole(R"({"playbook_key":" fair "})");
    }

    void buildBody_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QByteArray>("body");
        // A brief of nothing but white space trims to empty, and then the "brief" key is left out
        // altogether instead of being sent as "".
        QTest::newRow("blank") << " \n\t " << QByteArray(R"({"build":true})");
        QTest::newRow("empty") << "" << QByteArray(R"({"build":true})");
        QTest::newRow("padded") << "\n  Runs the stand  \n" << QByteArray(R"({"build":true,"brief":"Runs the stand"})");
    }
    void buildBody()
    {
        QFETCH(QString, brief);
        QFETCH(QByteArray, body);
        runTask(GoalStaffingService(*f->client).build("shop", "g1", brief));
        expectSole(body);
    }

    void dismissBody_data()
    {
        QTest::addColumn<QString>("listing");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("body");
        // With neither a listing nor a key, "dismiss" is the plain value true; with at least one
        // of them it becomes an object holding just the ones given.
        QTest::newRow("nothing named, no note") << "" << "" << "" << QByteArray(R"({"dismiss":true})");
        QTest::newRow("nothing named, a blank note") << "" << "" << " \n " << QByteArray(R"({"dismiss":true})");
        // The note goes beside "dismiss" as "owner_note", not inside it, and loses its padding: "
        // A designer  " is sent as "A designer".
        QTest::newRow("a candidate with a padded note")
            << "lst_1" << "" << "  A designer  " << QByteArray(R"({"dismiss":{"listing_id":"lst_1"},"owner_note":"A designer"})");
        QTest::newRow("a catalogue role") << "" << "fair" << "" << QByteArray(R"({"dismiss":{"playbook_key":"fair"}})");
        // Only the note is trimmed. The listing id " lst_1" and the key "fair " keep their spaces,
        // because a changed identifier could name something else.
        QTest::newRow("both, untrimmed")
            << " lst_1" << "fair " << "" << QByteArray(R"({"dismiss":{"listing_id":" lst_1","playbook_key":"fair "}})");
    }
    void dismissBody()
    {
        QFETCH(QString, listing);
        QFETCH(QString, key);
        QFETCH(QString, note);
        QFETCH(QByteArray, body);
        runTask(GoalStaffingService(*f->client).dismiss("shop", "g1", listing, key, note));
        expectSole(body);
    }

    void refusalPassesOn()
    {
        // Scripted after init()'s 200 for the same method and path, so this refusal is the reply
        // the hire receives.
        f->server.script("POST", "/api/v2/projects/shop/goals/g1/staffing", {409, errorBody("Not ready")});
        const auto error = apiErrorOf(GoalStaffingService(*f->client).hire("shop", "g1", "l1"));
        QVERIFY(error);
        // The description has to be the server's own sentence, which shows that the refusal's body
        // is read even though a successful one is not.
        QCOMPARE(error->errorDescription(), std::optional<QString>(QStringLiteral("Not ready")));
    }
};

QTEST_MAIN(TestGoalStaffingService)
#include "tst_GoalStaffingService.moc"
