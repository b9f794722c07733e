/*
 * Checks what FeatureLogging::stillThere returns and logs when a piece of work ends. Each row sets
 * whether the model still exists, how the work ended and whether the log was asked for; the test
 * builds a matching Lifetime watch and Outcome, starts a LogCapture and compares the captured
 * lines.
 */
#include "Core/Foundation/APIError.h"
#include "LogCapture.h"
#include "Models/Foundation/FeatureLogging.h"

#include <QTest>

#include <optional>

// Work whose model went before it ended leaves one line in its feature's log, saying how it
// ended; work whose model is still there says nothing, and nothing shows unless asked for.
class TestFeatureLogging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void endedUnseen_data()
    {
        QTest::addColumn<bool>("modelThere");
        QTest::addColumn<QString>("ending"); // "done", "failed", "cancelled"
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QStringList>("lines");

        const QString what = QStringLiteral("saving a fact");
        QTest::newRow("went through after the model went")
            << false << "done" << true << QStringList{what + QStringLiteral(" ended after its view went, and went through")};
        QTest::newRow("failed after the model went")
            << false << "failed" << true
            << QStringList{what + QStringLiteral(" ended after its view went, and failed: The memory service is resting.")};
        // A cancellation also arrives as a failure, yet it gets wording of its own and no error
        // text.
        QTest::newRow("cancelled with the model")
            << false << "cancelled" << true << QStringList{what + QStringLiteral(" ended after its view went, cancelled with it")};
        QTest::newRow("the model still there") << true << "failed" << true << QStringList();
        QTest::newRow("off unless asked for") << false << "failed" << false << QStringList();
    }
    void endedUnseen()
    {
        QFETCH(bool, modelThere);
        QFETCH(QString, ending);
        QFETCH(bool, asked);
        QFETCH(QStringList, lines);

        // The optional lets the test end the Lifetime at a chosen moment. The watch must be taken
        // before the reset, since it is what outlives the model.
        std::optional<Lifetime> model(std::in_place);
        const Lifetime::Watch watch = model->watch();
        if (!modelThere)
            model.reset();
        // With no failure set, the outcome counts as a success, which is the "done" case.
        Outcome<void> outcome;
        if (ending == QLatin1String("failed"))
            outcome.failure = std::make_exception_ptr(APIError::server(503, QStringLiteral("The memory service is resting.")));
        else if (ending == QLatin1String("cancelled"))
            outcome.failure = std::make_exception_ptr(APIError::cancelled());

        // The capture has to be in place before stillThere runs, or the line would be missed.
        const LogCapture log("orvane.memory", asked);
        // The answer depends on the model alone: it is still false in the row where logging is
        // off.
        QCOMPARE(FeatureLogging::stillThere(watch, outcome, orvaneMemory(), u"saving a fact"), modelThere);
        QCOMPARE(log.lines(), lines);
    }
};

QTEST_MAIN(TestFeatureLogging)
#include "tst_FeatureLogging.moc"
