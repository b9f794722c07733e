/*
 * Checks how a step, a running hire and a round number turn into the five statuses of the rail,
 * and how stage names convert to text and back. The status table is built by crossing both hire
 * flags with rounds 1 and 2 for each step, and one test body compares every row in three ways.
 */
#include "ViewModels/Creation/CreateFlowProgress.h"

#include <QTest>

using Step = CreateAgentViewModel::Step;
using S = CreateFlowStageStatus;

// Makes the list known to the meta-type system, which addColumn() and QFETCH rely on for the
// "rail" column.
Q_DECLARE_METATYPE(QList<S>)

// The creation rail: every stage's status from the step, a running hire and the round.
class TestCreateFlowProgress : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void statuses_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("creating");
        QTest::addColumn<int>("round");
        QTest::addColumn<QList<S>>("rail"); // Brief, Design, Details, Review, Ready
        const S p = S::Pending, a = S::Active, c = S::Completed, s = S::Skipped;
        // Two flags, two rounds and five steps give 20 rows; the tag spells out the combination,
        // so each row's name is unique.
        for (const bool creating : {false, true}) {
            for (const int round : {1, 2}) {
                const QByteArray tag = QByteArray(creating ? ", creating" : "") + ", round " + QByteArray::number(round);
                // Details counts as skipped while the flow is in round 1, because no questions
                // were answered; from round 2 on it is completed.
                const S details = round < 2 ? s : c;
                QTest::newRow("describe" + tag) << int(Step::Describe) << creating << round << QList<S>{a, p, p, p, p};
                // Generating is the one step where the flag changes the rail: without a hire
                // Design is active, with one the stages before Ready are behind and Ready is
                // active.
                QTest::newRow("generating" + tag)
                    << int(Step::Generating) << creating << round
                    << (creating ? QList<S>{c, c, details, c, a} : QList<S>{c, a, p, p, p});
                QTest::newRow("clarify" + tag) << int(Step::Clarify) << creating << round << QList<S>{c, c, a, p, p};
                QTest::newRow("review" + tag) << int(Step::Review) << creating << round
                                              << QList<S>{c, c, details, a, p};
                QTest::newRow("done" + tag) << int(Step::Done) << creating << round << QList<S>{c, c, details, c, c};
            }
        }
        // Shows that the rule is "2 or more" and not "exactly 2".
        QTest::newRow("review, round 3") << int(Step::Review) << false << 3 << QList<S>{c, c, c, a, p};
    }
    void statuses()
    {
        QFETCH(int, step);
        QFETCH(bool, creating);
        QFETCH(int, round);
        QFETCH(QList<S>, rail);
        const CreateFlowProgress progress(Step(step), creating, round);
        // The keys must come in the order of allCases, since the values are compared with the rail
        // by position.
        QCOMPARE(progress.statuses().keys(), CreateFlowStages::allCases);
        QCOMPARE(progress.statuses().values(), rail);
        for (qsizetype i = 0; i < rail.size(); ++i)
            QCOMPARE(progress.status(CreateFlowStages::allCases[i]), rail[i]);
    }

    void rawValues()
    {
        QStringList raw;
        for (CreateFlowStage stage : CreateFlowStages::allCases) {
            raw << CreateFlowStages::rawValue(stage);
            QCOMPARE(CreateFlowStages::fromRawValue(raw.last()), std::optional(stage));
        }
        QCOMPARE(raw, (QStringList{"Brief", "Design", "Details", "Review", "Ready"}));
        // Parsing is exact: a different case, a trailing blank and empty text each give no stage.
        QCOMPARE(CreateFlowStages::fromRawValue(u"brief"), std::nullopt);
        QCOMPARE(CreateFlowStages::fromRawValue(u"Brief "), std::nullopt);
        QCOMPARE(CreateFlowStages::fromRawValue(u""), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestCreateFlowProgress)
#include "tst_CreateFlowProgress.moc"
