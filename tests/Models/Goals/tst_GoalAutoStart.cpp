/*
 * Checks how a goal's set-up reply is read from JSON, what it then tells the owner, and how it is
 * written back. Apart from the test for values that are not objects, the tests build a state with
 * read() and look at its members, needsAnswer(), outcomeLine() or toJson(). A missing or
 * unreadable member falls back to its default instead of failing the reading. The default status
 * is failed, which decides several of the expected lines.
 */
#include "Core/Foundation/DecodeError.h"
#include "Models/Goals/GoalAutoStart.h"

#include <QJsonDocument>
#include <QTest>

namespace {

// QJsonDocument::object() gives an empty object when the text is not valid JSON or its top level
// is not an object. A mistyped fixture would therefore read like {}, and notAnObjectFails() has to
// call fromJson itself.
GoalAutoStart read(const char* json)
{
    return GoalAutoStart::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

// A set-up reply is read member by member: nothing inside an object makes it unreadable.
class TestGoalAutoStart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void emptyObjectReadsAsFailed()
    {
        const GoalAutoStart state = read("{}");
        QCOMPARE(state.status, QStringLiteral("failed"));
        QCOMPARE(state.requestID, QString());
        QCOMPARE(state.question, std::nullopt);
        QVERIFY(state.options.isEmpty());
        QVERIFY(state.history.isEmpty());
        QVERIFY(!state.needsAnswer());
        // With status failed and neither an error nor a message, this fixed sentence is what
        // remains.
        QCOMPARE(state.outcomeLine(), QStringLiteral("Could not start this goal."));
    }

    void notAnObjectFails()
    {
        // Here the outer value itself has the wrong type, a text and then a list, and that does
        // throw.
        QVERIFY_THROWS_EXCEPTION(DecodeError, GoalAutoStart::fromJson(QJsonValue(QStringLiteral("started"))));
        QVERIFY_THROWS_EXCEPTION(DecodeError, GoalAutoStart::fromJson(QJsonDocument::fromJson("[]").array()));
    }

    void members_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<qint64>>("step");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("history");
        QTest::addColumn<QString>("status");
        // A number sent as text is accepted like the number itself.
        QTest::newRow("step as text") << QByteArray(R"({"step":"2"})") << std::optional<qint64>(2) << QStringList() << 0
                                      << "failed";
        QTest::newRow("step as integer") << QByteArray(R"({"step":2})") << std::optional<qint64>(2) << QStringList() << 0
                                         << "failed";
        QTest::newRow("step with a zero fraction")
            << QByteArray(R"({"step":2.0})") << std::optional<qint64>(2) << QStringList() << 0 << "failed";
        // 2.9 gives 2, where rounding would give 3.
        QTest::newRow("step cut toward zero") << QByteArray(R"({"step":2.9})") << std::optional<qint64>(2) << QStringList()
                                              << 0 << "failed";
        // The word two leaves step without a value. total_steps is not compared; the row shows
        // that true in its place does not throw.
        QTest::newRow("step unreadable") << QByteArray(R"({"step":"two","total_steps":true})") << std::optional<qint64>()
                                         << QStringList() << 0 << "failed";
        // Options keep their blanks, and an empty text counts as one, so the list has three
        // entries.
        QTest::newRow("options of texts") << QByteArray(R"({"options":["Weekly"," Daily ",""]})") << std::optional<qint64>()
                                          << QStringList{"Weekly", " Daily ", ""} << 0 << "failed";
        // The list is taken whole or not at all: the 3 also drops Weekly and Daily.
        QTest::newRow("one option a number empties them")
            << QByteArray(R"({"options":["Weekly",3,"Daily"]})") << std::optional<qint64>() << QStringList() << 0
            << "failed";
        QTest::newRow("options not a list") << QByteArray(R"({"options":"Weekly"})") << std::optional<qint64>()
                                            << QStringList() << 0 << "failed";
        // Q2 has an empty answer, which is still an answer, so both steps are kept.
        QTest::newRow("history read") << QByteArray(R"({"history":[{"question":"Q1","answer":"A1"},{"question":"Q2","answer":""}]})")
                                      << std::optional<qint64>() << QStringList() << 2 << "failed";
        // Here Q2 has no answer member at all, and Q1 goes with it.
        QTest::newRow("one step without an answer empties the history")
            << QByteArray(R"({"history":[{"question":"Q1","answer":"A1"},{"question":"Q2"}]})")
            << std::optional<qint64>() << QStringList() << 0 << "failed";
        // 7 is not a text, so the status falls back to failed; the number in request_id does not
        // throw either.
        QTest::newRow("status of another type") << QByteArray(R"({"status":7,"request_id":9})") << std::optional<qint64>()
                                                << QStringList() << 0 << "failed";
        // The status is not lower-cased, and outcomeLine() treats Started differently from
        // started.
        QTest::newRow("status kept as sent") << QByteArray(R"({"status":"Started"})") << std::optional<qint64>()
                                             << QStringList() << 0 << "Started";
    }
    void members()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<qint64>, step);
        QFETCH(QStringList, options);
        QFETCH(int, history);
        QFETCH(QString, status);
        const GoalAutoStart state = read(json.constData());
        QCOMPARE(state.step, step);
        QCOMPARE(state.options, options);
        QCOMPARE(state.history.size(), history);
        QCOMPARE(state.status, status);
    }

    void needsAnswer_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("needsAnswer");
        QTest::newRow("a question") << QByteArray(R"({"status":"clarification_required","question":"How often?"})") << true;
        // The question is tested for being empty without trimming, so a single blank is enough.
        QTest::newRow("blank question still counts")
            << QByteArray(R"({"status":"clarification_required","question":" "})") << true;
        QTest::newRow("empty question") << QByteArray(R"({"status":"clarification_required","question":""})") << false;
        QTest::newRow("no question") << QByteArray(R"({"status":"clarification_required"})") << false;
        // A question is not enough by itself; the status has to be clarification_required.
        QTest::newRow("another status") << QByteArray(R"({"status":"setup_required","question":"Connect?"})") << false;
    }
    void needsAnswer()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, needsAnswer);
        QCOMPARE(read(json.constData()).needsAnswer(), needsAnswer);
    }

    void outcomeLine_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("line");
        // The message m is ignored, because a started goal has its own sentence.
        QTest::newRow("started") << QByteArray(R"({"status":"started","message":"m"})") << "The goal is running.";
        QTest::newRow("setup with a message") << QByteArray(R"({"status":"setup_required","message":"Connect Stripe."})")
                                              << "Connect Stripe.";
        QTest::newRow("setup without") << QByteArray(R"({"status":"setup_required"})")
                                       << "Something has to be connected before this can start.";
        // A message that is present but empty is used as it is; the fixed sentence replaces an
        // absent one.
        QTest::newRow("setup with an empty message") << QByteArray(R"({"status":"setup_required","message":""})") << "";
        QTest::newRow("exhausted") << QByteArray(R"({"status":"clarification_exhausted","message":"m"})")
                                   << "We could not pin this down. Try wording the goal differently.";
        QTest::newRow("cancelled") << QByteArray(R"({"status":"cancelled"})") << "Cancelled.";
        // A failed goal shows its error, then its message, then the fixed sentence seen in
        // emptyObjectReadsAsFailed().
        QTest::newRow("failed: the error first") << QByteArray(R"({"status":"failed","error":"e","message":"m"})") << "e";
        QTest::newRow("failed: then the message") << QByteArray(R"({"status":"failed","message":"m"})") << "m";
        // Present but empty, the error still goes before m, and the line is empty.
        QTest::newRow("failed: an empty error counts") << QByteArray(R"({"status":"failed","error":"","message":"m"})")
                                                       << "";
        // No status reads as failed, which is why the error is shown.
        QTest::newRow("no status: the error") << QByteArray(R"({"error":"Quota reached."})") << "Quota reached.";
        // Started has no sentence of its own, so the line is the message, or empty when there is
        // none.
        QTest::newRow("capital S is another status") << QByteArray(R"({"status":"Started","message":"m"})") << "m";
        QTest::newRow("another status without a message") << QByteArray(R"({"status":"Started"})") << "";
        QTest::newRow("working") << QByteArray(R"({"status":"interpreting"})") << "";
    }
    void outcomeLine()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, line);
        QCOMPARE(read(json.constData()).outcomeLine(), line);
    }

    // What it writes reads back as the same state.
    void writesWhatItReads()
    {
        // Fills both lists and both step numbers, and leaves the error out so that the second
        // check has an absent member to look for.
        const GoalAutoStart state = read(R"({"status":"clarification_required","request_id":"r1","question":"Q",
            "options":["A","B"],"step":1,"total_steps":3,"history":[{"question":"Q0","answer":"A0"}],"message":"m"})");
        QCOMPARE(GoalAutoStart::fromJson(state.toJson()), state);
        // An absent error is left out of the JSON, not written as null.
        QCOMPARE(state.toJson().contains(QStringLiteral("error")), false);
    }
};

QTEST_GUILESS_MAIN(TestGoalAutoStart)
#include "tst_GoalAutoStart.moc"
