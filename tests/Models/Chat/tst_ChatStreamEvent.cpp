#include "Models/Chat/ChatStreamEvent.h"

#include <QTest>

class TestChatStreamEvent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only a "message-insert" whose data reads as a chat message gives one; everything
    // else is dropped without a word.
    void insertedMessage_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("data");
        QTest::addColumn<qint64>("id"); // -1: no message
        QTest::newRow("a message") << "message-insert" << R"({"id":1,"role":"assistant","content":"Hi"})" << qint64(1);
        QTest::newRow("data of two lines") << "message-insert" << "{\"id\":2,\n\"content\":\"two lines\"}" << qint64(2);
        QTest::newRow("not JSON") << "message-insert" << "not json" << qint64(-1);
        QTest::newRow("not a message object") << "message-insert" << "[1,2]" << qint64(-1);
        QTest::newRow("JSON and more") << "message-insert" << R"({"id":5} {"id":6})" << qint64(-1);
        QTest::newRow("no data") << "message-insert" << "" << qint64(-1);
        QTest::newRow("unnamed") << "message" << R"({"id":99})" << qint64(-1);
        QTest::newRow("another name") << "surprise" << R"({"id":3})" << qint64(-1);
        QTest::newRow("names are exact") << "Message-Insert" << R"({"id":4})" << qint64(-1);
    }
    void insertedMessage()
    {
        QFETCH(QString, event);
        QFETCH(QString, data);
        QFETCH(qint64, id);
        const auto message = ChatStreamEvent::insertedMessage(SSERawEvent{event, data});
        QCOMPARE(message.has_value(), id >= 0);
        if (message)
            QCOMPARE(message->id, id);
    }
};

QTEST_GUILESS_MAIN(TestChatStreamEvent)
#include "tst_ChatStreamEvent.moc"
