#include "Models/Chat/MessageMetadata.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// (Addresses inside raw string literals are written "https:\/\/..." (a JSON escape):
// moc would take a "//" there for the start of a comment.)

namespace {

QString show(const std::optional<QString>& v)
{
    return v ? QStringLiteral("\"%1\"").arg(*v) : QStringLiteral("absent");
}

QString show(const std::optional<QStringList>& v)
{
    if (!v)
        return QStringLiteral("absent");
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(*v)).toJson(QJsonDocument::Compact));
}

// One reading of the metadata, written out so that a table can name what it expects.
QString reading(const MessageMetadata& m, const QString& name)
{
    if (name == u"msgParts")
        return show(m.msgParts());
    if (name == u"starters")
        return show(m.starters());
    if (name == u"browserLiveURL")
        return show(m.browserLiveURL());
    if (name == u"goalRunId")
        return show(m.goalRunId());
    if (name == u"memberHandle")
        return show(m.memberHandle());
    if (name == u"browserSessionId")
        return show(m.browserSessionId());
    if (name == u"stepFrom")
        return show(std::optional<QString>(m.stepFrom()));
    if (name == u"toolIdentifier")
        return show(m.toolIdentifier());
    if (name == u"generatedImageURL")
        return show(m.generatedImageURL());
    if (name == u"generatedDocumentURL")
        return show(m.generatedDocumentURL());
    if (name == u"signalsBrowserActivity")
        return m.signalsBrowserActivity() ? QStringLiteral("true") : QStringLiteral("false");
    if (name == u"attachmentURLs") {
        QStringList rows;
        for (const auto& a : m.attachmentURLs())
            rows.append(a.name + u'|' + a.url + u'|' + a.kind);
        return rows.join(u';');
    }
    return QStringLiteral("<unknown reading>");
}

MessageMetadata metadata(const QByteArray& json)
{
    return MessageMetadata::fromJson(Json::parseDocument(json));
}

} // namespace

class TestMessageMetadata : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");

        QTest::newRow("parts: texts, number skipped") << QByteArray(R"({"msg_parts":["a","b",3]})") << "msgParts" << R"(["a","b"])";
        QTest::newRow("parts: a text is absent") << QByteArray(R"({"msg_parts":"a"})") << "msgParts" << "absent";
        QTest::newRow("parts: empty list stays a list") << QByteArray(R"({"msg_parts":[]})") << "msgParts" << "[]";
        QTest::newRow("parts: missing") << QByteArray(R"({})") << "msgParts" << "absent";
        QTest::newRow("starters") << QByteArray(R"({"starters":[null,"go"]})") << "starters" << R"(["go"])";
        QTest::newRow("live url") << QByteArray(R"({"live_view_url":"https:\/\/v"})") << "browserLiveURL" << "\"https://v\"";
        QTest::newRow("live url empty") << QByteArray(R"({"live_view_url":""})") << "browserLiveURL" << "absent";
        QTest::newRow("live url number") << QByteArray(R"({"live_view_url":5})") << "browserLiveURL" << "absent";
        QTest::newRow("goal run") << QByteArray(R"({"goal_run_id":"g1"})") << "goalRunId" << R"("g1")";
        QTest::newRow("member handle empty") << QByteArray(R"({"member_handle":""})") << "memberHandle" << "absent";
        QTest::newRow("session id") << QByteArray(R"({"session_id":"s"})") << "browserSessionId" << R"("s")";
        QTest::newRow("from: empty text wins") << QByteArray(R"({"from":"","member_name":"Ann"})") << "stepFrom" << R"("")";
        QTest::newRow("from: number skipped") << QByteArray(R"({"from":3,"member_name":"Ann"})") << "stepFrom" << R"("Ann")";
        QTest::newRow("from: delegate") << QByteArray(R"({"delegate_to":"Bo"})") << "stepFrom" << R"("Bo")";
        QTest::newRow("from: none") << QByteArray(R"({"from":null})") << "stepFrom" << R"("")";
        QTest::newRow("tool: name before tool") << QByteArray(R"({"tool":"t","name":"n"})") << "toolIdentifier" << R"("n")";
        QTest::newRow("tool: tool_id first, even empty") << QByteArray(R"({"tool_id":"","name":"n"})") << "toolIdentifier" << R"("")";
        QTest::newRow("tool: none") << QByteArray(R"({"tool_id":1})") << "toolIdentifier" << "absent";
        QTest::newRow("image object") << QByteArray(R"({"image":{"url":"https:\/\/i"}})") << "generatedImageURL" << "\"https://i\"";
        QTest::newRow("image as text") << QByteArray(R"({"image":"https:\/\/i"})") << "generatedImageURL" << "absent";
        QTest::newRow("image empty url") << QByteArray(R"({"image":{"url":""}})") << "generatedImageURL" << "absent";
        QTest::newRow("document") << QByteArray(R"({"document":{"url":"https:\/\/d"}})") << "generatedDocumentURL" << "\"https://d\"";
        QTest::newRow("attachments: defaults and skips")
            << QByteArray(R"({"attachments":[{"url":""},{"name":"a"},{"url":5},"x",{"url":"u","name":"n","kind":"image"},{"url":"v","name":7}]})")
            << "attachmentURLs" << "file||text;n|u|image;file|v|text";
        QTest::newRow("attachments: not a list") << QByteArray(R"({"attachments":{"url":"u"}})") << "attachmentURLs" << "";
        QTest::newRow("browser: kind") << QByteArray(R"({"kind":"browser_view"})") << "signalsBrowserActivity" << "true";
        QTest::newRow("browser: kind in capitals") << QByteArray(R"({"kind":"BROWSER_VIEW"})") << "signalsBrowserActivity" << "false";
        QTest::newRow("browser: key with null") << QByteArray(R"({"browser_view":null})") << "signalsBrowserActivity" << "true";
        QTest::newRow("browser: computer_use by name") << QByteArray(R"({"name":"computer_use"})") << "signalsBrowserActivity" << "true";
        QTest::newRow("browser: Browser-Act") << QByteArray(R"({"tool":"Browser-Act_v2"})") << "signalsBrowserActivity" << "true";
        QTest::newRow("browser: plain browser") << QByteArray(R"({"tool_id":"browser"})") << "signalsBrowserActivity" << "false";
        QTest::newRow("browser: first tool key decides") << QByteArray(R"({"tool_id":"search","name":"computer_use"})") << "signalsBrowserActivity" << "false";
    }
    void readings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(reading(metadata(json), name), expected);
    }

    // Whatever the metadata value is, a value that is not an object leaves every reading empty.
    void nonObjectsAreEmpty_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("null") << QByteArray("null");
        QTest::newRow("text") << QByteArray("\"{}\"");
        QTest::newRow("number") << QByteArray("3");
        QTest::newRow("list") << QByteArray(R"([{"msg_parts":["a"]}])");
    }
    void nonObjectsAreEmpty()
    {
        QFETCH(QByteArray, json);
        const MessageMetadata m = metadata(json);
        QVERIFY(m.raw.isEmpty());
        QVERIFY(!m.msgParts() && !m.starters() && !m.toolIdentifier() && !m.browserLiveURL());
        QCOMPARE(m.stepFrom(), QString());
        QVERIFY(m.attachmentURLs().isEmpty());
        QVERIFY(!m.signalsBrowserActivity());
    }

    void deepEquality()
    {
        QCOMPARE(metadata(R"({"a":{"b":[1,2]},"c":1})"), metadata(R"({"c":1.0,"a":{"b":[1,2]}})"));
        QVERIFY(!(metadata(R"({"a":{"b":[1,2]}})") == metadata(R"({"a":{"b":[2,1]}})")));
        QVERIFY(!(metadata(R"({"a":null})") == metadata(R"({})")));
    }
};

QTEST_GUILESS_MAIN(TestMessageMetadata)
#include "tst_MessageMetadata.moc"
