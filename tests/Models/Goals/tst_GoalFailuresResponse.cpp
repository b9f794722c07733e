/*
 * Feeds JSON text to GoalFailuresResponse::fromJson and checks what comes out: the ids of the
 * list, the flag for a list that could not be read, and the value each bad or missing member falls
 * back to. A function ending in _data fills a table, and the test it is named after runs once per
 * row, fetching the columns by name. The list rows look at a whole reply through read(), while the
 * member tests use one(), which wraps a single element in a list and returns the resolution read
 * from it.
 */
#include "Core/Foundation/DecodeError.h"
#include "Models/Goals/GoalFailuresResponse.h"

#include <QJsonDocument>
#include <QTest>

namespace {

GoalFailuresResponse read(const QByteArray& json)
{
    return GoalFailuresResponse::fromJson(QJsonDocument::fromJson(json).object());
}

// A bad element empties the list, so the size check must come before first(), which needs a
// non-empty list. qFatal ends the whole test program; QVERIFY cannot be used here because it
// returns without a value.
GoalFailureResolution one(const QByteArray& element)
{
    const GoalFailuresResponse reply = read(R"({"resolutions":[)" + element + "]}");
    if (reply.resolutions.size() != 1)
        qFatal("the element did not read");
    return reply.resolutions.first();
}

} // namespace

// The failure resolutions of a goal: the list all or nothing, every member but "id" lenient.
class TestGoalFailuresResponse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void list_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("ids");
        // Tells apart two kinds of empty result: nothing was sent (empty list, null, no key), or
        // something was sent that could not be read.
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("empty list") << QByteArray(R"({"resolutions":[]})") << QStringList() << false;
        QTest::newRow("null") << QByteArray(R"({"resolutions":null})") << QStringList() << false;
        QTest::newRow("no key") << QByteArray(R"({})") << QStringList() << false;
        QTest::newRow("in the service's order")
            << QByteArray(R"({"resolutions":[{"id":"r2"},{"id":"r1"},{"id":"r3"}]})") << QStringList{"r2", "r1", "r3"}
            << false;
        // r1 and r3 are fine by themselves, yet no ids are expected, so a caller never gets two
        // resolutions out of three without knowing it.
        QTest::newRow("one of three without an id empties it")
            << QByteArray(R"({"resolutions":[{"id":"r1"},{"status":"open"},{"id":"r3"}]})") << QStringList() << true;
        QTest::newRow("an element that is not an object") << QByteArray(R"({"resolutions":[{"id":"r1"},"r2"]})")
                                                           << QStringList() << true;
        QTest::newRow("not a list") << QByteArray(R"({"resolutions":{"id":"r1"}})") << QStringList() << true;
    }
    void list()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, ids);
        QFETCH(bool, unreadable);
        const GoalFailuresResponse reply = read(json);
        // From here on this name hides the helper read(), so the reply has to be parsed above this
        // line.
        QStringList read;
        for (const GoalFailureResolution& resolution : reply.resolutions)
            read.append(resolution.id);
        QCOMPARE(read, ids);
        QCOMPARE(reply.unreadable, unreadable);
    }

    void topLevelListFails()
    {
        // Passes the array itself. Going through read() would call object(), which is empty for an
        // array document, and the reply would then read like "no key" without throwing.
        QVERIFY_THROWS_EXCEPTION(DecodeError, GoalFailuresResponse::fromJson(QJsonDocument::fromJson("[]").array()));
    }

    void members()
    {
        const GoalFailureResolution full = one(R"({"id":"r1","failed_child_goal_id":"g9",
            "failed_child":{"id":"g9","objective":"Open a Pinterest page","status":"failed"},
            "replacement_goal_id":"g10","replacement_goal":{"id":"g10","objective":"Open an Etsy page","status":"active"},
            "status":"open","reason":"Blocked","created_at":"2026-03-01T10:00:00Z"})");
        QCOMPARE(full.failedChildGoalID, QStringLiteral("g9"));
        // The outer parentheses keep the preprocessor from splitting the braced value at its
        // commas into extra macro arguments.
        QCOMPARE(full.failedChild, (GoalFailureResolution::GoalRef{"g9", "Open a Pinterest page", "failed"}));
        QCOMPARE(full.replacementGoal->objective, QStringLiteral("Open an Etsy page"));
        QCOMPARE(full.reason, std::optional<QString>(QStringLiteral("Blocked")));
        QCOMPARE(GoalFailureResolution::fromJson(full.toJson()), full);

        // A reference without its status is absent; the rest still reads.
        const GoalFailureResolution partial = one(R"({"id":"r2","failed_child":{"id":"g9","objective":"x"},
            "status":null,"reason":4,"created_at":false,"replacement_goal_id":7})");
        QCOMPARE(partial.failedChild, std::nullopt);
        // A null status reads as "open" and not as empty text, which is why isOpen() holds below.
        QCOMPARE(partial.status, QStringLiteral("open"));
        QVERIFY(partial.isOpen());
        QCOMPARE(partial.reason, std::nullopt);
        QCOMPARE(partial.createdAt, std::nullopt);
        // The number 7 is not turned into text: a mistyped id counts as absent.
        QCOMPARE(partial.replacementGoalID, std::nullopt);
        QCOMPARE(partial.failedChildGoalID, QString());
    }

    void onlyExactOpenIsOpen_data()
    {
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<bool>("open");
        QTest::newRow("open") << QByteArray(R"({"id":"r","status":"open"})") << true;
        QTest::newRow("no status") << QByteArray(R"({"id":"r"})") << true;
        QTest::newRow("status of another type") << QByteArray(R"({"id":"r","status":1})") << true;
        // A status that is a string is kept as sent and compared with its case, so "Open" is not
        // open. The fallback to open covers just a missing or mistyped status.
        QTest::newRow("Open") << QByteArray(R"({"id":"r","status":"Open"})") << false;
        QTest::newRow("waived") << QByteArray(R"({"id":"r","status":"waived"})") << false;
    }
    void onlyExactOpenIsOpen()
    {
        QFETCH(QByteArray, element);
        QFETCH(bool, open);
        QCOMPARE(one(element).isOpen(), open);
    }
};

QTEST_GUILESS_MAIN(TestGoalFailuresResponse)
#include "tst_GoalFailuresResponse.moc"
