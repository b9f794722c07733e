/*
 * Checks how the title of a running step turns into that of a finished one, as a table of title
 * pairs fed to StepLifecycle::settledTitle(). Known opening words change to their past form, two
 * titles are replaced whole, and the rest come back as they were.
 */
#include "Models/Transcript/StepLifecycle.h"

#include <QTest>

class TestStepLifecycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void settledTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("settled");
        QTest::newRow("opening") << "Opening a web page" << "Opened a web page";
        QTest::newRow("searching") << "Searching the web" << "Searched the web";
        QTest::newRow("sending") << "Sending the invoice" << "Sent the invoice";
        QTest::newRow("running") << "Running the report" << "Ran the report";
        QTest::newRow("writing") << "Writing a draft" << "Wrote a draft";
        QTest::newRow("reading") << "Reading the brief" << "Read the brief";
        QTest::newRow("preparing") << "Preparing slides" << "Prepared slides";
        QTest::newRow("only the prefix changes") << "Opening Opening" << "Opened Opening";
        // The space belongs to the prefix: "Opening a web page" changes, while "Openings" and a
        // bare "Opening" do not.
        QTest::newRow("prefix needs its space") << "Openings" << "Openings";
        QTest::newRow("prefix alone without space") << "Opening" << "Opening";
        QTest::newRow("lower case stays") << "opening a page" << "opening a page";
        // "Working on it" and "Working" match as whole titles, not as prefixes, which is why
        // "Working hard" stays as it is.
        QTest::newRow("working on it") << "Working on it" << "Work completed";
        QTest::newRow("working") << "Working" << "Done";
        QTest::newRow("working with more") << "Working hard" << "Working hard";
        QTest::newRow("other") << "Checked the totals" << "Checked the totals";
        QTest::newRow("empty") << "" << "";
    }
    void settledTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, settled);
        QCOMPARE(StepLifecycle::settledTitle(title), settled);
    }
};

QTEST_GUILESS_MAIN(TestStepLifecycle)
#include "tst_StepLifecycle.moc"
