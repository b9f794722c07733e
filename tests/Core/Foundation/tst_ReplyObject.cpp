#include "Core/Foundation/ReplyObject.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// What a reader made of a reply: its other members and the list's elements, as compact
// JSON, or the text of the error that refused it.
struct Reading {
    QString members;
    QStringList elements;
    bool listed = false;
    QString error;
    bool operator==(const Reading&) const = default;
};

QString compact(const QJsonValue& value)
{
    const QJsonDocument document = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(QJsonArray{value});
    return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
}

// A record with the rules of the service's lists: every element must be an object (the
// first one that is not fails the reply), and a "count" member must be a number.
Reading readRecord(const Json::ReplyObject& reply)
{
    Reading r;
    if (reply.members().contains(u"count") && !reply.members().value(u"count").isDouble())
        throw DecodeError(QStringLiteral("Expected a number for key \"count\"."));
    r.members = compact(reply.members());
    if (const std::optional<Json::Elements> elements = reply.list(u"list")) {
        r.listed = true;
        elements->forEach([&](const QJsonValue& item) {
            if (!item.isObject())
                throw DecodeError(QStringLiteral("Expected an object for element %1.").arg(r.elements.size()));
            r.elements.append(compact(item));
        });
    } else {
        r.members.append(QStringLiteral(" list:") + compact(reply.members().value(u"list")));
    }
    return r;
}

Reading readWhole(const QJsonValue& value)
{
    if (!value.isObject())
        throw DecodeError(QStringLiteral("Expected an object."));
    QJsonObject object = value.toObject();
    // A parsed reply holds its list among its members: the reader of the bytes leaves it out.
    const QJsonValue list = object.value(u"list");
    if (!list.isArray())
        return readRecord(Json::ReplyObject(object));
    object.remove(u"list");
    if (object.contains(u"count") && !object.value(u"count").isDouble())
        throw DecodeError(QStringLiteral("Expected a number for key \"count\"."));
    Reading r;
    r.members = compact(object);
    r.listed = true;
    for (const QJsonValue& item : list.toArray()) {
        if (!item.isObject())
            throw DecodeError(QStringLiteral("Expected an object for element %1.").arg(r.elements.size()));
        r.elements.append(compact(item));
    }
    return r;
}

template <class Read>
Reading outcome(Read read)
{
    try {
        return read();
    } catch (const DecodeError& e) {
        return {{}, {}, false, e.text()};
    }
}

} // namespace

class TestReplyObject : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each body read element by element comes to what the whole parse makes of it: the same
    // members and elements, or the same refusal with the same text. `skimmed` says whether
    // the body is read from its bytes (true) or handed to the whole parse.
    void readsAsTheWholeParse_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("skimmed");
        QTest::newRow("list and members") << QByteArray(" {\"a\":1, \"list\":[{\"x\":\"]\"},{\"y\":[1,{\"z\":\"}\\\"\"}]}] ,\"b\":\"c\"} ") << true;
        QTest::newRow("empty list") << QByteArray("{\"list\":[ ]}") << true;
        QTest::newRow("empty object") << QByteArray("{}") << true;
        QTest::newRow("white space everywhere") << QByteArray("\r\n\t{ \"list\" :\n[ {} ,\t{} ] }\n") << true;
        QTest::newRow("list not an array") << QByteArray("{\"list\":{\"x\":1}}") << true;
        QTest::newRow("list null") << QByteArray("{\"list\":null}") << true;
        QTest::newRow("escaped quotes and slashes") << QByteArray("{\"list\":[{\"t\":\"a\\\"],\\\\\"}]}") << true;
        QTest::newRow("scalar elements fail the record") << QByteArray("{\"list\":[{},2,\"x\"]}") << true;
        QTest::newRow("other members repeat") << QByteArray("{\"a\":1,\"a\":2,\"list\":[]}") << true;
        QTest::newRow("member mistyped") << QByteArray("{\"count\":\"x\",\"list\":[{}]}") << true;
        // Refused by the parser, with its own text.
        QTest::newRow("trailing comma in list") << QByteArray("{\"list\":[{},]}") << false;
        QTest::newRow("trailing comma in object") << QByteArray("{\"list\":[],}") << false;
        QTest::newRow("missing comma") << QByteArray("{\"list\":[{} {}]}") << false;
        QTest::newRow("missing colon") << QByteArray("{\"list\" []}") << false;
        QTest::newRow("unterminated string") << QByteArray("{\"list\":[{\"a\":\"b}]}") << false;
        QTest::newRow("unterminated list") << QByteArray("{\"list\":[{}") << false;
        QTest::newRow("brackets crossed") << QByteArray("{\"list\":[{\"a\":[}]]}") << false;
        QTest::newRow("garbage after") << QByteArray("{\"list\":[]} x") << false;
        QTest::newRow("two objects") << QByteArray("{}{}") << false;
        QTest::newRow("vertical tab") << QByteArray("\v{\"list\":[]}") << false;
        QTest::newRow("bad element inside") << QByteArray("{\"list\":[{\"a\":tru}]}") << true;
        QTest::newRow("bad element after a failing one") << QByteArray("{\"list\":[1,{\"a\":tru}]}") << true;
        QTest::newRow("bad member") << QByteArray("{\"b\":01,\"list\":[]}") << false;
        QTest::newRow("bad escape in element") << QByteArray("{\"list\":[{\"a\":\"\\u12\"}]}") << true;
        QTest::newRow("invalid UTF-8 in element") << QByteArray("{\"list\":[{\"a\":\"\xff\"}]}") << true;
        // Left to the whole parse: it reads them as the parser does.
        QTest::newRow("escaped name") << QByteArray("{\"l\\u0069st\":[{}]}") << false;
        QTest::newRow("list twice") << QByteArray("{\"list\":[{}],\"list\":[{},{}]}") << false;
        QTest::newRow("list then null") << QByteArray("{\"list\":[{}],\"list\":null}") << false;
        QTest::newRow("a top array") << QByteArray("[{\"list\":[]}]") << false;
        QTest::newRow("a top scalar") << QByteArray("3") << false;
        QTest::newRow("empty body") << QByteArray("  ") << false;
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"list\":[]}") << false;
        QTest::newRow("deep inside") << QByteArray("{\"list\":[" + QByteArray(600, '[') + QByteArray(600, ']') + "]}")
                                     << false;
        QTest::newRow("too deep") << QByteArray("{\"list\":[" + QByteArray(1100, '[') + QByteArray(1100, ']') + "]}")
                                  << false;
    }
    void readsAsTheWholeParse()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, skimmed);
        QCOMPARE(Json::ReplyObject::scan(body, {u"list"}).has_value(), skimmed);
        const Reading byElement = outcome([&] { return Json::readObject(body, {u"list"}, &readRecord, &readWhole); });
        const Reading whole = outcome([&] { return readWhole(Json::parseDocument(body)); });
        QCOMPARE(byElement.error, whole.error);
        QCOMPARE(byElement.members, whole.members);
        QCOMPARE(byElement.elements, whole.elements);
        QCOMPARE(byElement.listed, whole.listed);
    }

    // The elements stay in the bytes until they are read, and are counted when found.
    void countsTheElements()
    {
        const QByteArray body("{\"list\":[{\"a\":1},{\"b\":[2,3]},{}],\"n\":4}");
        const std::optional<Json::ReplyObject> reply = Json::ReplyObject::scan(body, {u"list", u"other"});
        QVERIFY(reply);
        QCOMPARE(reply->list(u"list")->size(), 3);
        QVERIFY(!reply->list(u"other"));
        QVERIFY(!reply->list(u"n"));
        QCOMPARE(reply->members(), (QJsonObject{{"n", 4}}));
        QVERIFY(reply->allJson());
        QVERIFY(!Json::ReplyObject::scan(QByteArray("{\"list\":[{\"a\":}]}"), {u"list"})->allJson());
    }
};

QTEST_GUILESS_MAIN(TestReplyObject)
#include "tst_ReplyObject.moc"
