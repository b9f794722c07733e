/*
 * Runs a table of status, assignee kind and archived flag through ProjectTaskControls and compares
 * two answers: which controls a card shows, and which actions are permitted when checked again.
 * The two are not the same set, since the checks let through some actions whose control is hidden.
 * The test also holds them to one rule, that a visible assign or dispatch control has a passing
 * check behind it.
 */
#include "Models/Projects/ProjectTaskControls.h"

#include <QTest>

// Which controls a card of the task board shows, by its status, its assignee and whether
// the project is archived; and what the actions check again before they send.
class TestProjectTaskControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void controls_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("assigneeKind");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QString>("shown"); // "assign dispatch close", each when shown
        QTest::addColumn<bool>("mayAssign");
        QTest::addColumn<bool>("mayDispatch");
        // Dispatch needs an assignee: with "none" it is neither shown nor allowed.
        QTest::newRow("backlog, nobody") << "backlog" << "none" << false << "assign close" << true << false;
        QTest::newRow("backlog, an employee") << "backlog" << "agent" << false << "assign dispatch close" << true << true;
        QTest::newRow("backlog, a team") << "backlog" << "team" << false << "assign dispatch close" << true << true;
        // From here on dispatch is hidden, yet its check still passes with an assignee, because
        // that check does not look at the status.
        QTest::newRow("pending") << "pending" << "agent" << false << "assign close" << true << true;
        // Running is the status that blocks a new assignment in a project that is not archived.
        QTest::newRow("running") << "running" << "team" << false << "close" << false << true;
        // A finished card shows no controls, though both checks pass.
        QTest::newRow("done") << "done" << "agent" << false << "" << true << true;
        QTest::newRow("cancelled") << "cancelled" << "none" << false << "" << true << false;
        QTest::newRow("failed") << "failed" << "agent" << false << "assign close" << true << true;
        // An unknown status behaves like pending: it can be assigned and closed, but not
        // dispatched from the card.
        QTest::newRow("a status the board does not know") << "archived" << "agent" << false << "assign close" << true << true;
        QTest::newRow("statuses are compared exactly") << "Backlog" << "agent" << false << "assign close" << true << true;
        // Archiving takes away assign and dispatch, and leaves close on unfinished cards.
        QTest::newRow("archived: backlog with an assignee") << "backlog" << "agent" << true << "close" << false << false;
        QTest::newRow("archived: pending") << "pending" << "none" << true << "close" << false << false;
        QTest::newRow("archived: done") << "done" << "agent" << true << "" << false << false;
    }
    void controls()
    {
        QFETCH(QString, status);
        QFETCH(QString, assigneeKind);
        QFETCH(bool, archived);
        QFETCH(QString, shown);
        QFETCH(bool, mayAssign);
        QFETCH(bool, mayDispatch);
        ProjectTask task;
        task.id = QStringLiteral("t1");
        task.status = status;
        task.assigneeKind = assigneeKind;
        const ProjectTaskControls controls = ProjectTaskControls::shown(task, archived);
        // Gathered in the order used by the shown column, since the joined texts are compared
        // whole. No controls give an empty text.
        QStringList names;
        if (controls.assign)
            names << QStringLiteral("assign");
        if (controls.dispatch)
            names << QStringLiteral("dispatch");
        if (controls.close)
            names << QStringLiteral("close");
        QCOMPARE(names.join(QLatin1Char(' ')), shown);
        QCOMPARE(ProjectTaskControls::mayAssign(task, archived), mayAssign);
        QCOMPARE(ProjectTaskControls::mayDispatch(task, archived), mayDispatch);
        // A control shown is never refused by its action.
        QVERIFY(!controls.assign || mayAssign);
        // Close has no such check here; its visibility is tested through the names alone.
        QVERIFY(!controls.dispatch || mayDispatch);
    }
};

QTEST_GUILESS_MAIN(TestProjectTaskControls)
#include "tst_ProjectTaskControls.moc"
