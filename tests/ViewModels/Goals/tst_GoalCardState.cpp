/*
 * Checks the card state computed from a goals model, without drawing a card. Each test builds
 * plain goals, puts them in a model with a fixed clock and empty callbacks, and asks
 * GoalCardState::of for the card at an index. One table reshapes a single goal and compares the
 * visible parts and actions as lists of words. Another compares the root cards before and after a
 * change to the model, and the last test opens cards to read the ones nested in them.
 */
#include "App/Shell/GoalsWiring.h"
#include "TestSupport.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/Goals/GoalCardState.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"

#include <QTest>

#include <functional>

namespace {

using Shape = std::function<void(ProjectGoal&)>;

// Fields not named here keep their defaults, and the objective is the same for every goal, so a
// test sets only what it is about.
ProjectGoal goal(const QString& id, const QString& status = QStringLiteral("active"))
{
    return ProjectGoal{.id = id, .objective = QStringLiteral("Sell 40 mugs"), .status = status};
}

// Has the signature of a Shape, so a row can pass it as it is or call it from a longer one.
void ownedByProject(ProjectGoal& g)
{
    ProjectGoal::Owner owner;
    owner.kind = QStringLiteral("project");
    g.owner = owner;
}

// Makes the record on first use and returns a reference into the goal. Repeated calls add to one
// record: setting failures.open and then staffingOpen keeps both.
ProjectGoalOperational& operational(ProjectGoal& g)
{
    if (!g.operational)
        g.operational = ProjectGoalOperational{};
    return *g.operational;
}

GoalPlanStage stage(const QString& key, const QString& state)
{
    GoalPlanStage s;
    s.key = key;
    s.title = key;
    s.state = state;
    return s;
}

// What of the card shows, in its order, as words.
QStringList shown(const GoalCardState& s)
{
    QStringList out;
    if (s.changePath)
        out << "changePath";
    // The door's label is joined to the wall line by a bar, as in "wall:X|Y", and is left out when
    // there is no wall line. A row that expects no bar thus also checks that there is no door.
    if (s.wallLine)
        out << "wall:" + *s.wallLine + (s.doorLabel ? "|" + *s.doorLabel : QString());
    if (s.workPlan)
        out << "workPlan";
    if (s.failures)
        out << "failures";
    if (s.staffing)
        out << "staffing";
    if (s.review)
        out << "review";
    return out;
}

// Resume, note and stop bring their own labels, so comparing the words checks the wording as well
// as the presence. Pause and chat are plain flags with fixed words here.
QStringList actions(const GoalCardState& s)
{
    QStringList out;
    if (s.actions.resume)
        out << *s.actions.resume;
    if (s.actions.pause)
        out << "Pause";
    if (s.actions.note)
        out << s.noteLabel;
    if (s.actions.stop)
        out << *s.actions.stop;
    if (s.actions.openChat)
        out << "Open chat";
    return out;
}

} // namespace

// Lets a table cell hold a function, so that a row can carry the code that shapes its goal or acts
// on the model.
Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(std::function<void(ProjectGoalsModel&)>)

// The state of a goal card as the tab's model computes it: which cards stand in it, its wall
// line, its actions, the tab's lines and busy mark, and its subgoals while it is open.
class TestGoalCardState : public QObject {
    Q_OBJECT

    static std::unique_ptr<ProjectGoalsModel> modelOf(QList<ProjectGoal> goals, bool archived = false)
    {
        auto model = std::make_unique<ProjectGoalsModel>(QStringLiteral("shop"), ProjectGoalsModel::Callbacks{},
                                                         projectGoalsServices(APIClient::shared()));
        // With the time fixed, two states computed moments apart cannot differ because of the
        // clock.
        model->setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC); });
        model->setGoals(std::move(goals));
        model->setArchived(archived);
        return model;
    }

private Q_SLOTS:
    void parts_data()
    {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<bool>("archived");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("actions");
        // The usual actions of a running goal. The project's own goal has the same ones without
        // the chat.
        const QStringList running{"Pause", "Revise\u2026", "Stop", "Open chat"};
        const QStringList projects{"Pause", "Revise\u2026", "Stop"};

        QTest::newRow("a running goal of an employee") << Shape([](ProjectGoal&) {}) << false << QStringList{} << running;
        QTest::newRow("the project's goal has its plan of work, no chat")
            << Shape(ownedByProject) << false << QStringList{"workPlan"} << projects;
        QTest::newRow("open failures and open staffing")
            << Shape([](ProjectGoal& g) {
                   ownedByProject(g);
                   operational(g).failures.open = 2;
                   operational(g).staffingOpen = true;
               })
            << false << QStringList{"workPlan", "failures", "staffing"} << projects;
        // Staffing shows without an owner being set, whereas the plan of work appears only in rows
        // where the project owns the goal.
        QTest::newRow("staffing of a goal of anyone's")
            << Shape([](ProjectGoal& g) { operational(g).staffingOpen = true; }) << false << QStringList{"staffing"}
            << running;
        // Everything that would show on a running goal is set here, and the reached status hides
        // it. The stop reason stays, with its underscore turned into a space: "owner_request"
        // reads "owner request".
        QTest::newRow("reached: nothing of its work, a fix to order")
            << Shape([](ProjectGoal& g) {
                   ownedByProject(g);
                   g.status = QStringLiteral("reached");
                   operational(g).staffingOpen = true;
                   operational(g).failures.open = 1;
                   g.stopReason = QStringLiteral("owner_request");
               })
            << false << QStringList{"wall:Stopped: owner request"} << QStringList{"Order a fix\u2026"};
        // The capital in "Paused" is deliberate input: this status is recognised whatever its
        // case. Resume takes the place of Pause, and the reason's code becomes a sentence.
        QTest::newRow("paused without a record: Resume, the pause on the wall")
            << Shape([](ProjectGoal& g) {
                   g.status = QStringLiteral("Paused");
                   g.pauseReason = QStringLiteral("wallet_empty");
               })
            << false << QStringList{"wall:The wallet is out of funds"}
            << QStringList{"Resume", "Revise\u2026", "Stop", "Open chat"};
        // One stage in state "pending" is enough. The next row differs only in having "dropped"
        // there, and loses the change of path.
        QTest::newRow("a pending stage: the path can change")
            << Shape([](ProjectGoal& g) { g.planOutline = QList<GoalPlanStage>{stage("a", "running"), stage("b", "pending")}; })
            << false << QStringList{"changePath"} << running;
        QTest::newRow("no pending stage: the path stays")
            << Shape([](ProjectGoal& g) { g.planOutline = QList<GoalPlanStage>{stage("a", "running"), stage("b", "dropped")}; })
            << false << QStringList{} << running;
        // The goal is paused, yet Resume goes along with the rest.
        QTest::newRow("an archived project keeps only the chat")
            << Shape([](ProjectGoal& g) { g.status = QStringLiteral("paused"); }) << true << QStringList{}
            << QStringList{"Open chat"};
        // The parent "gone" is not in the list. Having a parent id is enough for the stop action
        // to read "Cancel subgoal", and the goal still gets a card.
        QTest::newRow("a subgoal cancels")
            << Shape([](ProjectGoal& g) { g.parentGoalId = QStringLiteral("gone"); }) << false << QStringList{}
            << QStringList{"Pause", "Revise\u2026", "Cancel subgoal", "Open chat"};
        QTest::newRow("a run under review: its card, no Pause")
            << Shape([](ProjectGoal& g) {
                   g.status = QStringLiteral("awaiting_review");
                   GoalPendingReviewRef review;
                   review.runId = QStringLiteral("run_1");
                   g.pendingReview = review;
               })
            << false << QStringList{"review"} << QStringList{"Revise\u2026", "Stop", "Open chat"};
    }
    void parts()
    {
        QFETCH(Shape, shape);
        QFETCH(bool, archived);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, actions);
        ProjectGoal g = goal(QStringLiteral("g"));
        shape(g);
        const auto model = modelOf({g}, archived);
        const GoalCardState state = GoalCardState::of(*model, 0);
        // The leading :: picks the helper functions, because QFETCH has declared locals named
        // shown and actions that hide them.
        QCOMPARE(::shown(state), shown);
        QCOMPARE(::actions(state), actions);
        QCOMPARE(state.goal, g);
    }

    // What the tab's state does to the cards: only the cards it concerns get another state, so
    // only they are drawn again. A subgoal's card belongs to its open parent's.
    void onlyTheCardsConcernedChange_data()
    {
        QTest::addColumn<std::function<void(ProjectGoalsModel&)>>("act");
        QTest::addColumn<QStringList>("changed");
        using Act = std::function<void(ProjectGoalsModel&)>;
        QTest::newRow("nothing") << Act([](ProjectGoalsModel&) {}) << QStringList{};
        QTest::newRow("the same goals again") << Act([](ProjectGoalsModel& m) { m.setGoals(QList<ProjectGoal>(m.goals())); })
                                              << QStringList{};
        QTest::newRow("an error line") << Act([](ProjectGoalsModel& m) { m.fail("b", "Could not pause this goal."); })
                                       << QStringList{"b"};
        // Only b differs in the end, so the notice on b has taken away the error line set on a:
        // the tab keeps one line, not one for each card.
        QTest::newRow("a notice after an error elsewhere") << Act([](ProjectGoalsModel& m) {
            m.fail("a", "Could not pause this goal.");
            m.notify("b", "Paused.");
        }) << QStringList{"b"};
        QTest::newRow("a revision form") << Act([](ProjectGoalsModel& m) { m.toggleRevision("b"); }) << QStringList{"b"};
        QTest::newRow("subgoals opened") << Act([](ProjectGoalsModel& m) { m.toggle("a"); }) << QStringList{"a"};
        // While a is closed its state holds no subgoal cards, so a line on a1 leaves it equal. In
        // the next row a is open, and a1's card is part of its state.
        QTest::newRow("a closed card's subgoal") << Act([](ProjectGoalsModel& m) { m.fail("a1", "Could not."); })
                                                 << QStringList{};
        QTest::newRow("an open card's subgoal") << Act([](ProjectGoalsModel& m) {
            m.toggle("a");
            m.fail("a1", "Could not.");
        }) << QStringList{"a"};
        QTest::newRow("one goal of the reply changed") << Act([](ProjectGoalsModel& m) {
            QList<ProjectGoal> goals = m.goals();
            // Index 3 is c, since the list also counts the subgoal: a, a1, b, c.
            goals[3].current = 12;
            m.setGoals(goals);
        }) << QStringList{"c"};
        // All the root cards change, because archiving takes their actions away except for the
        // chat.
        QTest::newRow("the project archived") << Act([](ProjectGoalsModel& m) { m.setArchived(true); })
                                              << QStringList{"a", "b", "c"};
    }
    void onlyTheCardsConcernedChange()
    {
        QFETCH(std::function<void(ProjectGoalsModel&)>, act);
        QFETCH(QStringList, changed);
        ProjectGoal a1 = goal(QStringLiteral("a1"));
        a1.parentGoalId = QStringLiteral("a");
        const auto model = modelOf({goal("a"), a1, goal("b"), goal("c")});
        const QStringList roots{"a", "b", "c"};
        QList<GoalCardState> before;
        // The tree turns an id into the index that of() takes. It is looked up afresh after the
        // act, which may have replaced the goals.
        for (const QString& id : roots)
            before.append(GoalCardState::of(*model, model->tree().indexOf(id)));
        act(*model);
        QStringList differ;
        // The comparison covers the whole state, nested subgoal cards included.
        for (qsizetype i = 0; i < roots.size(); ++i)
            if (GoalCardState::of(*model, model->tree().indexOf(roots.at(i))) != before.at(i))
                differ.append(roots.at(i));
        QCOMPARE(differ, changed);
    }

    // An open card holds its subgoals' cards, one level deeper, in list order; a closed one none.
    void subgoals()
    {
        ProjectGoal a1 = goal(QStringLiteral("a1"));
        a1.parentGoalId = QStringLiteral("a");
        ProjectGoal a2 = goal(QStringLiteral("a2"), QStringLiteral("paused"));
        a2.parentGoalId = QStringLiteral("a");
        ProjectGoal a21 = goal(QStringLiteral("a21"));
        a21.parentGoalId = QStringLiteral("a2");
        // Here a2 stands before a1, so that list order can be told from order by id.
        const auto model = modelOf({goal("a"), a2, a1, a21});
        GoalCardState state = GoalCardState::of(*model, 0);
        // Counts direct subgoals only, a2 and a1 but not a21, and is known while the card is still
        // closed.
        QCOMPARE(state.subgoalCount, 2);
        QVERIFY(state.subgoals.isEmpty());
        model->toggle(QStringLiteral("a"));
        // Opening a alone would leave a2's own list empty, as each card opens by itself.
        model->toggle(QStringLiteral("a2"));
        state = GoalCardState::of(*model, 0);
        QCOMPARE(state.subgoals.size(), 2);
        QCOMPARE(state.subgoals.at(0).goal.id, QStringLiteral("a2"));
        // Depth grows by one with each nesting: a2 under a has 1, and a21 under a2 has 2.
        QCOMPARE(state.subgoals.at(0).depth, 1);
        QCOMPARE(state.subgoals.at(0).subgoals.size(), 1);
        QCOMPARE(state.subgoals.at(0).subgoals.at(0).depth, 2);
        QCOMPARE(*state.subgoals.at(0).actions.stop, QStringLiteral("Cancel subgoal"));
        QCOMPARE(state.subgoals.at(1).goal.id, QStringLiteral("a1"));
        QVERIFY(state.subgoals.at(1).subgoals.isEmpty());
    }
};

// Unlike QTEST_GUILESS_MAIN, this creates the application object that fits the Qt modules linked
// in, GUI or widgets included.
QTEST_MAIN(TestGoalCardState)
#include "tst_GoalCardState.moc"
