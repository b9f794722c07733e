// The owner's answer to an approval: the request for an employee and for a team, what the
// service is sent, and how its verdict is read.

#include "Services/Cards/ApprovalService.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

// Test columns travel through QVariant, so the optional texts in verdict_data() need their type
// declared as a metatype before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestApprovalService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each data row too, so a reply scripted for one
    // row, or a request recorded in it, can't leak into the next.
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // Identifiers and slugs are one path segment: "/", blanks, "?" and "#" are encoded;
    // the unreserved marks stay.
    void paths_data()
    {
        QTest::addColumn<bool>("team");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("path");
        // "a/b c" becomes "a%2Fb%20c". Left as it is, the slash would split the identifier into
        // two segments and the request would address another resource.
        QTest::newRow("employee with a slash and a blank")
            << false << "a/b c" << "api/v2/custom-agents/a%2Fb%20c/proposals/1234";
        QTest::newRow("team with ? and #") << true << "q?x#y" << "api/v2/orchestrator-chat/q%3Fx%23y/approve";
        QTest::newRow("unreserved marks stay") << true << "-._~growth" << "api/v2/orchestrator-chat/-._~growth/approve";
    }
    void paths()
    {
        QFETCH(bool, team);
        QFETCH(QString, identifier);
        // Both factories get the same number, but only the solo path shows it:
        // ".../proposals/1234" against a team path that ends in "/approve". The team's number
        // travels in the body, which bodies() checks.
        const ApprovalRequest request = team ? ApprovalRequest::team(identifier, 1234, ApprovalDecision::approve)
                                             : ApprovalRequest::solo(identifier, 1234, ApprovalDecision::approve);
        QTEST(request.path, "path");
    }

    // The words each kind of request sends, its time-out, and the team identifier kept
    // exact as a number.
    void bodies()
    {
        // A double has 53 bits of precision, so this is the first positive integer it can't hold:
        // a detour through one would give 9007199254740992. Any step that turns the identifier
        // into a floating-point number shows up as a wrong last digit.
        constexpr qint64 huge = 9007199254740993LL; // 2^53 + 1
        const auto solo = [](ApprovalDecision d) { return ApprovalRequest::solo(QStringLiteral("emp-1"), 5, d); };
        // The whole object is compared, so an extra key fails as well. The two kinds use different
        // words for the same decision: an approval is "accept" for an employee and "approve" for a
        // team.
        QCOMPARE(solo(ApprovalDecision::approve).body, (JSONObject{{QStringLiteral("action"), QStringLiteral("accept")}}));
        QCOMPARE(solo(ApprovalDecision::reject).body, (JSONObject{{QStringLiteral("action"), QStringLiteral("reject")}}));
        // An employee's request sets no time-out of its own, while a team's carries 330.0.
        QCOMPARE(solo(ApprovalDecision::approve).timeout, std::nullopt);

        const ApprovalRequest team = ApprovalRequest::team(QStringLiteral("growth"), huge, ApprovalDecision::reject);
        QCOMPARE(team.body.value(QStringLiteral("decision")), JSONValue(QStringLiteral("reject")));
        // Read back as an integer, because a comparison as double would accept the rounded
        // neighbour.
        QCOMPARE(team.body.value(QStringLiteral("approval_id")).integerValue(), std::optional<qint64>(huge));
        QCOMPARE(team.timeout, std::optional<double>(330.0));
        QCOMPARE(ApprovalRequest::team(QStringLiteral("g"), 1, ApprovalDecision::approve).body.value(QStringLiteral("decision")),
                 JSONValue(QStringLiteral("approve")));
    }

    // The call reaches the encoded path with its body; the identifier keeps every digit.
    void onTheWire()
    {
        // The script names the path in decoded form, with a plain blank. The encoded form is
        // checked on the recorded target below, so matching the script alone doesn't prove the
        // encoding.
        f->server.script("POST", "/api/v2/orchestrator-chat/gr owth/approve", {200, R"({"status":"approved"})"});
        ApprovalService service(*f->client);
        const ApprovalResolution resolution = runTask(
            service.resolve(ApprovalRequest::team(QStringLiteral("gr owth"), 9007199254740993LL, ApprovalDecision::approve)));
        QCOMPARE(resolution.status, QStringLiteral("approved"));
        const RecordedRequest sent = f->server.requests().back();
        QVERIFY2(sent.target == "/api/v2/orchestrator-chat/gr%20owth/approve", sent.target.c_str());
        // The raw text is searched instead of parsed, so that a JSON reader's own number handling
        // can't hide a digit lost on the way out.
        QVERIFY2(sent.body.find("\"approval_id\":9007199254740993") != std::string::npos, sent.body.c_str());
    }

    void verdict_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<QString>>("created");
        QTest::addColumn<std::optional<QString>>("worker");
        const std::optional<QString> none;
        // With neither status nor decision in the reply the verdict falls back to "resolved"; an
        // accepted answer thus has a status even when the server names none.
        QTest::newRow("empty object") << QByteArray("{}") << "resolved" << none << none;
        // A null status counts as absent, so the decision is taken in its place.
        QTest::newRow("null status, decision") << QByteArray(R"({"status":null,"decision":"accepted"})") << "accepted"
                                               << none << none;
        QTest::newRow("both null") << QByteArray(R"({"status":null,"decision":null})") << "resolved" << none << none;
        // The status is passed on as written, capital included, and the unknown key "x" doesn't
        // disturb the reading.
        QTest::newRow("created a worker")
            << QByteArray(R"({"status":"Approve","created_agent_id":"w-9","worker_name":"price-watch","x":1})")
            << "Approve" << std::optional<QString>(QStringLiteral("w-9"))
            << std::optional<QString>(QStringLiteral("price-watch"));
    }
    void verdict()
    {
        QFETCH(QByteArray, reply);
        f->server.script("POST", "/api/v2/custom-agents/emp-1/proposals/5", {200, reply.toStdString()});
        // The temporary service lives until the end of the full expression, and so until runTask
        // has returned the result.
        const ApprovalResolution resolution =
            runTask(ApprovalService(*f->client).resolve(ApprovalRequest::solo(QStringLiteral("emp-1"), 5, ApprovalDecision::approve)));
        QTEST(resolution.status, "status");
        QTEST(resolution.createdAgentID, "created");
        QTEST(resolution.workerName, "worker");
    }

    // A reply of another type fails as a whole; a conflict arrives as the server's 409.
    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("kind");
        // The optional fields may be absent, but a present one must have the right type: 7 isn't
        // turned into "7" or dropped.
        QTest::newRow("created id a number") << 200 << QByteArray(R"({"created_agent_id":7})")
                                             << int(APIError::Kind::Decoding);
        QTest::newRow("status a bool") << 200 << QByteArray(R"({"status":true})") << int(APIError::Kind::Decoding);
        QTest::newRow("not an object") << 200 << QByteArray("[]") << int(APIError::Kind::Decoding);
        QTest::newRow("conflict") << 409 << QByteArray::fromStdString(errorBody("Already resolved")) << int(APIError::Kind::Server);
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, kind);
        f->server.script("POST", "/api/v2/custom-agents/emp-1/proposals/5", {status, reply.toStdString()});
        const auto error = apiErrorOf(
            ApprovalService(*f->client).resolve(ApprovalRequest::solo(QStringLiteral("emp-1"), 5, ApprovalDecision::reject)));
        // The error is tested first, so a call that unexpectedly succeeds fails here and isn't
        // dereferenced.
        QVERIFY2(error && int(error->kind()) == kind, qPrintable(describe(error)));
        if (status == 409)
            QCOMPARE(error->status(), 409);
    }
};


// The loopback requests need an application object for their event loop, but no GUI.
QTEST_GUILESS_MAIN(TestApprovalService)
#include "tst_ApprovalService.moc"
