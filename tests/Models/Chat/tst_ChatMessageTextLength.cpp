#include "Models/Chat/ChatMessageTextLength.h"

#include <QTest>

class TestChatMessageTextLength : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void length_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QByteArray>("meta");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("parts of 2 and 3 letters") << "ignored" << QByteArray(R"({"msg_parts":["ab","cde"]})") << qint64(7);
        QTest::newRow("one part, two bytes") << "ignored" << QByteArray("{\"msg_parts\":[\"\xc3\xa9\"]}") << qint64(2);
        QTest::newRow("empty parts count as absent") << "hello" << QByteArray(R"({"msg_parts":[]})") << qint64(5);
        QTest::newRow("non-text parts skipped") << "ignored" << QByteArray(R"({"msg_parts":[1,"ab",null,"c"]})") << qint64(5);
        QTest::newRow("content") << QStringLiteral("h\u00e9llo \u20ac") << QByteArray("{}") << qint64(10);
        QTest::newRow("astral character") << QStringLiteral("\U0001F600!") << QByteArray("{}") << qint64(5);
        QTest::newRow("empty") << "" << QByteArray("{}") << qint64(0);
    }
    void length()
    {
        QFETCH(QString, content);
        QFETCH(QByteArray, meta);
        QFETCH(qint64, expected);
        ChatMessage m;
        m.content = content;
        m.metadata = MessageMetadata::fromJson(Json::parseDocument(meta));
        QCOMPARE(ChatMessageTextLength::of(m), expected);
        // The same as encoding the joined text.
        const auto parts = m.metadata.msgParts();
        const QString joined = parts && !parts->isEmpty() ? parts->join(QStringLiteral("\n\n")) : content;
        QCOMPARE(ChatMessageTextLength::of(m), qint64(joined.toUtf8().size()));
    }
};

QTEST_GUILESS_MAIN(TestChatMessageTextLength)
#include "tst_ChatMessageTextLength.moc"
