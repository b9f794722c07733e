/*
 * Checks JSONValue as a reader, a writer and a comparable value. parse() turns bytes into a typed
 * tree or throws DecodeError, serialize() writes the tree back or throws JSONEncodingError, and
 * the subscript looks up a member of an object. Most tests go through parse() first, so a fault
 * there shows up in the equality and encoding tables too. Whole numbers get special care, because
 * identifiers must survive the round trip without passing through a double.
 */
#include "Core/Foundation/APIError.h"
#include "Core/Foundation/JSONValue.h"

#include <QTest>

#include <cmath>
#include <limits>

class TestJSONValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesEachKind_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("kind");
        QTest::newRow("true is bool") << QByteArray("true") << int(JSONValue::Kind::Bool);
        QTest::newRow("false is bool") << QByteArray("false") << int(JSONValue::Kind::Bool);
        QTest::newRow("1 is number") << QByteArray("1") << int(JSONValue::Kind::Number);
        QTest::newRow("0 is number, not bool") << QByteArray("0") << int(JSONValue::Kind::Number);
        QTest::newRow("\"true\" is string") << QByteArray("\"true\"") << int(JSONValue::Kind::String);
        QTest::newRow("\"42\" is string") << QByteArray("\"42\"") << int(JSONValue::Kind::String);
        QTest::newRow("null") << QByteArray("null") << int(JSONValue::Kind::Null);
        QTest::newRow("empty object") << QByteArray("{}") << int(JSONValue::Kind::Object);
        QTest::newRow("empty array") << QByteArray("[]") << int(JSONValue::Kind::Array);
    }
    void decodesEachKind()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, kind);
        // Both sides are compared as int, so a mismatch is reported as two numbers, not as the
        // names of kinds.
        QCOMPARE(int(JSONValue::parse(json).kind()), kind);
    }

    void nestedRoundTrip()
    {
        const QByteArray json = R"({"a":[1,{"b":{"c":[true,null,"x",2.5]}}],"d":{}})";
        const JSONValue v = JSONValue::parse(json);
        // The second parse compares values, not bytes, so the writer is free to order or space
        // members differently.
        QCOMPARE(JSONValue::parse(v.serialize()), v);
        // The path goes to member "a", its element 1, then "b" and "c", ending at
        // [true,null,"x",2.5], which has 4 elements. Each dereference relies on the step before it
        // having found something.
        QCOMPARE((*(*v["a"]->arrayValue())[1]["b"])["c"]->arrayValue()->size(), 4);
    }

    void encodesNumbers_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("whole number has no fraction") << QByteArray("42") << QByteArray("42");
        // A number is written from its value, not its spelling in the source, so the ".0" is lost.
        QTest::newRow("42.0 reads as whole") << QByteArray("42.0") << QByteArray("42");
        QTest::newRow("fraction kept") << QByteArray("2.5") << QByteArray("2.5");
        QTest::newRow("shortest form") << QByteArray("0.1") << QByteArray("0.1");
        QTest::newRow("negative") << QByteArray("-7") << QByteArray("-7");
        // Identifiers above 2^53 stay exact, digit for digit.
        QTest::newRow("2^53 + 1") << QByteArray("9007199254740993") << QByteArray("9007199254740993");
        // A double cannot hold this limit: the nearest one is 9223372036854775808, already outside
        // the range of int64.
        QTest::newRow("int64 max") << QByteArray("9223372036854775807") << QByteArray("9223372036854775807");
        QTest::newRow("int64 min") << QByteArray("-9223372036854775808") << QByteArray("-9223372036854775808");
    }
    void encodesNumbers()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, encoded);
        QCOMPARE(JSONValue::parse(json).serialize(), encoded);
    }

    void largeIdentifierExactInBody()
    {
        // This is 2^53 + 1, the first positive whole number a double cannot hold. Passed through a
        // double it would come back as 9007199254740992 and name another message.
        const qint64 id = 9007199254740993LL;
        JSONObject body{{QStringLiteral("message_id"), JSONValue(id)}};
        QCOMPARE(JSONValue::serialize(body), QByteArray(R"({"message_id":9007199254740993})"));
        const JSONValue back = JSONValue::parse(R"({"message_id":9007199254740993})");
        QCOMPARE(*back["message_id"]->integerValue(), id);
        // Neighbouring identifiers stay distinct.
        QVERIFY(!(JSONValue(id) == JSONValue(id + 1)));
    }

    void equality_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("number 1 vs bool true") << QByteArray("1") << QByteArray("true") << false;
        // Numbers compare by value, whichever way they were written; the row above shows that this
        // does not stretch to a Boolean.
        QTest::newRow("1 vs 1.0") << QByteArray("1") << QByteArray("1.0") << true;
        QTest::newRow("key order ignored") << QByteArray(R"({"a":1,"b":2})") << QByteArray(R"({"b":2,"a":1})") << true;
        QTest::newRow("array order matters") << QByteArray("[1,2]") << QByteArray("[2,1]") << false;
        QTest::newRow("array length") << QByteArray("[1]") << QByteArray("[1,1]") << false;
        QTest::newRow("string vs number") << QByteArray("\"1\"") << QByteArray("1") << false;
        QTest::newRow("null vs null") << QByteArray("null") << QByteArray("null") << true;
        // A member holding null still counts as a member, so the two objects differ.
        QTest::newRow("missing vs null member") << QByteArray(R"({"a":null})") << QByteArray("{}") << false;
    }
    void equality()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QCOMPARE(JSONValue::parse(a) == JSONValue::parse(b), equal);
    }

    void memberSubscript()
    {
        // Asking an array or a string for a member gives an empty optional, the same answer as an
        // object without that member; it does not throw.
        QVERIFY(!JSONValue::parse("[1,2]")["a"].has_value());
        QVERIFY(!JSONValue::parse("\"a\"")["a"].has_value());
        QVERIFY(!JSONValue::parse(R"({"b":1})")["a"].has_value());
        // Two levels of absence meet here: the optional says whether the member exists, and
        // isNull() says whether its value is null. Code that tests only the optional takes a null
        // for a real value.
        const auto nullMember = JSONValue::parse(R"({"a":null})")["a"];
        QVERIFY(nullMember.has_value());
        QVERIFY(nullMember->isNull());
    }

    void nonFiniteCannotBeWritten()
    {
        for (double d : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::quiet_NaN()}) {
            // JSON has no spelling for infinity or NaN. The number sits in an array inside the
            // object, so the writer must refuse it at depth too. Building the value is allowed;
            // the throw is expected from serialize().
            JSONObject body{{QStringLiteral("x"), JSONValue(JSONValue::Array{JSONValue(d)})}};
            QVERIFY_THROWS_EXCEPTION(JSONEncodingError, JSONValue::serialize(body));
        }
    }

    void malformedDocumentFails()
    {
        // Three ways to fail: no value at all, an object cut off after its colon, and text left
        // over after the complete value 1.
        QVERIFY_THROWS_EXCEPTION(DecodeError, JSONValue::parse(""));
        QVERIFY_THROWS_EXCEPTION(DecodeError, JSONValue::parse("{\"a\":"));
        QVERIFY_THROWS_EXCEPTION(DecodeError, JSONValue::parse("1,2"));
    }
};

QTEST_GUILESS_MAIN(TestJSONValue)
#include "tst_JSONValue.moc"
