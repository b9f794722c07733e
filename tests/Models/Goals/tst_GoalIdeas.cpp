/*
 * Checks the curated table of ideas per service and the list that GoalIdeas::chips builds from it.
 * The rows together fix the order: the ideas of the service, then the employee's tasks, then the
 * defaults, with repeats dropped and the end cut off at the limit. Many expected lists are put
 * together from curated() and defaults(), so rewording an idea leaves those rows valid unless a
 * task in the row repeats it; table() pins a few texts literally.
 */
#include "Models/Goals/GoalIdeas.h"

#include <QTest>

// addColumn and QFETCH store values by meta type. The declaration has to stand outside any
// namespace and ahead of the first use of the type.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QStringList>)

namespace {

QStringList defaultsFirst(qsizetype count)
{
    // first() needs a count from 0 to the size of the list, which table() pins at 6.
    return GoalIdeas::defaults().first(count);
}

// The name must match exactly, case included. An unknown service gives an empty list, on which the
// first(), last() and at() calls in table() would not be valid.
QStringList ideasOf(const QString& service)
{
    for (const GoalIdeas::ServiceIdeas& row : GoalIdeas::curated())
        if (row.service == service)
            return row.ideas;
    return {};
}

} // namespace

// The ideas table and the merge of its ideas with an employee's example tasks and the
// general ideas into at most eight distinct chips.
class TestGoalIdeas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void table()
    {
        const QList<GoalIdeas::ServiceIdeas>& table = GoalIdeas::curated();
        QCOMPARE(table.size(), 26);
        QCOMPARE(table.first().service, QStringLiteral("Google Ads"));
        QCOMPARE(table.last().service, QStringLiteral("Naver SmartStore"));
        // Six ideas at most leave at least two of the eight places for tasks or defaults. The
        // service name is printed on failure, as the loop would not otherwise show which row
        // broke.
        for (const GoalIdeas::ServiceIdeas& row : table)
            QVERIFY2(row.ideas.size() == 4 || row.ideas.size() == 6, qPrintable(row.service));
        const QStringList order = ideasOf(QStringLiteral("Order Desk"));
        QCOMPARE(order.first(), QStringLiteral("Connect a merchant account and take one live payment"));
        QCOMPARE(order.last(), QStringLiteral("Deliver a price list and discount rules ready to bill"));
        const QStringList naver = ideasOf(QStringLiteral("Naver SmartStore"));
        QCOMPARE(naver.first(), QStringLiteral("Improve product search ranking"));
        QCOMPARE(naver.last(), QStringLiteral("Launch a store promotion"));
        QCOMPARE(ideasOf(QStringLiteral("X (Twitter)")).at(2), QStringLiteral("Publish 5 threads worth reading"));
        QCOMPARE(GoalIdeas::defaults().size(), 6);
    }

    void chips_data()
    {
        QTest::addColumn<std::optional<QString>>("service");
        QTest::addColumn<std::optional<QStringList>>("tasks");
        QTest::addColumn<QStringList>("expected");
        const QString yelp = QStringLiteral("Yelp");
        const QString ads = QStringLiteral("Google Ads");
        QTest::newRow("nothing: the six defaults") << std::optional<QString>() << std::optional<QStringList>()
                                                   << GoalIdeas::defaults();
        QTest::newRow("no tasks is an empty list") << std::optional<QString>() << std::optional<QStringList>(QStringList())
                                                   << GoalIdeas::defaults();
        // 4 + 4 = 8, so the last two of the six defaults are cut off. The + binds tighter than <<,
        // which makes the sum one column value.
        QTest::newRow("Yelp: four ideas, four defaults")
            << std::optional<QString>(yelp) << std::optional<QStringList>() << ideasOf(yelp) + defaultsFirst(4);
        // 6 + 2 = 8: the third task finds no place, and neither does any default.
        QTest::newRow("Google Ads: six ideas, two tasks")
            << std::optional<QString>(ads)
            << std::optional<QStringList>(QStringList{QStringLiteral("Pause dead keywords"), QStringLiteral("Draft a brief"),
                                           QStringLiteral("Third task")})
            << ideasOf(ads) + QStringList{QStringLiteral("Pause dead keywords"), QStringLiteral("Draft a brief")};
        // "yelp " does not match "Yelp", so no ideas are added and the result is 1 + 6 = 7 chips,
        // below the limit.
        QTest::newRow("case and spacing of the service count")
            << std::optional<QString>(QStringLiteral("yelp ")) << std::optional<QStringList>(QStringList{QStringLiteral("Own task")})
            << QStringList{QStringLiteral("Own task")} + GoalIdeas::defaults();
        QTest::newRow("white space collapsed, blank skipped")
            << std::optional<QString>()
            << std::optional<QStringList>(QStringList{QStringLiteral("  Call\t\tten\n\nclients  "), QStringLiteral(" \n\t ")})
            << QStringList{QStringLiteral("Call ten clients")} + defaultsFirst(6);
        // The second task equals the first once its double space is collapsed and case is ignored.
        // The third repeats the first default, so the task's own spelling stays and mid(1) leaves
        // that default out: 2 + 5 = 7 chips.
        QTest::newRow("a repeat ignoring case keeps the first")
            << std::optional<QString>()
            << std::optional<QStringList>(QStringList{QStringLiteral("Ship the site"), QStringLiteral("SHIP THE  SITE"),
                                           QStringLiteral("complete 10 PRIORITY tasks this week")})
            << QStringList{QStringLiteral("Ship the site"), QStringLiteral("complete 10 PRIORITY tasks this week")}
                   + GoalIdeas::defaults().mid(1);
        // The task repeats one of the service's ideas, which come first and so win. It uses up no
        // place, and four defaults still follow.
        QTest::newRow("Calendly's idea not twice")
            << std::optional<QString>(QStringLiteral("Calendly"))
            << std::optional<QStringList>(QStringList{QStringLiteral("book 30 Qualified meetings")})
            << ideasOf(QStringLiteral("Calendly")) + defaultsFirst(4);
    }
    void chips()
    {
        QFETCH(std::optional<QString>, service);
        QFETCH(std::optional<QStringList>, tasks);
        QFETCH(QStringList, expected);
        QCOMPARE(GoalIdeas::chips(service, tasks), expected);
    }

    void neverMoreThanEight()
    {
        QStringList tasks;
        for (int i = 0; i < 20; ++i)
            tasks.append(QStringLiteral("Task %1").arg(i));
        // Six ideas fill indexes 0 to 5, so Task 0 lands at 6 and Task 1 at 7; the other eighteen
        // tasks are cut off.
        const QStringList shown = GoalIdeas::chips(QStringLiteral("Meta Ads"), tasks);
        QCOMPARE(shown.size(), GoalIdeas::maxChips);
        QCOMPARE(shown.at(6), QStringLiteral("Task 0"));
    }
};

QTEST_GUILESS_MAIN(TestGoalIdeas)
#include "tst_GoalIdeas.moc"
