/*
 * Checks connectedProviders() against a loopback server. Each row scripts the body of one 200
 * reply, and the slot then compares either the providers that come back or the decoding error that
 * has to come instead.
 */
#include "Services/Settings/LlmKeysService.h"

#include "SoleRequest.h"
#include "TestSupport.h"

#include <QTest>

// Which providers the user holds a usable key for: only an explicit false leaves a key out,
// the provider keeps its spelling, and a reply that cannot be read fails whole.
class TestLlmKeysService : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;

private Q_SLOTS:
    void init() { f = std::make_unique<LoopbackFixture>(); }
    void cleanup() { f.reset(); }

    void providers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        // The expected lists have to be in the order of QStringList::sort(), which is
        // case-sensitive and puts capitals first: "OpenAI" before "openai".
        QTest::addColumn<QStringList>("providers"); // sorted
        QTest::newRow("none") << QByteArray(R"({"api_keys":[]})") << QStringList();
        // Two usable keys of one provider give a single entry, as the result names providers and
        // not keys.
        QTest::newRow("two keys of one provider")
            << QByteArray(R"({"api_keys":[{"id":"1","provider_slug":"openai"},{"id":"2","provider_slug":"openai","is_valid":true}]})")
            << QStringList{QStringLiteral("openai")};
        // Of the three keys only the one with false is dropped; null and a missing is_valid both
        // count as usable.
        QTest::newRow("invalid left out, null and missing usable")
            << QByteArray(R"({"api_keys":[{"id":"1","provider_slug":"anthropic","is_valid":false},)"
                          R"({"id":"2","provider_slug":"google","is_valid":null},{"id":"3","provider_slug":"minimax"}]})")
            << QStringList{QStringLiteral("google"), QStringLiteral("minimax")};
        QTest::newRow("case kept")
            << QByteArray(R"({"api_keys":[{"id":"1","provider_slug":"OpenAI"},{"id":"2","provider_slug":"openai"}]})")
            << QStringList{QStringLiteral("OpenAI"), QStringLiteral("openai")};
    }
    void providers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, providers);
        f->server.script("GET", "/api/v2/user/api-keys", {200, reply.toStdString()});
        // The result is sorted before the comparison, so the test does not depend on the order in
        // which providers come back.
        QStringList got = runTask(LlmKeysService(*f->client).connectedProviders()).values();
        got.sort();
        QCOMPARE(got, providers);
        // Reading the providers has to take exactly one GET, without a body.
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("GET"), QStringLiteral("/api/v2/user/api-keys"), {});
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void unreadableReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("no list") << QByteArray("{}");
        QTest::newRow("a key without id") << QByteArray(R"({"api_keys":[{"provider_slug":"openai"}]})");
        QTest::newRow("a key without provider") << QByteArray(R"({"api_keys":[{"id":"1"}]})");
        // The number 1 is not accepted in place of true. A validity that is null or missing
        // passes, but one of another type fails the reply.
        QTest::newRow("validity not a flag") << QByteArray(R"({"api_keys":[{"id":"1","provider_slug":"openai","is_valid":1}]})");
    }
    void unreadableReplies()
    {
        QFETCH(QByteArray, reply);
        f->server.script("GET", "/api/v2/user/api-keys", {200, reply.toStdString()});
        const auto error = apiErrorOf(LlmKeysService(*f->client).connectedProviders());
        QVERIFY2(error && error->kind() == APIError::Kind::Decoding, qPrintable(describe(error)));
    }
};

QTEST_GUILESS_MAIN(TestLlmKeysService)
#include "tst_LlmKeysService.moc"
