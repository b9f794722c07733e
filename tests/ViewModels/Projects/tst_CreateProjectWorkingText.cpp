/*
 * Pins the wording that CreateProjectWorkingText::of() builds from a working phase and a website
 * string. texts_data() pairs both phases with given and blank websites, and texts() runs once per
 * row, comparing the plain fields and the first step's title. The remaining tests compare whole
 * results: the steps of two calls with each other, and the joined label for screen readers. No
 * state is shared between tests, so they can run in any order.
 */
#include "ViewModels/Projects/CreateProjectWorkingText.h"

#include <QTest>

using Phase = CreateProjectViewModel::WorkingPhase;

class TestCreateProjectWorkingText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The texts by phase and by whether a website was given; white space alone is none.
    void texts_data()
    {
        // The phase travels as a plain int and texts() casts it back to Phase. Each QFETCH must
        // name the same type as its column, or the run stops there.
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("website");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("evidence");
        QTest::addColumn<QString>("firstStep");
        QTest::addColumn<QString>("next");
        const QString questionsTitle = QStringLiteral("Preparing focused questions");
        const QString profileTitle = QStringLiteral("Writing your project profile");
        const QString askNext = QStringLiteral("Answer a short set of focused questions");
        const QString reviewNext = QStringLiteral("Review and edit all five profile sections");
        // Values are taken in column order. A bare literal streamed into a row is stored as a
        // QString, so it fits the QString columns.
        QTest::newRow("questions, website") << int(Phase::Questions) << "shop.example" << questionsTitle
                                            << "Public website + your description" << "Read the public website"
                                            << askNext;
        QTest::newRow("questions, no website") << int(Phase::Questions) << "" << questionsTitle
                                               << "Your description only" << "Read your description" << askNext;
        // This string is not empty, so a check with isEmpty() and no trimming would choose the
        // website wording and fail the row.
        QTest::newRow("questions, spaces and newlines")
            << int(Phase::Questions) << " \n\t " << questionsTitle << "Your description only"
            << "Read your description" << askNext;
        // The address has a scheme here and none in the questions row; both count as a website.
        QTest::newRow("overview, website") << int(Phase::Overview) << "https://shop.example" << profileTitle
                                           << "Website + description + your answers" << "Combine your sources"
                                           << reviewNext;
        QTest::newRow("overview, blank website") << int(Phase::Overview) << "   " << profileTitle
                                                 << "Description + your answers" << "Combine your sources"
                                                 << reviewNext;
    }
    void texts()
    {
        QFETCH(int, phase);
        QFETCH(QString, website);
        const CreateProjectWorkingText text = CreateProjectWorkingText::of(Phase(phase), website);
        QTEST(text.title, "title");
        QTEST(text.evidence, "evidence");
        QTEST(text.next, "next");
        // A failed comparison returns from the test, so first() below is not reached with an empty
        // list.
        QCOMPARE(text.steps.size(), 3);
        QTEST(text.steps.first().title, "firstStep");
    }

    // The overview phase lists the same steps with or without a website; only the sources
    // change.
    void theProfileStepsDoNotFollowTheWebsite()
    {
        const auto with = CreateProjectWorkingText::of(Phase::Overview, QStringLiteral("shop.example"));
        // A null QString, where the table uses an empty or blank one.
        const auto without = CreateProjectWorkingText::of(Phase::Overview, QString());
        QCOMPARE(with.steps, without.steps);
        QVERIFY(with.evidence != without.evidence);
        QCOMPARE(without.steps.at(1).detail,
                 QStringLiteral("Description, Product & audience, Desired result, Competitors, and Constraints."));
    }

    void theWholeCardIsOneSentenceForScreenReaders()
    {
        // The label joins the three step titles with commas, then puts the evidence after "Using"
        // and the next step after "Next:". Rewording any of those texts changes this sentence too.
        QCOMPARE(CreateProjectWorkingText::of(Phase::Questions, QString()).accessibilityLabel(),
                 QStringLiteral("Project analysis in progress. Read your description, Map the project profile, "
                                "Prepare focused questions. Using Your description only. Next: Answer a short set "
                                "of focused questions. Nothing is created until you confirm Review."));
        // The dashes are the typographic ones.
        QCOMPARE(CreateProjectWorkingText::of(Phase::Questions, QString()).steps.at(2).detail,
                 QStringLiteral("Only 4\u20136 decisions that materially improve the project profile."));
    }
};

QTEST_GUILESS_MAIN(TestCreateProjectWorkingText)
#include "tst_CreateProjectWorkingText.moc"
