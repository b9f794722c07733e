/*
 * Checks which feed messages count as a redundant notice that a reply was delivered in the chat.
 * Each row gives a role and metadata in JSON, from which redundantDelivery() builds a ChatMessage
 * to classify. A step that used a chat reply tool is redundant unless its status or error text
 * shows that something went wrong.
 */
#include "Models/Chat/ChatFeedNoise.h"

#include <QTest>

class TestChatFeedNoise : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void redundantDelivery_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<bool>("redundant");
        QTest::newRow("reply in chat done") << "step" << QByteArray(R"({"tool":"reply_in_chat","status":"done"})") << true;
        QTest::newRow("no status") << "step" << QByteArray(R"({"tool_id":"in-app-chat"})") << true;
        QTest::newRow("tool in capitals") << "step" << QByteArray(R"({"name":"IN_APP_CHAT"})") << true;
        // A delivery that did not succeed must not be hidden; the status is compared without
        // regard to case, as "Canceled" shows.
        QTest::newRow("timeout stays visible") << "step" << QByteArray(R"({"tool":"reply_in_chat","status":"timeout"})") << false;
        QTest::newRow("Canceled stays visible") << "step" << QByteArray(R"({"tool":"reply_in_chat","status":"Canceled"})") << false;
        QTest::newRow("error text stays visible") << "step" << QByteArray(R"({"tool":"reply_in_chat","error":"bounced"})") << false;
        QTest::newRow("empty error text") << "step" << QByteArray(R"({"tool":"reply_in_chat","error":""})") << true;
        // Only an error that is non-empty text keeps the step visible; an object here is ignored.
        QTest::newRow("error not text") << "step" << QByteArray(R"({"tool":"reply_in_chat","error":{"code":1}})") << true;
        // A blank tool_id is still taken as the tool, so the name that would have matched is never
        // consulted.
        QTest::newRow("blank tool id hides the name") << "step" << QByteArray(R"({"tool_id":" ","name":"reply_in_chat"})") << false;
        QTest::newRow("other tool") << "step" << QByteArray(R"({"tool":"send_email"})") << false;
        // The role, unlike the tool and the status, must match exactly.
        QTest::newRow("Step in capitals") << "Step" << QByteArray(R"({"tool":"reply_in_chat"})") << false;
        QTest::newRow("assistant") << "assistant" << QByteArray(R"({"tool":"reply_in_chat"})") << false;
    }
    void redundantDelivery()
    {
        QFETCH(QString, role);
        QFETCH(QByteArray, meta);
        QFETCH(bool, redundant);
        ChatMessage m;
        m.role = role;
        m.metadata = MessageMetadata::fromJson(Json::parseDocument(meta));
        QCOMPARE(ChatFeedNoise::isRedundantChatDelivery(m), redundant);
    }
};

QTEST_GUILESS_MAIN(TestChatFeedNoise)
#include "tst_ChatFeedNoise.moc"
