/*
 * Checks the wording, number format and colour tone of a project's health row. spendLine turns a
 * spend record into an amount, a ceiling text and an optional state, and figures turns goals and
 * tasks into an ordered list of number, label and tone. The flags and the amounts are tested in
 * separate tables, so each is seen to act by itself. The default locale is fixed before the first
 * case because the expected amounts contain grouped digits.
 */
#include "Models/Projects/ProjectHealthPresentation.h"

#include <QLocale>
#include <QTest>

using namespace ProjectHealthPresentation;

Q_DECLARE_METATYPE(ProjectHealthPresentation::Tone)

class TestProjectHealthPresentation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this once before the other cases. Without it the thousands separator would
    // follow the machine's settings and "25,000" could come out differently.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // "blocked" wins over "warn"; "exceeded" changes only the amount's colour.
    void spendLine_data()
    {
        QTest::addColumn<bool>("exceeded");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<Tone>("amountTone");
        QTest::addColumn<QString>("state");
        QTest::addColumn<Tone>("stateTone");
        // With no state text its tone has no meaning; the Primary in such rows just fills the
        // column and is not compared.
        QTest::newRow("calm") << false << false << false << Tone::Primary << QString() << Tone::Primary;
        QTest::newRow("near") << false << true << false << Tone::Primary << QStringLiteral("near the ceiling") << Tone::Warning;
        QTest::newRow("over, no warning") << true << false << false << Tone::Danger << QString() << Tone::Primary;
        QTest::newRow("over and near") << true << true << false << Tone::Danger << QStringLiteral("near the ceiling") << Tone::Warning;
        QTest::newRow("blocked") << false << false << true << Tone::Primary << QStringLiteral("work paused on money") << Tone::Danger;
        QTest::newRow("blocked beats warn") << false << true << true << Tone::Primary << QStringLiteral("work paused on money") << Tone::Danger;
        // The two tones are independent: exceeded colours the amount, while blocked chooses the
        // state text and its colour, even with warn set.
        QTest::newRow("blocked and over") << true << true << true << Tone::Danger << QStringLiteral("work paused on money") << Tone::Danger;
    }
    void spendLine()
    {
        QFETCH(bool, exceeded);
        QFETCH(bool, warn);
        QFETCH(bool, blocked);
        QFETCH(Tone, amountTone);
        QFETCH(QString, state);
        QFETCH(Tone, stateTone);
        ProjectHealth::Spend spend;
        // Spending stays below the budget in every row, including those marked as over, so the
        // tones are shown to come from the flags and not from comparing 40 with 50.
        spend.spentUsd = 40;
        spend.budgetUsd = 50;
        spend.exceeded = exceeded;
        spend.warn = warn;
        spend.blocked = blocked;
        const SpendLine line = ProjectHealthPresentation::spendLine(spend);
        QCOMPARE(line.amountTone, amountTone);
        QCOMPARE(line.state, state);
        if (!state.isEmpty())
            QCOMPARE(line.stateTone, stateTone);
    }

    void amounts_data()
    {
        QTest::addColumn<double>("spent");
        QTest::addColumn<double>("budget");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("ceiling");
        // Amounts are shown at 2,000 units to the dollar: 12.5 × 2,000 = 25,000. A budget of 0
        // means that no ceiling is set.
        QTest::newRow("no ceiling") << 12.5 << 0.0 << QStringLiteral("\u25C6 25,000") << QStringLiteral("spent \u00B7 no ceiling set");
        QTest::newRow("a negative ceiling is none") << 1.0 << -5.0 << QStringLiteral("\u25C6 2,000")
                                                    << QStringLiteral("spent \u00B7 no ceiling set");
        // Both sides are converted the same way: 40 gives 80,000 and 50 gives 100,000.
        QTest::newRow("40 of 50") << 40.0 << 50.0 << QStringLiteral("\u25C6 80,000") << QStringLiteral("of \u25C6 100,000");
    }
    void amounts()
    {
        QFETCH(double, spent);
        QFETCH(double, budget);
        QFETCH(QString, amount);
        QFETCH(QString, ceiling);
        ProjectHealth::Spend spend;
        spend.spentUsd = spent;
        spend.budgetUsd = budget;
        const SpendLine line = ProjectHealthPresentation::spendLine(spend);
        QCOMPARE(line.amount, amount);
        QCOMPARE(line.ceiling, ceiling);
    }

    void figures()
    {
        ProjectHealth health;
        // One achieved goal is shown, but the stuck count of 0 is not, so three figures come out
        // instead of four.
        health.goals = ProjectHealth::Goals{3, 1};
        health.tasks = ProjectHealth::Tasks{5, 0};
        QCOMPARE(ProjectHealthPresentation::figures(health),
                 (QList<Figure>{{"3", "running", Tone::Primary}, {"1", "achieved", Tone::Primary}, {"5", "open tasks", Tone::Primary}}));
        // Once it is above zero, the stuck count joins at the end of the row and is the one figure
        // with a warning tone.
        health.tasks->stuck = 2;
        QCOMPARE(ProjectHealthPresentation::figures(health).last(), (Figure{"2", "stuck", Tone::Warning}));
        // Without goals the row starts with the open tasks; large counts are not grouped.
        health.goals.reset();
        // Unlike the spend amounts, this number has no separator even under the locale set above.
        health.tasks->open = 12500;
        QCOMPARE(ProjectHealthPresentation::figures(health).first(), (Figure{"12500", "open tasks", Tone::Primary}));
        // A summary without goals and tasks gives no figures at all, rather than a row of zeros.
        QVERIFY(ProjectHealthPresentation::figures(ProjectHealth()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProjectHealthPresentation)
#include "tst_ProjectHealthPresentation.moc"
