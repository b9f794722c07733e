/*
 * Replays scripted window widths and button presses against AdaptiveSidebar and compares each
 * decision as well as the final collapsed flag. The steps and decisions of a row are parallel
 * lists joined by index. The rule keeps its own memory between steps, while the test owns the
 * collapsed flag and hands it to every update, so the order of the steps is part of what is
 * tested.
 */
#include "Models/Shell/AdaptiveSidebar.h"

#include <QTest>

namespace {

// One step of a scenario: a width the window reports ("w900"), or the user's sidebar
// button ("hide", "show").
struct Step {
    QString text;
};

// Turns a decision into the word used in the rows, with "-" for none, so that a failed comparison
// prints readable text.
QString decisionText(std::optional<AdaptiveSidebar::Decision> d)
{
    if (!d)
        return QStringLiteral("-");
    return *d == AdaptiveSidebar::Decision::Collapse ? QStringLiteral("collapse") : QStringLiteral("expand");
}

} // namespace

// The rule that hides the sidebar in narrow windows and brings it back, as the main
// window drives it: each decision is applied to the collapsed flag, each button press
// toggles the flag and tells the rule.
class TestAdaptiveSidebar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sequence_data()
    {
        QTest::addColumn<bool>("startCollapsed");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("decisions");
        QTest::addColumn<bool>("endCollapsed");

        // 700 crosses below 720 and collapses, 710 stays on the narrow side and decides nothing,
        // and 900 crosses back and expands.
        QTest::newRow("narrowing collapses, widening expands")
            << false << QStringList{"w900", "w700", "w710", "w900"}
            << QStringList{"-", "collapse", "-", "expand"} << false;
        // The first width has no earlier one to compare with, yet a narrow one still collapses.
        // Together with the next row this fixes the limit: 719 is narrow, 720 is wide.
        QTest::newRow("719 at the first layout collapses") << false << QStringList{"w719"} << QStringList{"collapse"} << true;
        QTest::newRow("720 counts as wide") << false << QStringList{"w720"} << QStringList{"-"} << false;
        // The empty entry stands at the button press. It is never compared and keeps the later
        // indexes aligned.
        QTest::newRow("hidden by hand stays hidden")
            << false << QStringList{"w900", "hide", "w600", "w900"} << QStringList{"-", "", "-", "-"} << true;
        QTest::newRow("shown by hand after an automatic collapse")
            << false << QStringList{"w700", "show", "w900"} << QStringList{"collapse", "", "-"} << false;
        // Hiding by hand after an automatic collapse makes the hidden state the user's, so
        // widening no longer expands it.
        QTest::newRow("hidden by hand on a narrow window, then widened")
            << false << QStringList{"w700", "show", "hide", "w900"} << QStringList{"collapse", "", "", "-"} << true;
        QTest::newRow("starting narrow and collapsed, then widened")
            << true << QStringList{"w600", "w900"} << QStringList{"-", "-"} << true;
        QTest::newRow("moves on the same side decide nothing")
            << false << QStringList{"w900", "w1000", "w720"} << QStringList{"-", "-", "-"} << false;
    }
    void sequence()
    {
        QFETCH(bool, startCollapsed);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, decisions);
        QFETCH(bool, endCollapsed);

        AdaptiveSidebar rule;
        bool collapsed = startCollapsed;
        for (int i = 0; i < steps.size(); ++i) {
            const QString& step = steps[i];
            if (step.startsWith(QLatin1Char('w'))) {
                // The rule sees the flag as it was before this step; the decision is applied
                // afterwards.
                const auto decision = rule.update(step.mid(1).toDouble(), collapsed);
                QCOMPARE(decisionText(decision), decisions[i]);
                if (decision)
                    collapsed = *decision == AdaptiveSidebar::Decision::Collapse;
            } else {
                // The rule is told of the press but not its direction. The new flag comes from the
                // step's text and reaches the rule with the next width.
                rule.userToggled();
                collapsed = step == QLatin1String("hide");
            }
        }
        QCOMPARE(collapsed, endCollapsed);
    }
};

QTEST_GUILESS_MAIN(TestAdaptiveSidebar)
#include "tst_AdaptiveSidebar.moc"
