// Which buttons a goal's card offers for each status, unblock record, parent, owner and
// project archive flag, the note button's label, and the stop question's title.

#include "Models/Goals/ProjectGoalActionRow.h"

#include <QTest>

namespace {

using Row = ProjectGoalActionRow;

// An empty ownerKind leaves g.owner unset, which is a different case from an owner of some kind.
// The "no owner: chat" row depends on this, while the default "agent" gives the other rows an
// owner whose chat can be opened.
ProjectGoal goal(const QString& status, const QString& ownerKind = QStringLiteral("agent"))
{
    ProjectGoal g;
    g.id = QStringLiteral("g");
    g.objective = QStringLiteral("Reach 100 paying users");
    g.status = status;
    if (!ownerKind.isEmpty())
        g.owner = ProjectGoal::Owner{ownerKind, {}, {}, {}, {}};
    return g;
}

// Takes the goal by value and returns the changed copy, so calls can be nested inside a data row.
// The door is fixed to "resume"; only the two flags vary, and together they decide whether Resume
// shows and how it is worded.
ProjectGoal withUnblock(ProjectGoal g, bool effective, bool repeats)
{
    GoalUnblock unblock;
    unblock.door = QStringLiteral("resume");
    unblock.resumeEffective = effective;
    unblock.resumeRepeatsAction = repeats;
    g.unblock = unblock;
    return g;
}

// Any non-empty parent id will do, since the row only needs to know that a parent exists.
ProjectGoal subgoal(ProjectGoal g)
{
    g.parentGoalId = QStringLiteral("parent");
    return g;
}

// The arguments follow the field order of Row's aggregate initialisation: resume, pause, note,
// stop, openChat. An empty optional means the button is absent, and a text is both its presence
// and its label.
Row row(std::optional<QString> resume, bool pause, bool note, std::optional<QString> stop, bool chat)
{
    return Row{std::move(resume), pause, note, std::move(stop), chat};
}

} // namespace

// QTest stores table cells by meta type, so both types must be declared before the first addColumn
// or QFETCH that names them. The declarations sit outside the unnamed namespace because the macro
// specialises a Qt template.
Q_DECLARE_METATYPE(ProjectGoal)
Q_DECLARE_METATYPE(ProjectGoalActionRow)

class TestProjectGoalActionRow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row holds a goal, the project's archive flag, the review flag and the full set of
    // buttons expected from them.
    void buttons_data()
    {
        QTest::addColumn<ProjectGoal>("goal");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<bool>("review");
        QTest::addColumn<Row>("expected");
        const QString resume = QStringLiteral("Resume");
        const QString stop = QStringLiteral("Stop");
        // An active goal with no unblock record has nothing to resume, so it gets Pause but not
        // Resume.
        QTest::newRow("running") << goal("active") << false << false << row({}, true, true, stop, true);
        // The capital P shows that the status is matched without regard to case. With no unblock
        // record, being paused is enough to offer a plain Resume.
        QTest::newRow("paused without a record") << goal("Paused") << false << false << row(resume, false, true, stop, true);
        // The record outranks the status: resumeEffective is false, so Resume disappears even
        // though the goal is paused.
        QTest::newRow("paused, resuming does not help")
            << withUnblock(goal("paused"), false, false) << false << false << row({}, false, true, stop, true);
        // An effective record offers Resume on a goal that is still active, so Resume and Pause
        // can appear together. The repeat flag changes only the label.
        QTest::newRow("running, resuming repeats the action")
            << withUnblock(goal("active"), true, true) << false << false
            << row(QStringLiteral("Resume (repeats the action)"), true, true, stop, true);
        QTest::newRow("awaiting review: no pause") << goal("awaiting_review") << false << true
                                                   << row({}, false, true, stop, true);
        // A reached goal can no longer be stopped or paused, yet it still takes a note, unlike the
        // archived goal in the next row.
        QTest::newRow("reached") << goal("reached") << false << false << row({}, false, true, {}, true);
        QTest::newRow("archived goal, any case") << goal("ARCHIVED") << false << false << row({}, false, false, {}, true);
        QTest::newRow("a subgoal cancels") << subgoal(goal("active")) << false << false
                                           << row({}, true, true, QStringLiteral("Cancel subgoal"), true);
        // The lambda is called on the spot to build a goal whose parentGoalId is assigned an empty
        // string. Stop must keep its ordinary label here, so the check has to look at the id's
        // content.
        QTest::newRow("an empty parent is no parent")
            << [] { ProjectGoal g = goal("active"); g.parentGoalId = QString(); return g; }() << false << false
            << row({}, true, true, stop, true);
        // Only the chat button depends on the owner being the project; the other four match the
        // "running" row.
        QTest::newRow("owned by the project: no chat") << goal("active", "project") << false << false
                                                       << row({}, true, true, stop, false);
        QTest::newRow("no owner: chat") << goal("active", "") << false << false << row({}, true, true, stop, true);
        // The project's archive flag overrides what a paused goal would otherwise get: Resume, the
        // note and Stop all go, and the chat stays.
        QTest::newRow("archived project: only the chat") << goal("paused") << true << false << row({}, false, false, {}, true);
        // Both rules apply at once: the archive flag removes the actions and the project owner
        // removes the chat, leaving no button at all.
        QTest::newRow("archived project, the project's goal") << goal("active", "project") << true << false
                                                              << row({}, false, false, {}, false);
    }
    void buttons()
    {
        QFETCH(ProjectGoal, goal);
        QFETCH(bool, archived);
        QFETCH(bool, review);
        QFETCH(Row, expected);
        const Row actual = Row::of(goal, archived, review);
        // The fields are compared one at a time, so a failure names the button that differs.
        QCOMPARE(actual.resume, expected.resume);
        QCOMPARE(actual.pause, expected.pause);
        QCOMPARE(actual.note, expected.note);
        QCOMPARE(actual.stop, expected.stop);
        QCOMPARE(actual.openChat, expected.openChat);
    }

    void noteLabel_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("label");
        QTest::newRow("running") << "active" << false << "Revise\u2026";
        QTest::newRow("failed") << "Failed" << false << "Order a fix\u2026";
        // An open form wins over the status: "reached" plays no part once the button serves to
        // cancel.
        QTest::newRow("open form") << "reached" << true << "Cancel note";
    }
    void noteLabel()
    {
        QFETCH(QString, status);
        QFETCH(bool, open);
        QFETCH(QString, label);
        QCOMPARE(Row::noteLabel(goal(status), open), label);
        // QCOMPARE leaves the function on a mismatch, so by this point label equals the real
        // result. The check therefore keeps three typed dots out of the button as well as out of
        // the table.
        QVERIFY(!label.endsWith(QLatin1String("...")));
    }

    // The title quotes the first 60 characters as a reader counts them: an emoji made of
    // several code points at the cut stays whole or goes whole.
    void stopTitle_data()
    {
        QTest::addColumn<QString>("objective");
        QTest::addColumn<QString>("title");
        // Three emoji joined by two zero-width joiners: five code points and eight UTF-16 units,
        // but one character to a reader. Cutting by units or code points would split it.
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        const QString fiftyNine(59, QLatin1Char('a'));
        QTest::newRow("short") << "Reach 100 paying users" << "Stop \u201CReach 100 paying users\u201D?";
        // The cut at 60 leaves no ellipsis; the closing quote follows the sixtieth character
        // directly.
        QTest::newRow("eighty") << QString(80, QLatin1Char('x')) << "Stop \u201C" + QString(60, QLatin1Char('x')) + "\u201D?";
        // 59 letters plus the family make 60 characters as read, though 67 UTF-16 units. The
        // family stays whole and "tail" is dropped.
        QTest::newRow("an emoji is the sixtieth") << fiftyNine + family + "tail"
                                                   << "Stop \u201C" + fiftyNine + family + "\u201D?";
        // Here "b" is the sixtieth character, so the family falls past the limit and no part of it
        // may remain.
        QTest::newRow("an emoji is the sixty-first") << fiftyNine + "b" + family
                                                      << "Stop \u201C" + fiftyNine + "b\u201D?";
        QTest::newRow("empty") << "" << "Stop \u201C\u201D?";
    }
    void stopTitle()
    {
        QFETCH(QString, objective);
        QFETCH(QString, title);
        ProjectGoal g = goal("active");
        g.objective = objective;
        QCOMPARE(Row::stopTitle(g), title);
    }

    void stopMessage()
    {
        // The flag chooses between two fixed texts: true warns about the subgoals, false speaks of
        // this goal alone.
        QCOMPARE(Row::stopMessage(true),
                 QStringLiteral("Stopping takes its subgoals down with it. They will not resume on their own."));
        QCOMPARE(Row::stopMessage(false), QStringLiteral("Stopping is final for this goal \u2014 it will not resume on its own."));
    }
};

// The test class is defined in a .cpp file, so its moc output must be included here for Q_OBJECT
// to link.
QTEST_MAIN(TestProjectGoalActionRow)
#include "tst_ProjectGoalActionRow.moc"
