/*
 * Checks the texts and tones of a goal's plan stages: the heading with its count, the state label,
 * the explanation and the access line. "running" and "dropped" have labels of their own, and other
 * states are labelled by their wave number. The two optional lines are present only when there is
 * something to say, so an empty text in the stage counts as nothing. The local helper builds a
 * stage from just the values that a test varies.
 */
#include "Models/Goals/ProjectGoalStageText.h"

#include <QTest>

#include <limits>

namespace {

using OptText = std::optional<QString>;

// The defaults leave the reason and access need absent and the why empty, so the label tests can
// give only state and wave.
GoalPlanStage stage(const QString& state, qint64 wave, const QString& why = {}, OptText dropped = {},
                    OptText access = {})
{
    GoalPlanStage s;
    s.key = QStringLiteral("k");
    s.title = QStringLiteral("Open a Pinterest shop page");
    s.state = state;
    s.wave = wave;
    s.why = why;
    s.droppedReason = dropped;
    s.needsAccess = access;
    return s;
}

} // namespace

Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(GoalTone)

// The heading, state labels, colours and lines of a goal's stage map.
class TestProjectGoalStageText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heading()
    {
        // The singular is a separate case, and the words are in capitals in the text itself.
        QCOMPARE(ProjectGoalStageText::heading(1), QStringLiteral("PLAN \u00B7 1 STAGE"));
        QCOMPARE(ProjectGoalStageText::heading(3), QStringLiteral("PLAN \u00B7 3 STAGES"));
    }

    // States compare exactly; waves count from 0 and show from 1; a running or dropped
    // stage never shows its wave.
    void labels_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<qint64>("wave");
        QTest::addColumn<QString>("label");
        QTest::addColumn<GoalTone>("tone");
        // Wave 0 is the one that comes next, so it reads "NEXT" and not "WAVE 1".
        QTest::newRow("pending, first wave") << "pending" << qint64(0) << "NEXT" << GoalTone::accent;
        // A negative wave is treated like 0; adding one to it would give "WAVE -2".
        QTest::newRow("pending, a negative wave") << "pending" << qint64(-3) << "NEXT" << GoalTone::accent;
        // The shown number is the wave plus one: 1 reads "WAVE 2".
        QTest::newRow("pending, wave 1") << "pending" << qint64(1) << "WAVE 2" << GoalTone::accent;
        QTest::newRow("pending, wave 2") << "pending" << qint64(2) << "WAVE 3" << GoalTone::accent;
        QTest::newRow("running, whatever its wave") << "running" << qint64(4) << "RUNNING" << GoalTone::success;
        QTest::newRow("dropped") << "dropped" << qint64(2) << "DROPPED" << GoalTone::faint;
        // This state is not recognised as running, so it takes the pending label and tone. Wave 0
        // then gives "NEXT".
        QTest::newRow("a state in capitals is not running") << "RUNNING" << qint64(0) << "NEXT" << GoalTone::accent;
        QTest::newRow("any other state reads like a pending one") << "blocked" << qint64(1) << "WAVE 2" << GoalTone::accent;
        // One more than the largest qint64 is 9223372036854775808, which that type cannot hold.
        // Adding 1 in qint64 would overflow, which is undefined behaviour.
        QTest::newRow("the largest wave") << "pending" << std::numeric_limits<qint64>::max() << "WAVE 9223372036854775808"
                                          << GoalTone::accent;
    }
    void labels()
    {
        QFETCH(QString, state);
        QFETCH(qint64, wave);
        QFETCH(QString, label);
        QFETCH(GoalTone, tone);
        const GoalPlanStage s = stage(state, wave);
        QCOMPARE(ProjectGoalStageText::stateLabel(s), label);
        QCOMPARE(ProjectGoalStageText::tone(s), tone);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("why");
        QTest::addColumn<OptText>("dropped");
        QTest::addColumn<OptText>("access");
        QTest::addColumn<OptText>("explanation");
        QTest::addColumn<OptText>("accessLine");
        // The drop reason replaces the why; the two are never joined.
        QTest::newRow("a dropped stage with a reason")
            << "dropped" << "Buyers are there" << OptText(QStringLiteral("too costly")) << OptText()
            << OptText(QStringLiteral("Dropped: too costly")) << OptText();
        // The optional holds a value, but the text in it is empty. Testing only for presence would
        // leave "Dropped: " with nothing after it.
        QTest::newRow("a dropped stage with an empty reason shows its why")
            << "dropped" << "Buyers are there" << OptText(QString()) << OptText()
            << OptText(QStringLiteral("Buyers are there")) << OptText();
        // The reason counts only in the dropped state. As the why is empty too, the explanation is
        // absent and not an empty text.
        QTest::newRow("a pending stage ignores a drop reason")
            << "pending" << "" << OptText(QStringLiteral("too costly")) << OptText() << OptText() << OptText();
        QTest::newRow("an access need") << "pending" << "" << OptText() << OptText(QStringLiteral("Pinterest"))
                                        << OptText() << OptText(QStringLiteral("Needs access: Pinterest"));
        // An access need that is present but empty gives no line, so the label never stands
        // without a name.
        QTest::newRow("an empty access need") << "pending" << "" << OptText() << OptText(QString()) << OptText()
                                              << OptText();
    }
    void lines()
    {
        QFETCH(QString, state);
        QFETCH(QString, why);
        QFETCH(OptText, dropped);
        QFETCH(OptText, access);
        QFETCH(OptText, explanation);
        QFETCH(OptText, accessLine);
        // The wave is fixed at 0 because neither line is expected to depend on it.
        const GoalPlanStage s = stage(state, 0, why, dropped, access);
        QCOMPARE(ProjectGoalStageText::explanation(s), explanation);
        QCOMPARE(ProjectGoalStageText::accessLine(s), accessLine);
    }
};

// These tests compare only values and texts, so the guiless main is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestProjectGoalStageText)
#include "tst_ProjectGoalStageText.moc"
