/*
 * Checks how the reply to a revision note is decoded, worded for the owner and encoded back. The
 * route is looked at first: "review", "resume" and "follow_up" each have their own sentence. Any
 * other route falls to the door, whose hint is appended if it has one, and failing that to a
 * general "Note saved" line. Absent and null members are accepted, while one wrongly typed or
 * unreadable member rejects the whole reply.
 */
#include "CodePoints.h"
#include "Decoded.h"
#include "Models/Goals/ProjectGoalRevision.h"

#include <QTest>

// The reply to a revision note and the line that tells the owner what became of it.
class TestProjectGoalRevision : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outcomeLine_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("line");
        // A known route wins over the door: "raise_budget" adds nothing to the sentence here.
        QTest::newRow("review") << R"({"route":"review","door":"raise_budget"})" << "Sent back for revision with your note.";
        QTest::newRow("resume") << R"({"route":"resume"})" << "Note saved \u2014 the goal starts a new cycle with it.";
        // The sentence follows from the route; the follow-up's goal id does not show in it.
        QTest::newRow("follow_up") << R"({"route":"follow_up","follow_up":{"goal_id":"g2"}})"
                                   << "Follow-up goal started with your note.";
        // Routes compare with case, so "Review" is unknown and the door supplies the second half
        // of the line.
        QTest::newRow("Review with a capital R goes by the door")
            << R"({"route":"Review","door":"confirm_access"})"
            << "Note saved, but this goal still needs something else. The sign-in wall does not clear itself \u2014 a "
               "new run would hit it again.";
        QTest::newRow("another route with a door")
            << R"({"route":"saved","door":"fix_brain_model"})"
            << "Note saved, but this goal still needs something else. This employee\u2019s model is not answering "
               "\u2014 change it in their settings.";
        // The resume door adds no hint here, so the line is the same as for a door that nobody
        // knows.
        QTest::newRow("the resume door never warns of a repeated action") << R"({"route":"saved","door":"resume"})"
                                                                          << "Note saved. It goes into the next cycle.";
        QTest::newRow("a door without a hint") << R"({"route":"next_cycle","door":"teleport"})"
                                               << "Note saved. It goes into the next cycle.";
        // "ok" has no influence on the wording; a reply without route and door still gets a line.
        QTest::newRow("neither route nor door") << R"({"ok":true})" << "Note saved. It goes into the next cycle.";
    }
    void outcomeLine()
    {
        QFETCH(QString, reply);
        QFETCH(QString, line);
        // The optional is checked before use, because reading the line from a failed decode would
        // be undefined behaviour.
        const auto revision = decoded<ProjectGoalRevision>(reply);
        QVERIFY(revision);
        const QString mismatch = codePointMismatch(revision->outcomeLine(), line);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void decoding_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("reads");
        QTest::newRow("empty") << "{}" << true;
        // Nulls count as absent for plain values and for the nested goal and follow-up alike.
        QTest::newRow("nulls") << R"({"ok":null,"route":null,"goal":null,"follow_up":null})" << true;
        QTest::newRow("ok as text") << R"({"ok":"true"})" << false;
        // Neither 1 nor the text "true" is taken for a boolean.
        QTest::newRow("ok as a number") << R"({"ok":1})" << false;
        QTest::newRow("a route that is a number") << R"({"route":3})" << false;
        // This goal has no status, and a goal that fails to decode takes the reply down with it.
        QTest::newRow("a goal that cannot be read") << R"({"goal":{"id":"g","objective":"o"}})" << false;
        // The strictness reaches into the nested object: 12 is not turned into the text "12".
        QTest::newRow("a follow-up whose goal id is a number") << R"({"follow_up":{"goal_id":12}})" << false;
        QTest::newRow("a follow-up that is text") << R"({"follow_up":"g2"})" << false;
    }
    void decoding()
    {
        QFETCH(QString, reply);
        QFETCH(bool, reads);
        QCOMPARE(decoded<ProjectGoalRevision>(reply).has_value(), reads);
    }

    void encodesWhatItRead()
    {
        const QString reply = QStringLiteral(
            R"({"ok":true,"route":"follow_up","code":"started","door":"none","resumed":false,)"
            R"("goal":{"id":"g","objective":"o","status":"reached"},)"
            R"("follow_up":{"request_id":"req_1","goal_id":"g2","status":"planning"}})");
        const auto revision = decoded<ProjectGoalRevision>(reply);
        QVERIFY(revision);
        // Looks at the nested value directly, since a decoder and encoder that mixed up the key in
        // the same way would still pass the round trip.
        QCOMPARE(revision->followUp->goalId, std::optional<QString>(QStringLiteral("g2")));
        // The sample fills members that the line never shows, such as code and request_id, to
        // prove they are kept too.
        QCOMPARE(revision->toJson(), Json::parseDocument(reply.toUtf8()).toObject());
        QCOMPARE(ProjectGoalRevision::fromJson(revision->toJson()), *revision);
        // A default reply encodes to an empty object, so unset members must be omitted and not
        // written as null.
        QCOMPARE(ProjectGoalRevision().toJson(), QJsonObject());
    }
};

QTEST_GUILESS_MAIN(TestProjectGoalRevision)
#include "tst_ProjectGoalRevision.moc"
