/*
 * Checks the text under each option of a goal's question and the test for whether picking it
 * starts a sign-in. The hint line combines a hint code with an optional count of reachable people,
 * while the sign-in test reads the separate next field. The two fields spell their codes
 * differently, "signin" and "sign_in", and each spelling counts only in its own field.
 */
#include "Models/Goals/ProjectGoalDecisionText.h"

#include <QTest>

namespace {

using OptInt = std::optional<qint64>;
using OptText = std::optional<QString>;

} // namespace

// The aliases give the macro a plain type name, and the declarations let QTest carry empty
// optionals through its table.
Q_DECLARE_METATYPE(OptInt)
Q_DECLARE_METATYPE(OptText)

// The hint line of each option of a goal's question, and which pick signs in first.
class TestProjectGoalDecisionText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hintLine_data()
    {
        QTest::addColumn<OptText>("hint");
        QTest::addColumn<OptInt>("reach");
        QTest::addColumn<QString>("line");
        QTest::newRow("ready, many") << OptText(QStringLiteral("ready")) << OptInt(12) << "Ready \u00B7 12 people reachable";
        QTest::newRow("ready, one") << OptText(QStringLiteral("ready")) << OptInt(1) << "Ready \u00B7 1 person reachable";
        // With no count the wording changes to "Ready to use", so no dangling separator is left.
        QTest::newRow("ready, no reach") << OptText(QStringLiteral("ready")) << OptInt() << "Ready to use";
        // A sign-in hint hides the count: 40 people are reachable, but the line does not say so.
        QTest::newRow("sign in first, whatever the reach")
            << OptText(QStringLiteral("signin")) << OptInt(40) << "You need to sign in first \u2014 pick this and confirm";
        QTest::newRow("no contacts") << OptText(QStringLiteral("no_contacts")) << OptInt(3)
                                     << "Ready, but nobody to write to yet";
        QTest::newRow("no list") << OptText(QStringLiteral("no_list")) << OptInt() << "No contact list for this channel yet";
        // Zero is a real count and takes the plural; only an absent reach gives the empty line of
        // the next row.
        QTest::newRow("no hint, nobody reachable") << OptText() << OptInt(0) << "0 people reachable";
        QTest::newRow("no hint, no reach") << OptText() << OptInt() << "";
        // Codes compare with case. An unknown one is ignored, so the count stands alone without
        // "Ready".
        QTest::newRow("a code in capitals is unknown") << OptText(QStringLiteral("READY")) << OptInt(2)
                                                       << "2 people reachable";
        // A negative count is printed as it is, neither clamped to 0 nor hidden.
        QTest::newRow("the next step's code is not a hint") << OptText(QStringLiteral("sign_in")) << OptInt(-1)
                                                            << "-1 people reachable";
    }
    void hintLine()
    {
        QFETCH(OptText, hint);
        QFETCH(OptInt, reach);
        QFETCH(QString, line);
        GoalOwnerDecision::Option option;
        option.id = QStringLiteral("o");
        option.label = QStringLiteral("Newsletter");
        option.hint = hint;
        option.reach = reach;
        QCOMPARE(ProjectGoalDecisionText::hint(option), line);
    }

    void signsInOnlyWhenTheNextStepSaysSo()
    {
        GoalOwnerDecision::Option option;
        option.hint = QStringLiteral("signin");
        // The hint alone speaks of signing in, but next is still unset, so the pick must not start
        // it.
        QVERIFY(!ProjectGoalDecisionText::signsIn(option));
        option.next = QStringLiteral("signin");
        // The hint's spelling placed in next is not accepted either.
        QVERIFY(!ProjectGoalDecisionText::signsIn(option));
        option.next = QStringLiteral("sign_in");
        QVERIFY(ProjectGoalDecisionText::signsIn(option));
    }
};

QTEST_GUILESS_MAIN(TestProjectGoalDecisionText)
#include "tst_ProjectGoalDecisionText.moc"
