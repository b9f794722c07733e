#include "Models/Chat/ChatHistoryResponse.h"
#include "Models/Chat/ChatMessage.h"
#include "Models/Chat/SendResponse.h"

#include <QJsonDocument>
#include <QSet>
#include <QTest>

#include <limits>

namespace {

QJsonValue parse(const QByteArray& json)
{
    return Json::parseDocument(json);
}

ChatMessage message(const QByteArray& json)
{
    return ChatMessage::fromJson(parse(json));
}

template <class T>
bool decodes(const QByteArray& json)
{
    try {
        T::fromJson(parse(json));
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

} // namespace

class TestChatMessage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The "id" member as written in the object (empty: no "id" key at all) and the
    // identifier it reads as; "unreadable" rows must get a synthetic identifier.
    void identifier_data()
    {
        QTest::addColumn<QByteArray>("idJson");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("number") << QByteArray("42") << true << qint64(42);
        QTest::newRow("text") << QByteArray("\"42\"") << true << qint64(42);
        QTest::newRow("plus sign") << QByteArray("\"+42\"") << true << qint64(42);
        QTest::newRow("minus sign") << QByteArray("\"-7\"") << true << qint64(-7);
        QTest::newRow("leading zeros") << QByteArray("\"007\"") << true << qint64(7);
        QTest::newRow("whole float") << QByteArray("42.0") << true << qint64(42);
        QTest::newRow("largest") << QByteArray("\"9223372036854775807\"") << true
                                 << std::numeric_limits<qint64>::max();
        QTest::newRow("large number exact") << QByteArray("9007199254740993") << true << qint64(9007199254740993);
        QTest::newRow("leading blank") << QByteArray("\" 42\"") << false << qint64(0);
        QTest::newRow("trailing line break") << QByteArray("\"42\\n\"") << false << qint64(0);
        QTest::newRow("fraction text") << QByteArray("\"4.2\"") << false << qint64(0);
        QTest::newRow("fraction number") << QByteArray("4.2") << false << qint64(0);
        QTest::newRow("letters") << QByteArray("\"abc\"") << false << qint64(0);
        QTest::newRow("empty text") << QByteArray("\"\"") << false << qint64(0);
        QTest::newRow("sign only") << QByteArray("\"+\"") << false << qint64(0);
        QTest::newRow("two signs") << QByteArray("\"+-5\"") << false << qint64(0);
        QTest::newRow("beyond 64 bits") << QByteArray("\"9223372036854775808\"") << false << qint64(0);
        QTest::newRow("below 64 bits") << QByteArray("\"-9223372036854775809\"") << false << qint64(0);
        QTest::newRow("number beyond 64 bits") << QByteArray("9223372036854775808") << false << qint64(0);
        QTest::newRow("non-ASCII digits") << QByteArray("\"\xd9\xa4\xd9\xa2\"") << false << qint64(0);
        QTest::newRow("boolean") << QByteArray("true") << false << qint64(0);
        QTest::newRow("null") << QByteArray("null") << false << qint64(0);
        QTest::newRow("object") << QByteArray("{}") << false << qint64(0);
        QTest::newRow("missing") << QByteArray() << false << qint64(0);
    }
    void identifier()
    {
        QFETCH(QByteArray, idJson);
        QFETCH(bool, readable);
        QFETCH(qint64, expected);
        const QByteArray json = idJson.isEmpty() ? QByteArray("{\"content\":\"x\"}")
                                                 : "{\"content\":\"x\",\"id\":" + idJson + "}";
        const ChatMessage m = message(json);
        if (readable) {
            QCOMPARE(m.id, expected);
        } else {
            QVERIFY2(ChatMessage::isSyntheticId(m.id), qPrintable(QString::number(m.id)));
            QVERIFY(!ChatMessage::isOptimisticId(m.id));
        }
    }

    // Two messages whose identifiers cannot be read must not merge into one, and the same
    // message delivered again must be recognised as the same.
    void unreadableIdentifiersStayApart()
    {
        const QByteArray reply = R"({"messages":[
            {"id":"abc","role":"assistant","content":"first"},
            {"id":null,"role":"assistant","content":"second"},
            {"role":"user","content":"same"},
            {"role":"user","content":"same"},
            {"id":5,"role":"user","content":"readable"}
        ]})";
        const auto history = ChatHistoryResponse::fromJson(parse(reply));
        QCOMPARE(history.messages.size(), 5);
        QSet<qint64> ids;
        for (const auto& m : history.messages)
            ids.insert(m.id);
        QCOMPARE(ids.size(), 5);
        for (int i = 0; i < 4; ++i) {
            QVERIFY(ChatMessage::isSyntheticId(history.messages[i].id));
            // Below every optimistic copy and every service identifier.
            QVERIFY(history.messages[i].id < -1000000);
        }

        // The same page again gives the same identifiers.
        const auto again = ChatHistoryResponse::fromJson(parse(reply));
        QCOMPARE(again.messages, history.messages);
        // The first message delivered alone (an event) equals the copy already held.
        QCOMPARE(message(R"({"content":"first","role":"assistant","id":"abc"})"), history.messages[0]);
        // A different unreadable identifier text is a different message.
        QVERIFY(message(R"({"id":"abd","role":"assistant","content":"first"})").id != history.messages[0].id);
    }

    void identifierRanges()
    {
        QVERIFY(ChatMessage::isOptimisticId(-1));
        QVERIFY(ChatMessage::isOptimisticId(-1000000));
        QVERIFY(!ChatMessage::isOptimisticId(0));
        QVERIFY(!ChatMessage::isOptimisticId(42));
        QVERIFY(!ChatMessage::isSyntheticId(-1));
        QVERIFY(!ChatMessage::isSyntheticId(std::numeric_limits<qint64>::max()));
        QVERIFY(ChatMessage::isSyntheticId(std::numeric_limits<qint64>::min()));
        QVERIFY(!ChatMessage::isSyntheticId(ChatMessage::syntheticIdCeiling));
        QVERIFY(ChatMessage::isSyntheticId(ChatMessage::syntheticIdCeiling - 1));
    }

    void lenientFields()
    {
        const ChatMessage bare = message(R"({"id":3})");
        QCOMPARE(bare.id, 3);
        QCOMPARE(bare.role, QStringLiteral("assistant"));
        QCOMPARE(bare.content, QString());
        QVERIFY(!bare.createdAt && !bare.conversationId && !bare.agentID);
        QVERIFY(bare.metadata.raw.isEmpty());

        const ChatMessage odd = message(
            R"({"id":4,"role":7,"content":["x"],"created_at":1700000000,"agent_id":12,"conversation_id":"c1","metadata":{"k":1}})");
        QCOMPARE(odd.role, QStringLiteral("assistant"));
        QCOMPARE(odd.content, QString());
        QVERIFY(!odd.createdAt);
        QVERIFY(!odd.agentID);
        QCOMPARE(odd.conversationId, std::optional<QString>(QStringLiteral("c1")));
        QCOMPARE(odd.metadata.raw.value(QStringLiteral("k")), JSONValue(1));

        for (const char* meta : {"\"text\"", "[1,2]", "5", "null", "true"}) {
            const ChatMessage m = message(QByteArray(R"({"id":1,"metadata":)") + meta + "}");
            QVERIFY2(m.metadata.raw.isEmpty(), meta);
        }
        QVERIFY(!decodes<ChatMessage>("\"just text\""));
        QVERIFY(!decodes<ChatMessage>("[]"));
    }

    void envelopes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("isHistory");
        QTest::addColumn<bool>("ok");
        QTest::newRow("history: text element") << QByteArray(R"({"messages":[{"id":1},"hello"]})") << true << false;
        QTest::newRow("history: no messages") << QByteArray(R"({"page":{"has_more":false}})") << true << false;
        QTest::newRow("history: messages not a list") << QByteArray(R"({"messages":{}})") << true << false;
        QTest::newRow("history: page without has_more") << QByteArray(R"({"messages":[],"page":{"limit":50}})") << true << false;
        QTest::newRow("history: no page") << QByteArray(R"({"messages":[]})") << true << true;
        QTest::newRow("history: null page") << QByteArray(R"({"messages":[],"page":null})") << true << true;
        QTest::newRow("history: page not an object") << QByteArray(R"({"messages":[],"page":"x"})") << true << false;
        QTest::newRow("history: oldest_id as text") << QByteArray(R"({"messages":[],"page":{"has_more":true,"oldest_id":"40"}})") << true << false;
        QTest::newRow("history: limit fraction") << QByteArray(R"({"messages":[],"page":{"has_more":true,"limit":2.5}})") << true << false;
        QTest::newRow("history: has_more as text") << QByteArray(R"({"messages":[],"page":{"has_more":"true"}})") << true << false;
        QTest::newRow("history: null ids") << QByteArray(R"({"messages":[],"page":{"has_more":true,"oldest_id":null}})") << true << true;
        QTest::newRow("history: conversation number") << QByteArray(R"({"messages":[],"conversation_id":9})") << true << false;
        QTest::newRow("history: not an object") << QByteArray(R"([])") << true << false;
        QTest::newRow("send: no status") << QByteArray(R"({"message":{"id":1}})") << false << false;
        QTest::newRow("send: status only") << QByteArray(R"({"status":"queued"})") << false << true;
        QTest::newRow("send: null message") << QByteArray(R"({"status":"ok","message":null})") << false << true;
        QTest::newRow("send: message as text") << QByteArray(R"({"status":"ok","message":"hi"})") << false << false;
        QTest::newRow("send: request id number") << QByteArray(R"({"status":"ok","client_request_id":5})") << false << false;
    }
    void envelopes()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, isHistory);
        QFETCH(bool, ok);
        QCOMPARE(isHistory ? decodes<ChatHistoryResponse>(json) : decodes<SendResponse>(json), ok);
    }

    void envelopeFields()
    {
        const auto history = ChatHistoryResponse::fromJson(parse(
            R"({"messages":[{"id":2},{"id":1}],"conversation_id":"c","page":{"has_more":true,"oldest_id":1,"newest_id":2,"limit":50}})"));
        QCOMPARE(history.messages.size(), 2);
        QCOMPARE(history.messages[0].id, 2); // the service's order is kept
        QVERIFY(history.page);
        QCOMPARE(history.page->hasMore, true);
        QCOMPARE(history.page->oldestId, std::optional<qint64>(1));
        QCOMPARE(history.page->limit, std::optional<qint64>(50));

        const auto send = SendResponse::fromJson(
            parse(R"({"status":"ok","message":{"id":"+9","role":"user","content":"hi"},"client_request_id":"r-1"})"));
        QCOMPARE(send.status, QStringLiteral("ok"));
        QVERIFY(send.message);
        QCOMPARE(send.message->id, 9);
        QCOMPARE(send.clientRequestId, std::optional<QString>(QStringLiteral("r-1")));
    }

    void roundTrip()
    {
        const QByteArray json = R"({"messages":[
            {"id":7,"role":"step","content":"c","created_at":"2024-01-01T00:00:00Z","agent_id":"a","metadata":{"kind":"tool_done","n":[1,{"x":null}]}},
            {"id":"broken","content":"z"},
            {"content":"twin"},{"content":"twin"}
        ],"page":{"has_more":false,"newest_id":7}})";
        const auto first = ChatHistoryResponse::fromJson(parse(json));
        const auto second = ChatHistoryResponse::fromJson(first.toJson());
        QCOMPARE(second, first);

        const auto send = SendResponse::fromJson(parse(R"({"status":"ok","message":{"id":1,"metadata":{"a":true}}})"));
        QCOMPARE(SendResponse::fromJson(send.toJson()), send);
    }

    void equality()
    {
        const ChatMessage a = message(R"({"id":1,"content":"x","metadata":{"status":"running","n":1}})");
        QCOMPARE(message(R"({"metadata":{"n":1,"status":"running"},"content":"x","id":1})"), a);
        QVERIFY(!(message(R"({"id":1,"content":"x","metadata":{"status":"done","n":1}})") == a));
        QVERIFY(!(message(R"({"id":1,"content":"x","metadata":{"status":"running","n":2}})") == a));
    }
};

QTEST_GUILESS_MAIN(TestChatMessage)
#include "tst_ChatMessage.moc"
