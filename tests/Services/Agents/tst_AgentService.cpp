/*
 * Checks what the agent operations send and what they make of the replies, against a loopback
 * server. Two data-driven tests share the work: requests() keeps the reply fixed and compares
 * method, target and body, while replies() keeps the identifier fixed and varies status and reply.
 * In both, a text in the "operation" column selects the call, and the final else takes every name
 * that no earlier branch matched. A new operation therefore needs its own branch as well as its
 * row, or it silently runs the last one.
 */
#include "Core/Foundation/JSONValue.h"
#include "Services/Agents/AgentService.h"
#include "TestSupport.h"

#include <QTest>

namespace {
// Serves as the reply to every operation in requests(). The name and preset_kind are the values
// that the detail, raw and chat branches compare with.
const std::string agentJson = R"({"id":"a/1","name":"Quick questions","preset_kind":"model_chat"})";
}

class TestAgentService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

    AgentService service() { return AgentService(*f->client); }

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    // One request per operation: method, exact target and body; identifiers stay one segment.
    void requests_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("body"); // empty: no body
        // The encoded form of "a/1?x=1": "/" becomes %2F, "?" becomes %3F and "=" becomes %3D.
        // Left as it is, the slash would split the segment and the question mark would start a
        // query.
        const QString encoded = QStringLiteral("/api/v2/custom-agents/a%2F1%3Fx%3D1");
        // An empty map still sends a JSON object, unlike delete, which sends no body at all.
        QTest::newRow("patch with an empty map") << "patch-empty" << "PATCH" << encoded << QByteArray("{}");
        QTest::newRow("patch sends the map as given")
            << "patch-rename" << "PATCH" << encoded << QByteArray(R"({"agent_group":"Growth","name":"nora-growth"})");
        QTest::newRow("delete has no query and no body") << "delete" << "DELETE" << encoded << QByteArray();
        QTest::newRow("detail") << "detail" << "GET" << encoded << QByteArray();
        QTest::newRow("raw detail") << "raw" << "GET" << encoded << QByteArray();
        // Without a model and a title, the keys are still sent, each with an empty string. The
        // line breaks inside the raw string are only JSON whitespace and vanish when the body is
        // parsed.
        QTest::newRow("model chat without a model")
            << "chat" << "POST" << "/api/v2/custom-agents"
            << QByteArray(R"({"agent_type":"employee","llm_model":"","llm_provider":"","name":"","preset_kind":"model_chat",
                "status":"active","system_prompt":"You are a helpful AI assistant. Answer directly and helpfully.",
                "tools":[],"trigger_type":"manual"})");
        // The model in requests() also holds "openai/gpt-4o" and "GPT-4o", and neither may appear
        // in the body. The title keeps its outer spaces and its full length.
        QTest::newRow("model chat with a model sends provider and model only")
            << "chat-brain" << "POST" << "/api/v2/custom-agents"
            << QByteArray(R"({"agent_type":"employee","llm_model":"gpt-4o","llm_provider":"openai",
                "name":"  A very long chat title that the sidebar would cut  ","preset_kind":"model_chat",
                "status":"active","system_prompt":"You are a helpful AI assistant. Answer directly and helpfully.",
                "tools":[],"trigger_type":"manual"})");
    }
    void requests()
    {
        QFETCH(QString, operation);
        QFETCH(QString, method);
        QFETCH(QString, target);
        QFETCH(QByteArray, body);
        const QString id = QStringLiteral("a/1?x=1");
        // The server matches on the decoded path, so the target is decoded for the script:
        // "a%2F1%3Fx%3D1" becomes "a/1?x=1". The encoded form is compared further down, with the
        // target that was recorded.
        f->server.script(method.toStdString(), QUrl::fromPercentEncoding(target.toUtf8()).toStdString(),
                         {200, agentJson});
        // Set only by the patch and delete branches, which have no result to look at. The other
        // branches check their result on the spot and leave this null.
        std::exception_ptr failure;
        if (operation == QLatin1String("patch-empty"))
            failure = failureOf(service().patch(id, {}));
        else if (operation == QLatin1String("patch-rename"))
            failure = failureOf(service().patch(
                id, JSONObject{{QStringLiteral("name"), QStringLiteral("nora-growth")},
                               {QStringLiteral("agent_group"), QStringLiteral("Growth")}}));
        else if (operation == QLatin1String("delete"))
            failure = failureOf(service().remove(id));
        else if (operation == QLatin1String("detail"))
            QCOMPARE(runTask(service().detail(id)).name, QStringLiteral("Quick questions"));
        else if (operation == QLatin1String("raw"))
            QCOMPARE(runTask(service().rawDetail(id)).value(QStringLiteral("preset_kind")),
                     JSONValue(QStringLiteral("model_chat")));
        else if (operation == QLatin1String("chat"))
            QCOMPARE(runTask(service().createModelChat(QString(), std::nullopt)).presetKind(),
                     QStringLiteral("model_chat"));
        else
            runTask(service().createModelChat(QStringLiteral("  A very long chat title that the sidebar would cut  "),
                                              BrainModel{QStringLiteral("openai/gpt-4o"), QStringLiteral("openai"),
                                                         QStringLiteral("gpt-4o"), QStringLiteral("GPT-4o")}));
        QVERIFY(!failure);
        const auto all = f->server.requests();
        // Exactly one request also rules out a retry or a lookup before the actual call.
        QCOMPARE(int(all.size()), 1);
        QCOMPARE(QString::fromStdString(all.front().method), method);
        QCOMPARE(QString::fromStdString(all.front().target), target);
        // An empty cell means that nothing may be sent. Other bodies are compared as parsed
        // values, so layout does not matter.
        if (body.isEmpty())
            QVERIFY(all.front().body.empty());
        else
            QCOMPARE(JSONValue::parse(QByteArray::fromStdString(all.front().body)), JSONValue::parse(body));
    }

    // Replies: what each operation makes of them.
    void replies_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome"); // "ok", "keys:a,b", or the error text's start
        QTest::newRow("raw detail of an array is an empty map") << "raw" << 200 << QByteArray("[1,2]") << "keys:";
        QTest::newRow("raw detail keeps unknown keys")
            << "raw" << 200 << QByteArray(R"({"id":"a","name":"A","system_prompt":"p"})") << "keys:id,name,system_prompt";
        // The raw detail accepts any JSON but still fails on text that is not JSON, whereas patch
        // accepts such a reply.
        QTest::newRow("raw detail of non-JSON fails") << "raw" << 200 << QByteArray("<html>") << "Unexpected response: ";
        QTest::newRow("detail of an unknown id") << "detail" << 404 << QByteArray(R"({"error":"Agent not found"})")
                                                 << "Agent not found";
        // The id is a number and the name is missing, so this valid JSON object cannot be read as
        // an agent.
        QTest::newRow("detail that is not an agent") << "detail" << 200 << QByteArray(R"({"id":5})")
                                                     << "Unexpected response: ";
        // For patch and delete the status alone decides, so a 200 with any body, or none, is a
        // success.
        QTest::newRow("patch ignores a non-JSON reply") << "patch" << 200 << QByteArray("OK") << "ok";
        QTest::newRow("delete ignores an empty reply") << "delete" << 200 << QByteArray() << "ok";
        // The user does not get to see the reply's own text "Unauthorized"; the message begins
        // with "Session expired" instead.
        QTest::newRow("patch fails on 401") << "patch" << 401 << QByteArray(R"({"error":"Unauthorized"})")
                                           << "Session expired";
    }
    void replies()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        const std::string path = "/api/v2/custom-agents/a1";
        // Has to agree with the branches below: any operation other than patch and delete is
        // scripted as a GET, and a mismatch would leave the call without its scripted reply.
        const std::string method = operation == QLatin1String("patch") ? "PATCH"
            : operation == QLatin1String("delete")                     ? "DELETE"
                                                                       : "GET";
        f->server.script(method, path, {status, reply.toStdString()});
        const QString id = QStringLiteral("a1");
        std::exception_ptr failure;
        // Stays "ok" for a patch or delete that succeeds; the raw branch and any failure replace
        // it.
        QString result = QStringLiteral("ok");
        // Needs its own try block because the test wants the returned map as well as the failure,
        // and failureOf reports only the failure.
        if (operation == QLatin1String("raw")) {
            try {
                result = QStringLiteral("keys:") + runTask(service().rawDetail(id)).keys().join(QLatin1Char(','));
            } catch (...) {
                failure = std::current_exception();
            }
        } else if (operation == QLatin1String("detail")) {
            failure = failureOf(service().detail(id));
        } else if (operation == QLatin1String("patch")) {
            failure = failureOf(service().patch(id, {}));
        } else {
            failure = failureOf(service().remove(id));
        }
        // A failure without a message turns into an empty text, which matches no row, since every
        // expected outcome has at least one character.
        if (failure)
            result = userFacingMessage(failure, QStringLiteral("Could not")).value_or(QString());
        // Compared by its start, because decoding errors continue with details after "Unexpected
        // response: ".
        QVERIFY2(result.startsWith(outcome), qPrintable(result));
    }
};

QTEST_GUILESS_MAIN(TestAgentService)
#include "tst_AgentService.moc"
