/*
 * Checks the sentences of ProjectLoadWarnings as data-driven cases: each _data slot fills a table,
 * and Qt Test runs the slot of the same name once per row. The first pair of slots feeds one list
 * of part names to both sentence builders. The second pair feeds finished sentences to statusLine,
 * so an error in joining shows up apart from an error in wording.
 */
#include "Models/Projects/ProjectLoadWarnings.h"

#include <QTest>

// The sentences that name what a load or a refresh could not read, and the warning line
// made of them.
class TestProjectLoadWarnings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sentences_data()
    {
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QString>("firstLoad");
        QTest::addColumn<QString>("liveRefresh");
        // An empty list has to give empty text from both functions, not a sentence with a gap
        // where the names belong; statusLine reads empty text as no warning.
        QTest::newRow("nothing failed") << QStringList{} << "" << "";
        QTest::newRow("one part") << QStringList{"memory"} << "Project opened, but memory could not be refreshed."
                                  << "Live update is partial: memory.";
        // The names are joined by a comma and a space in the order of the list, with no "and"
        // before the last.
        QTest::newRow("every part of a first load")
            << QStringList{"materials", "memory", "tasks", "goals", "usage"}
            << "Project opened, but materials, memory, tasks, goals, usage could not be refreshed."
            << "Live update is partial: materials, memory, tasks, goals, usage.";
        QTest::newRow("every part of a refresh") << QStringList{"project", "tasks", "goals", "usage"}
                                                 << "Project opened, but project, tasks, goals, usage could not be refreshed."
                                                 << "Live update is partial: project, tasks, goals, usage.";
    }
    void sentences()
    {
        QFETCH(QStringList, failed);
        QFETCH(QString, firstLoad);
        QFETCH(QString, liveRefresh);
        QCOMPARE(ProjectLoadWarnings::firstLoad(failed), firstLoad);
        QCOMPARE(ProjectLoadWarnings::liveRefresh(failed), liveRefresh);
    }

    void statusLine_data()
    {
        QTest::addColumn<QString>("secondary");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("line");
        QTest::newRow("neither") << "" << "" << "";
        QTest::newRow("the first load's alone") << "Project opened, but memory could not be refreshed." << ""
                                               << "Project opened, but memory could not be refreshed.";
        QTest::newRow("the refresh's alone") << "" << "Live update is partial: tasks."
                                            << "Live update is partial: tasks.";
        // One space separates the two sentences here, while the two rows above show that no stray
        // space is left when either side is empty.
        QTest::newRow("both, the first load's first")
            << "Project opened, but memory could not be refreshed." << "Live update is partial: tasks."
            << "Project opened, but memory could not be refreshed. Live update is partial: tasks.";
    }
    void statusLine()
    {
        QFETCH(QString, secondary);
        QFETCH(QString, live);
        QFETCH(QString, line);
        QCOMPARE(ProjectLoadWarnings::statusLine(secondary, live), line);
    }
};

QTEST_APPLESS_MAIN(TestProjectLoadWarnings)
#include "tst_ProjectLoadWarnings.moc"
