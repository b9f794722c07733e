/*
 * Runs ProjectGoalsModel against a loopback HTTP service and checks what it sends, what it shows
 * and when it asks the host to reload. A test scripts a reply or holds one back, starts an action,
 * and then compares the model's lines, forms and busy mark with the requests the service recorded.
 * The host's side is played by callbacks that count reloads and note what was opened, so the order
 * of reply, reload and freed slot can be observed. Where a reply is held, the test first waits for
 * the request to arrive, then changes the model, and only then releases the reply and runs the
 * task to its end. Fixture and model are made anew for each run of a test, the fixture first,
 * since the model's services are built over its client.
 */
#include "App/Shell/GoalsWiring.h"
#include "HeldReply.h"
#include "HeldWorkers.h"
#include "SoleRequest.h"
#include "TestSupport.h"
#include "ViewModels/Goals/GoalAutoStartModel.h"
#include "ViewModels/Goals/GoalFailuresModel.h"
#include "ViewModels/Goals/GoalPlanOutlineModel.h"
#include "ViewModels/Goals/GoalStaffingModel.h"
#include "ViewModels/Goals/GoalWorkPlanModel.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// Has to agree with the project segment spelt out in goalPath: the model builds its paths from
// this value, while the scripted replies are found under the literal one.
const QString slug = QStringLiteral("shop");

using OptVersion = std::optional<qint64>;

// The smallest goal the tests need: an id to tell goals apart and a status. The objective is the
// same in each, so two goals with the same id and status compare equal until a test changes a
// field.
ProjectGoal goal(const QString& id, const QString& status = QStringLiteral("active"))
{
    ProjectGoal g;
    g.id = id;
    g.objective = QStringLiteral("Sell 40 mugs");
    g.status = status;
    return g;
}

// The pending review is set even when runId is empty, so a review without a run id can be told
// from no review at all. An empty version is passed on as empty, not as 0.
ProjectGoal underReview(const QString& id, const QString& runId, OptVersion version)
{
    ProjectGoal g = goal(id, QStringLiteral("awaiting_review"));
    GoalPendingReviewRef review;
    review.runId = runId;
    g.pendingReview = review;
    g.version = version;
    return g;
}

// Puts the id in as it stands, without percent-encoding, which is enough for the plain ids used
// with it. The test with blanks and slashes in its ids writes its paths out itself.
std::string goalPath(const char* id)
{
    return "/api/v2/projects/shop/goals/" + std::string(id);
}

} // namespace

// Lets QTest store the optional in a data column and QFETCH read it back, so a row can say "no
// version" apart from version 0.
Q_DECLARE_METATYPE(OptVersion)

// The goals tab's actions: one at a time across every goal, the reload before the slot
// frees, the lines they leave, and the requests they send.
class TestProjectGoalsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Declared after the fixture, so that it is also destroyed before it, the same order that
    // cleanup() follows.
    std::unique_ptr<ProjectGoalsModel> model;
    int reloads = 0;
    // The goal that was busy at each reload, one entry per call. An empty entry would mean that
    // the slot was freed before the reload ran.
    QStringList busyDuringReload;
    QStringList opened; // "billing", "metrics", "chat:<goal>"

    // Gives the model callbacks that only record. The reload hands in no goals, so whatever
    // changes in the goals or their tree during a test comes from the test itself and not from a
    // reload.
    void makeModel()
    {
        ProjectGoalsModel::Callbacks callbacks;
        // The lambda looks the model up when it is called, not when it is made: at this point the
        // new model does not exist yet and is assigned on the last line.
        callbacks.onChanged = [this]() -> QCoro::Task<void> {
            ++reloads;
            busyDuringReload.append(model->busyId());
            co_return;
        };
        callbacks.onOpenBilling = [this] { opened.append(QStringLiteral("billing")); };
        callbacks.onOpenMetrics = [this] { opened.append(QStringLiteral("metrics")); };
        callbacks.onOpenOwnerChat = [this](const ProjectGoal& g) { opened.append(QStringLiteral("chat:") + g.id); };
        model = std::make_unique<ProjectGoalsModel>(slug, callbacks, projectGoalsServices(*f->client));
    }

    // The service refuses goal A's notes (or takes them), once `held` lets the reply go.
    void answerNotesOnA(const HeldReply& held, bool refused = true) const
    {
        // The handler keeps its own copy of `held`, so the copies have to share one gate: the test
        // releases its own and the waiting reply goes out. The refusal carries a code beside its
        // text, which lets a test see which of the two the model shows.
        f->server.handle("POST", goalPath("A") + "/revise",
                         [held, refused](const httplib::Request&, httplib::Response& res) {
                             // Blocks the service's thread, not the test's, so the test can go on
                             // using the model while the request is open.
                             held.wait();
                             res.status = refused ? 409 : 200;
                             res.set_content(refused ? R"({"code":"goal_not_revisable","error":"Not now"})"
                                                     : R"({"ok":true,"route":"next_cycle"})",
                                             "application/json");
                         });
    }

    // Puts both lines and their goals into one string, so that one comparison also proves the
    // other line empty. With nothing to show it reads "error  '' notice  ''", with two blanks
    // where the missing id would stand. The four values go in with one arg() call, so a percent
    // sign inside a text is not taken for a placeholder.
    QString lines() const
    {
        return QStringLiteral("error %1 '%2' notice %3 '%4'")
            .arg(model->errorId(), model->errorText(), model->noticeId(), model->noticeText());
    }

private Q_SLOTS:
    // QTest calls this before each data row too, not only before each test function, so scripts,
    // recorded requests and counters never carry over from one row to the next.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        reloads = 0;
        busyDuringReload.clear();
        opened.clear();
        makeModel();
    }
    // The model goes first because its services were built over the fixture's client. Resetting a
    // model that a test has already dropped does nothing.
    void cleanup()
    {
        model.reset();
        f.reset();
    }

    // A list longer than the tree built at once shows once its tree, built apart, is in: until
    // then the goals shown before stay with their tree. Of the lists handed in meanwhile only
    // the newest ever shows; the one shown handed in again drops those on their way, and a
    // short one shows at once. The cards are drawn again only for what shows.
    void aLongListShowsOnceItsTreeIsIn_data()
    {
        // The lists are named here and built in the test. "long" and "newer" hold one goal more
        // than builtAtOnce, the smallest size whose tree is built apart; "shown" and "short" hold
        // 2 and 3.
        QTest::addColumn<QStringList>("handed");
        QTest::addColumn<QStringList>("shown"); // what shows at each redraw
        QTest::newRow("a long list") << QStringList{"long"} << QStringList{"long"};
        QTest::newRow("a newer one meanwhile") << QStringList{"long", "newer"} << QStringList{"newer"};
        QTest::newRow("the same one twice") << QStringList{"long", "long"} << QStringList{"long"};
        // Handing in what already shows causes no redraw of its own but makes the pending "long"
        // out of date. So "newer" is the only entry expected, although three lists are handed in.
        QTest::newRow("the one shown again, then a newer")
            << QStringList{"long", "shown", "newer"} << QStringList{"newer"};
        QTest::newRow("a short one meanwhile") << QStringList{"long", "short"} << QStringList{"short"};
    }
    // Holds the workers back while the lists are handed in, so the state before and after the
    // trees arrive can be checked without depending on timing.
    void aLongListShowsOnceItsTreeIsIn()
    {
        QFETCH(QStringList, handed);
        QFETCH(QStringList, shown);
        // Ids are the list's name and a running number, such as "long0" and "long1". That makes
        // the ids differ between lists and lets the redraw check below read the name back from the
        // first goal.
        const auto listOf = [](const QString& name, qsizetype count) {
            QList<ProjectGoal> goals;
            for (qsizetype i = 0; i < count; ++i)
                goals.append(goal(name + QString::number(i)));
            return goals;
        };
        const QMap<QString, QList<ProjectGoal>> lists{
            {"shown", listOf(QStringLiteral("shown"), 2)},
            {"short", listOf(QStringLiteral("short"), 3)},
            {"long", listOf(QStringLiteral("long"), ProjectGoalsModel::builtAtOnce + 1)},
            {"newer", listOf(QStringLiteral("newer"), ProjectGoalsModel::builtAtOnce + 1)},
        };
        // Shown before the signal is connected, so this first redraw is not among the recorded
        // ones. The comparison right after it needs no waiting, as two goals are few enough to be
        // built at once.
        model->setGoals(lists["shown"]);
        QCOMPARE(model->goals(), lists["shown"]);
        QStringList redrawn;
        // A comparison that fails in this lambda marks the test as failed but returns from the
        // lambda only. The name is then not appended, so the final comparison of redraws differs
        // as well.
        connect(model.get(), &ProjectGoalsModel::changed, this, [&] {
            // The goals and their tree agree at every redraw.
            QCOMPARE(model->tree().size(), model->goals().size());
            // Equal sizes would not be enough: "long" and "newer" have the same length, so the
            // tree of one would fit the goals of the other by count. Finding the last goal's id at
            // the last position ties the tree to this very list.
            QCOMPARE(model->tree().indexOf(model->goals().last().id), model->goals().size() - 1);
            // Takes the last digit off the first goal's id: "newer0" becomes "newer", the name
            // used in the table.
            redrawn.append(model->goals().first().id.chopped(1));
        });
        // The trees built apart wait until the checks of what shows meanwhile are done.
        HeldWorkers workers;
        // No events are processed between the lists, so they follow each other as directly as a
        // burst of reloads would.
        for (const QString& name : handed)
            model->setGoals(lists[name]);
        // The row that ends with "short" is left out because that list shows at once and has
        // already replaced the first one. In the other rows the last list is a long one whose tree
        // still waits.
        if (handed.last() != QLatin1String("short")) {
            // Built apart: what showed before shows on.
            QCOMPARE(model->goals(), lists["shown"]);
            QCOMPARE(model->tree().size(), 2);
        }
        workers.release();
        // Has to run the event loop: a tree built by a worker reaches the model on this thread
        // only once events are handled.
        QTRY_COMPARE(model->goals(), lists[handed.last()]);
        QCOMPARE(redrawn, shown);
    }

    // What the cards inside the goal cards, the creation form and "Start with AI" send holds the
    // screen's work until it has ended (so the screen's model is kept and the app waits for it),
    // whether the card's model was made before the work was handed in or after, and the sheet's
    // model also when its sheet went meanwhile; the request is sent once.
    // Goals handed in again follow into the tab's tree: one replaced in its place shows its new
    // record in its section, one that ends moves to "Finished", one that gains a parent becomes
    // a subgoal, one added or taken away changes the roots; the same goals tell nobody.
    void goalsHandedInAgainFollowIntoTheTree_data()
    {
        // "told" is the number of changed signals the second hand-in may send: one for a real
        // change, none for equal goals. Two would mean that the cards are drawn twice for one
        // change.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("told");
        QTest::newRow("the same goals") << "none" << 0;
        QTest::newRow("one goal's progress") << "progress" << 1;
        QTest::newRow("one goal ended") << "ended" << 1;
        QTest::newRow("one goal became a subgoal") << "parent" << 1;
        QTest::newRow("one goal added") << "added" << 1;
        QTest::newRow("one goal removed") << "removed" << 1;
    }
    // Changes one thing in a list of three, hands it in again and compares the model's tree with
    // one built from scratch. Whatever shortcut the model takes for a small change, the result
    // must not differ from the full build.
    void goalsHandedInAgainFollowIntoTheTree()
    {
        QFETCH(QString, change);
        QFETCH(int, told);
        // A fixed time, given both to the model and to the tree made for comparison, so the two
        // cannot differ merely because the clock moved on between them.
        const QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(9, 0), Qt::UTC);
        model->setClock([now] { return now; });
        QList<ProjectGoal> goals{goal(QStringLiteral("A")), goal(QStringLiteral("B")), goal(QStringLiteral("C"))};
        model->setGoals(goals);
        if (change == QLatin1String("progress"))
            goals[1].current = 12;
        if (change == QLatin1String("ended"))
            goals[1].status = QStringLiteral("completed");
        // C, at position 2, gets A as its parent. It has to leave the roots and turn up among the
        // children of position 0.
        if (change == QLatin1String("parent"))
            goals[2].parentGoalId = QStringLiteral("A");
        if (change == QLatin1String("added"))
            goals.append(goal(QStringLiteral("D")));
        // Removing the first goal moves B from position 1 to 0 and C from 2 to 1. The tree speaks
        // in positions, so one that kept its old numbers would point at the wrong goals here.
        if (change == QLatin1String("removed"))
            goals.removeAt(0);
        // Set up after the first hand-in, so it counts only the signals of the second.
        QSignalSpy changed(model.get(), &ProjectGoalsModel::changed);
        model->setGoals(goals);
        QCOMPARE(changed.size(), told);
        QCOMPARE(model->goals(), goals);
        // The reference: the same goals and the same time, with no earlier tree behind it.
        const ProjectGoalTree fresh(goals, now);
        QCOMPARE(model->tree().roots(), fresh.roots());
        for (const auto section : {ProjectGoalTree::Section::waitingForYou, ProjectGoalTree::Section::inFlight,
                                   ProjectGoalTree::Section::finished})
            QCOMPARE(model->tree().section(section), fresh.section(section));
        // Compares the children goal by goal, because equal roots and sections would not show a
        // subgoal hung under the wrong parent. Both sides are copied into lists to be compared by
        // their content.
        for (qsizetype i = 0; i < goals.size(); ++i) {
            const auto kept = model->tree().children(i);
            const auto made = fresh.children(i);
            QCOMPARE(QList<qsizetype>(kept.begin(), kept.end()), QList<qsizetype>(made.begin(), made.end()));
        }
    }

    // The tab's own state (an open subgoal, a form, a confirmation, a line, an action's busy
    // mark and its outcome) redraws the cards over the tree as it stands: only goals that
    // change the tree's shape build it again.
    void onlyTheGoalsShapeBuildsTheTree_data()
    {
        // "builds" counts the trees built after the first hand-in. Progress on a goal leaves
        // parents and order as they are and expects 0; an added goal changes the shape and expects
        // 1.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("builds");
        QTest::newRow("a subgoal opened") << "toggle" << 0;
        QTest::newRow("a revision form opened") << "revision" << 0;
        QTest::newRow("a stop asked") << "stop" << 0;
        QTest::newRow("stages edited") << "stages" << 0;
        QTest::newRow("a notice") << "notice" << 0;
        QTest::newRow("an action with its busy mark and outcome") << "raise" << 0;
        QTest::newRow("one goal's progress") << "progress" << 0;
        QTest::newRow("one goal added") << "added" << 1;
    }
    // Uses the model's own build counter, since a needless rebuild would give an equal tree and
    // could not be noticed from the result.
    void onlyTheGoalsShapeBuildsTheTree()
    {
        QFETCH(QString, change);
        QFETCH(int, builds);
        QList<ProjectGoal> goals{goal(QStringLiteral("A")), goal(QStringLiteral("B")), goal(QStringLiteral("C"))};
        // Makes C a subgoal of A, so that the row that opens A has something below it to show.
        goals[2].parentGoalId = QStringLiteral("A");
        model->setGoals(goals);
        const qint64 before = model->treeBuilds();
        // Fixes the starting point: the first hand-in builds exactly one tree, and the count of
        // each row is taken from there.
        QCOMPARE(before, qint64(1));
        QSignalSpy changed(model.get(), &ProjectGoalsModel::changed);
        if (change == QLatin1String("toggle"))
            model->toggle(QStringLiteral("A"));
        if (change == QLatin1String("revision"))
            model->toggleRevision(QStringLiteral("B"));
        if (change == QLatin1String("stop"))
            model->askStop(QStringLiteral("B"));
        if (change == QLatin1String("stages"))
            model->editStages(QStringLiteral("A"));
        if (change == QLatin1String("notice"))
            model->notify(QStringLiteral("B"), QStringLiteral("Ceiling raised."));
        // The fullest of the actions here: it marks A busy, sends, reloads and leaves a notice.
        // The reload callback hands in no goals, so a build counted here could only come from the
        // action's own redraws.
        if (change == QLatin1String("raise")) {
            f->server.script("PATCH", goalPath("A"), {200, R"({"budget":{"from":3,"to":6,"dimension":"cycles"}})"});
            runTask(model->raiseBudget(goals[0]));
            QCOMPARE(reloads, 1);
            QCOMPARE(busyDuringReload, QStringList{QStringLiteral("A")});
        }
        // A changed record in an unchanged place. The model has to take the new progress into its
        // tree without building it again, which the last comparison checks.
        if (change == QLatin1String("progress")) {
            goals[1].current = 12;
            model->setGoals(goals);
        }
        if (change == QLatin1String("added")) {
            goals.append(goal(QStringLiteral("D")));
            model->setGoals(goals);
        }
        // Without this a row that did nothing at all would pass with 0 builds.
        QVERIFY(changed.size() > 0);
        QCOMPARE(model->treeBuilds() - before, qint64(builds));
        // Not building again must not leave the tree out of date, so it is compared with a new one
        // made from the model's present goals and time.
        QCOMPARE(model->tree(), ProjectGoalTree(model->goals(), model->now()));
    }

    // "madeFirst" says whether the card's model exists before setWork is called. A card made later
    // can be given the work as it is made, while one that is already there has to be reached by
    // setWork itself; hence both orders for the four cards.
    void aCardWriteHoldsTheScreensWork_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("madeFirst");
        for (const char* write : {"hire", "work plan", "failure drop", "path change"}) {
            QTest::addRow("%s", write) << QString::fromLatin1(write) << false;
            QTest::addRow("%s, card made before", write) << QString::fromLatin1(write) << true;
        }
        QTest::newRow("new goal") << QStringLiteral("new goal") << false;
        QTest::newRow("start with AI") << QStringLiteral("start with AI") << false;
        QTest::newRow("start with AI, its sheet gone") << QStringLiteral("start with AI, sheet gone") << false;
    }
    // Each branch prepares one kind of write and leaves in `start` the call that sends it. The
    // shared part below then holds the reply, starts the write and checks the work before, during
    // and after it.
    void aCardWriteHoldsTheScreensWork()
    {
        QFETCH(QString, write);
        QFETCH(bool, madeFirst);
        const QString id = QStringLiteral("g1");
        WorkInFlight work;
        // In the rows "card made before" this waits until the branches below have created the
        // card's model.
        if (!madeFirst)
            model->setWork(&work);
        std::string method = "POST";
        std::string path;
        // Only stored by the branches. It must not run before the held handler is in place and the
        // work was seen to be idle.
        std::function<QCoro::Task<void>()> start;
        std::unique_ptr<GoalAutoStartModel> autoStart; // "Start with AI": the sheet's model
        if (write == QLatin1String("hire")) {
            path = goalPath("g1") + "/staffing";
            // A hire needs a loaded candidate who is ready; without one canHire() is false and no
            // request would go out. This reply answers the GET, while the held one further down
            // answers the POST on the same path.
            f->server.script("GET", path,
                             {200, R"({"candidate":{"listing_id":"lst_1","name":"Ines","ready":true}})"});
            GoalStaffingModel& staffing = model->staffing(id);
            runTask(staffing.load());
            QVERIFY(staffing.canHire());
            // The reference stays good after this block ends, as the staffing model is kept by the
            // tab's model and not by the block.
            start = [&staffing] { return staffing.hire(); };
        } else if (write == QLatin1String("work plan")) {
            path = goalPath("g1") + "/work-plan";
            // Called for its side effect: it makes the card's model now, ahead of the late
            // setWork. The lambda asks for it again by the same id when the write starts.
            model->workPlan(id);
            start = [this, id] { return model->workPlan(id).letThemDecide(); };
        } else if (write == QLatin1String("failure drop")) {
            path = goalPath("g1") + "/failures";
            // Makes this card's model early too, for the same reason as the work plan's.
            model->failures(id);
            GoalFailureResolution open;
            open.id = QStringLiteral("r1");
            open.failedChildGoalID = QStringLiteral("c1");
            start = [this, id, open] { return model->failures(id).waive(open); };
        } else if (write == QLatin1String("path change")) {
            // The only branch that sends a PATCH. The held handler and both request counts use
            // `method`, so it has to be changed here.
            method = "PATCH";
            path = goalPath("g1") + "/plan-outline";
            const ProjectGoal g = goal(id);
            model->planOutline(g);
            start = [this, g] {
                GoalPlanOutlineModel& outline = model->planOutline(g);
                // Gives the outline a change to save; the title is set only as the write starts.
                outline.setNewTitle(QStringLiteral("Book the fair stand"));
                return outline.save();
            };
        } else if (write.startsWith(QLatin1String("start with AI"))) {
            path = "/api/v2/projects/shop/goals/auto-start";
            // startWithAI() hands over a bare pointer and the caller owns it. Holding it outside
            // the tab's model is what lets one row destroy it while its request is still open.
            autoStart.reset(model->startWithAI());
            autoStart->setObjective(QStringLiteral("Sell 40 mugs at the fair"));
            start = [&autoStart] { return autoStart->start(); };
        } else {
            path = "/api/v2/projects/shop/goals";
            // The creation form sends nothing for a blank objective, so it needs a text first.
            model->creation().setDraft(QStringLiteral("Sell 40 mugs at the fair"));
            start = [this] { return model->creation().create(); };
        }
        HeldReply held;
        // One reply serves the different writes. It is held, so the time between sending and
        // ending is long enough to look at the work.
        f->server.handle(method, path, [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"id":"g2","objective":"Sell 40 mugs at the fair","status":"active"})",
                            "application/json");
        });
        if (madeFirst)
            model->setWork(&work);
        // Making cards, loading the staffing and handing in the work must leave nothing held;
        // otherwise the check during the request would prove nothing.
        QVERIFY(!work.any());
        auto sending = start();
        // Waits until the service has the request, so the check that follows looks at a write that
        // is really on its way.
        QTRY_COMPARE(f->server.requests(method, path).size(), size_t(1));
        QVERIFY(work.any());
        // Drops the sheet's model and handles the events that are pending, so that any clean-up
        // put off until then has run too. The work must still be held, by the request itself.
        if (write.endsWith(QLatin1String("sheet gone"))) {
            autoStart.reset();
            drainEvents();
            QVERIFY(work.any());
        }
        held.release();
        // The work has to be given back by the time the task is done, not at some later event, so
        // it is checked directly after this wait.
        QTRY_VERIFY(sending.isReady());
        QVERIFY(!work.any());
        QCOMPARE(f->server.requests(method, path).size(), size_t(1));
    }

    // While goal A's raise is on its way, B's actions send nothing and show nothing; the
    // slot frees only after the reload, which still sees A busy.
    void oneActionAtATimeAcrossGoals()
    {
        // B's actions are run to their end while A's reply is held. They can end there only
        // because they turn back at the busy slot instead of waiting for it.
        HeldReply held;
        f->server.handle("PATCH", goalPath("A"), [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"budget":{"from":3,"to":6,"dimension":"cycles"}})", "application/json");
        });
        // A reply is ready for B, so a request that slipped through would be answered and counted
        // instead of failing in some other way.
        f->server.script("PATCH", goalPath("B"), {200, "{}"});
        model->notify(QStringLiteral("B"), QStringLiteral("Ceiling raised."));
        auto raising = model->raiseBudget(goal(QStringLiteral("A")));
        // Checked without running any events: the action takes the slot before create-and-send
        // gives control back, so a second press in the same moment already finds it taken.
        QCOMPARE(model->busyId(), QStringLiteral("A"));
        QCOMPARE(lines(), QStringLiteral("error  '' notice  ''")); // the earlier notice is gone

        runTask(model->transition(goal(QStringLiteral("B")), QStringLiteral("pause")));
        // B has no pending review, which alone would leave an error line. That the lines stay
        // empty shows that the busy slot is looked at before the review is checked.
        runTask(model->decide(goal(QStringLiteral("B")), QStringLiteral("accept"), QString()));
        // Gives the revision a text, so that a blank note cannot be the reason why nothing is
        // sent.
        model->setReviseText(QStringLiteral("Shorter"));
        runTask(model->revise(goal(QStringLiteral("B"))));
        QCOMPARE(model->busyId(), QStringLiteral("A"));
        QCOMPARE(lines(), QStringLiteral("error  '' notice  ''"));
        QVERIFY(!model->isBusy(QStringLiteral("B")));

        held.release();
        runTask(std::move(raising));
        QCOMPARE(busyDuringReload, QStringList{QStringLiteral("A")});
        QCOMPARE(model->busyId(), QString());
        // The notice is made from the reply's budget: from 3, to 6, dimension "cycles" gives "3 →
        // 6 cycles".
        QCOMPARE(lines(), QStringLiteral("error  '' notice A 'Ceiling raised: 3 \u2192 6 cycles'"));
        QCOMPARE(f->server.requests("PATCH", goalPath("B")).size(), size_t(0));
        // Counts requests of whatever kind, so it also covers the decision and the revision, which
        // would have been POSTs and not PATCHes.
        QCOMPARE(f->server.requests().size(), size_t(1));
    }

    // What each action leaves: a reload and no line on success (a notice for a raise), the
    // error text and no reload on failure.
    void outcomes_data()
    {
        // "reloads" and "lines" are what the action must leave behind. The lines are given in the
        // form that lines() produces, with the goal's id after "error" or "notice".
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("reloads");
        QTest::addColumn<QString>("lines");
        QTest::newRow("a stop reloads and shows nothing") << "stop" << 200 << QByteArray("{}") << 1
                                                          << "error  '' notice  ''";
        // The reply has no budget to quote, so the notice falls back to the plain sentence without
        // numbers.
        QTest::newRow("a raise without a budget") << "raise" << 200 << QByteArray("{}") << 1
                                                  << "error  '' notice g 'Ceiling raised.'";
        // For a resume, a known code wins over the service's own message: "Parent is paused" is
        // not shown.
        QTest::newRow("a refused resume shows its code's text")
            << "resume" << 409 << QByteArray(R"({"code":"goal_parent_paused","error":"Parent is paused"})") << 0
            << "error g 'Its parent goal is paused \u2014 resume the parent and this work wakes with it.' notice  ''";
        QTest::newRow("a resume refused with an unknown code shows the message")
            << "resume" << 409 << QByteArray(R"({"code":"odd","error":"Not now"})") << 0 << "error g 'Not now' notice  ''";
        // The same code as in the resume row, but a pause does not turn it into a text of its own.
        // With the message empty as well, the general fallback is left.
        QTest::newRow("a pause refused without a message")
            << "pause" << 409 << QByteArray(R"({"code":"goal_parent_paused","error":""})") << 0
            << "error g 'Could not apply this decision.' notice  ''";
        QTest::newRow("a pause refused with a message") << "pause" << 409
                                                        << QByteArray(R"({"code":"x","error":"Already paused"})") << 0
                                                        << "error g 'Already paused' notice  ''";
        QTest::newRow("a failure without a code shows its description")
            << "cancel" << 404 << QByteArray(R"({"error":"Goal not found"})") << 0 << "error g 'Goal not found' notice  ''";
    }
    // The three kinds of action share one path and method, so a single script serves each row.
    // Whatever is neither "raise" nor "cancel" goes to transition() under its own name.
    void outcomes()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(int, reloads);
        QFETCH(QString, lines);
        f->server.script("PATCH", goalPath("g"), {status, reply.toStdString()});
        const ProjectGoal g = goal(QStringLiteral("g"), QStringLiteral("paused"));
        if (action == QLatin1String("raise"))
            runTask(model->raiseBudget(g));
        else if (action == QLatin1String("cancel"))
            runTask(model->cancelSubgoal(g));
        else
            runTask(model->transition(g, action));
        // The fetched columns hide the members of the same name, so the recorded values are
        // reached through `this`.
        QCOMPARE(this->reloads, reloads);
        QCOMPARE(this->lines(), lines);
        QCOMPARE(model->busyId(), QString());
    }

    // The review request: both ids one encoded path segment, the feedback as typed and the
    // goal's version exactly (0 without one).
    void reviewRequest_data()
    {
        // The expected body is written out in full for each row, including the empty feedback and
        // the version 0 that are sent when there is nothing to say.
        QTest::addColumn<QString>("decision");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<OptVersion>("version");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("an acceptance without a version")
            << "accept" << "" << OptVersion()
            << QByteArray(R"({"decision":"accept","feedback":"","expected_goal_version":0})");
        QTest::newRow("feedback keeps its blanks")
            << "needs_work" << "  Shorter posts,\nplease.  " << OptVersion(7)
            << QByteArray(R"({"decision":"needs_work","feedback":"  Shorter posts,\nplease.  ","expected_goal_version":7})");
        // This is 2^53 + 1, the first whole number a double cannot hold. Passed through a double
        // it would go out as 9007199254740992 and name another version of the goal.
        QTest::newRow("a version past double precision")
            << "accept" << "" << OptVersion(9007199254740993)
            << QByteArray(R"({"decision":"accept","feedback":"","expected_goal_version":9007199254740993})");
    }
    void reviewRequest()
    {
        QFETCH(QString, decision);
        QFETCH(QString, feedback);
        QFETCH(OptVersion, version);
        QFETCH(QByteArray, body);
        // The reply is registered under the decoded path, where a slash inside an id looks like
        // any other. Whether the ids were encoded is therefore checked separately below, against
        // the path as it was sent.
        f->server.script("POST", "/api/v2/projects/shop/goals/g 1/x/runs/run/2/review", {200, "{}"});
        runTask(model->decide(underReview(QStringLiteral("g 1/x"), QStringLiteral("run/2"), version), decision, feedback));
        // "g 1/x" has to arrive as "g%201%2Fx" and "run/2" as "run%2F2"; an unencoded slash would
        // split an id into two segments and address something else.
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("POST"),
                                                     QStringLiteral("/api/v2/projects/shop/goals/g%201%2Fx/runs/run%2F2/review"),
                                                     body);
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(reloads, 1);
    }

    // A decision that fails its checks shows why, sends nothing and leaves the slot free.
    void reviewChecks_data()
    {
        // "pending" and "runId" are separate because a review can be missing altogether or be
        // there without a run id. Both end in the same text.
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("runId");
        QTest::addColumn<QString>("decision");
        QTest::addColumn<QString>("feedback");
        QTest::addColumn<QString>("error");
        QTest::newRow("no pending review") << false << "" << "accept" << "" << ProjectGoalsModel::noLongerAwaitingText;
        QTest::newRow("an empty run id") << true << "" << "accept" << "" << ProjectGoalsModel::noLongerAwaitingText;
        // Feedback of blanks, line breaks and tabs counts as none. Only the check ignores them;
        // feedback that is sent keeps its blanks.
        QTest::newRow("a revision with blank feedback") << true << "run-1" << "needs_work" << " \n\t "
                                                        << ProjectGoalsModel::describeChangeText;
    }
    void reviewChecks()
    {
        QFETCH(bool, pending);
        QFETCH(QString, runId);
        QFETCH(QString, decision);
        QFETCH(QString, feedback);
        QFETCH(QString, error);
        // Starts from a goal that has a review and a version, and then takes away only what the
        // row is about.
        ProjectGoal g = underReview(QStringLiteral("g"), runId, 3);
        if (!pending)
            g.pendingReview.reset();
        runTask(model->decide(g, decision, feedback));
        QCOMPARE(model->errorId(), QStringLiteral("g"));
        QCOMPARE(model->errorText(), error);
        QCOMPARE(model->busyId(), QString());
        // No reply is scripted in this test, as the checks must stop the decision before it
        // reaches the network.
        QVERIFY(f->server.requests().empty());
        QCOMPARE(reloads, 0);
    }

    // The note goes out trimmed; success closes the form and shows the outcome line after
    // the reload; a coded refusal shows its code's text and keeps the form and the note.
    void revisionNote()
    {
        f->server.script("POST", goalPath("g") + "/revise", {200, R"({"ok":true,"route":"follow_up"})"});
        const ProjectGoal g = goal(QStringLiteral("g"), QStringLiteral("failed"));
        // The form is opened before the text is set, because opening a form empties the note.
        model->toggleRevision(g.id);
        model->setReviseText(QStringLiteral(" \n Shorter posts, please.\t\n"));
        QVERIFY(model->canSendNote(g.id));
        runTask(model->revise(g));
        // Has to be checked before the second note goes out, since it expects the service to have
        // seen a single request.
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("POST"),
                                                     QStringLiteral("/api/v2/projects/shop/goals/g/revise"),
                                                     QByteArray(R"({"note":"Shorter posts, please."})"));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        QCOMPARE(model->reviseId(), QString());
        QCOMPARE(model->reviseText(), QString());
        QCOMPARE(reloads, 1);
        QCOMPARE(lines(), QStringLiteral("error  '' notice g 'Follow-up goal started with your note.'"));

        // The second part refuses a new note for the same goal. The reload count stays at the 1
        // left by the first note, which shows that a refusal does not reload.
        f->server.script("POST", goalPath("g") + "/revise",
                         {409, R"({"code":"goal_already_terminal","error":"Goal is terminal"})"});
        model->toggleRevision(g.id);
        model->setReviseText(QStringLiteral("Try again"));
        runTask(model->revise(g));
        QCOMPARE(model->reviseId(), g.id);
        QCOMPARE(model->reviseText(), QStringLiteral("Try again"));
        QCOMPARE(lines(), QStringLiteral("error g 'This goal has already finished \u2014 a note cannot reopen it.' "
                                         "notice  ''"));
        QCOMPARE(reloads, 1);
        QCOMPARE(model->busyId(), QString());

        // The form and its note are still there from the refusal before, so the note can be sent
        // again without opening anything. The code is unknown this time, and the service's message
        // is shown instead.
        f->server.script("POST", goalPath("g") + "/revise", {409, R"({"code":"odd","error":"Not today"})"});
        runTask(model->revise(g));
        QCOMPARE(model->errorText(), QStringLiteral("Not today"));
    }

    // The service took the note as it stood when sent; what the owner typed on meanwhile stays
    // in the open form, to be sent next.
    void typingOnWhileRevisingKeepsTheNote()
    {
        HeldReply held;
        // Counted on the service's thread and read on the test's, hence atomic.
        std::atomic<int> posts = 0;
        const std::string path = goalPath("g") + "/revise";
        f->server.handle("POST", path, [held, &posts](const httplib::Request&, httplib::Response& res) {
            ++posts;
            held.wait();
            res.set_content(R"({"ok":true,"route":"follow_up"})", "application/json");
        });
        const ProjectGoal g = goal(QStringLiteral("g"), QStringLiteral("failed"));
        model->toggleRevision(g.id);
        model->setReviseText(QStringLiteral("Shorter posts"));
        auto sending = model->revise(g);
        // Once the request has arrived its body is fixed, so the text set next can only be a later
        // one.
        QTRY_COMPARE(posts.load(), 1);
        model->setReviseText(QStringLiteral("Shorter posts, please."));
        held.release();
        QTRY_VERIFY(sending.isReady());
        QCOMPARE(model->reviseId(), g.id);
        QCOMPARE(model->reviseText(), QStringLiteral("Shorter posts, please."));
        QCOMPARE(reloads, 1);
        // The longer note can be sent right away: the slot is free again and the form is still
        // open with a text in it.
        QVERIFY(model->canSendNote(g.id));
        const auto sent = f->server.requests("POST", path);
        QCOMPARE(sent.size(), size_t(1));
        // The body holds the note as it was when sent, although the model's text was changed
        // before the reply.
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(sent.front().body)).object().value("note"),
                 QJsonValue("Shorter posts"));
    }

    void blankNoteSendsNothing()
    {
        const ProjectGoal g = goal(QStringLiteral("g"));
        model->toggleRevision(g.id);
        model->setReviseText(QStringLiteral(" \n\t "));
        // The button and the action are checked separately, as revise() has to refuse a blank note
        // by itself even if it is called while the button is off.
        QVERIFY(!model->canSendNote(g.id));
        runTask(model->revise(g));
        QVERIFY(f->server.requests().empty());
        QCOMPARE(model->reviseId(), g.id);
    }

    // One form in the tab: opening B's closes A's and empties the note; a note sent from
    // A while the owner writes in B's form leaves B's form and note alone.
    void oneRevisionForm()
    {
        model->toggleRevision(QStringLiteral("A"));
        model->setReviseText(QStringLiteral("For A"));
        // Leaves an error under A, to show that opening another form clears the lines as well as
        // the note.
        model->fail(QStringLiteral("A"), QStringLiteral("Could not save your note."));
        model->toggleRevision(QStringLiteral("B"));
        QCOMPARE(model->reviseId(), QStringLiteral("B"));
        QCOMPARE(model->reviseText(), QString());
        QCOMPARE(lines(), QStringLiteral("error  '' notice  ''"));
        // The same call on the goal whose form is open closes it.
        model->toggleRevision(QStringLiteral("B"));
        QCOMPARE(model->reviseId(), QString());

        HeldReply held;
        f->server.handle("POST", goalPath("A") + "/revise", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok":true,"route":"review"})", "application/json");
        });
        model->toggleRevision(QStringLiteral("A"));
        model->setReviseText(QStringLiteral("For A"));
        auto sending = model->revise(goal(QStringLiteral("A")));
        // Off while A's own note is on its way, though the form is open and has a text.
        QVERIFY(!model->canSendNote(QStringLiteral("A")));
        model->toggleRevision(QStringLiteral("B"));
        model->setReviseText(QStringLiteral("For B"));
        held.release();
        runTask(std::move(sending));
        QCOMPARE(model->reviseId(), QStringLiteral("B"));
        QCOMPARE(model->reviseText(), QStringLiteral("For B"));
        // The outcome line still appears after the owner moved on to B's form; only the form and
        // the note are left alone. The route "review" chooses this sentence.
        QCOMPARE(model->noticeText(), QStringLiteral("Sent back for revision with your note."));
    }

    // A refused note belongs to the form it was sent from: refused after the owner opened
    // another goal's form, it leaves no line under that goal's card; the tab still names it
    // under the goal the note was about.
    void aRefusalKeepsToItsForm()
    {
        // The form is moved to B while A's refusal is still held, so the refusal arrives when A's
        // form is no longer the open one.
        HeldReply held;
        answerNotesOnA(held);
        model->toggleRevision(QStringLiteral("A"));
        model->setReviseText(QStringLiteral("For A"));
        auto sending = model->revise(goal(QStringLiteral("A")));
        model->toggleRevision(QStringLiteral("B"));
        held.release();
        runTask(std::move(sending));
        QCOMPARE(model->reviseId(), QStringLiteral("B"));
        // No line and an empty line count as the same here.
        QCOMPARE(model->errorLine(goal(QStringLiteral("B"))).value_or(QString()), QString());
        // The text belongs to the code "goal_not_revisable"; the reply's own "Not now" is not
        // shown.
        QCOMPARE(model->errorLine(goal(QStringLiteral("A"))).value_or(QString()),
                 QStringLiteral("There is nothing to revise on this goal right now."));
    }

    // A note on its way frees no second one; when it ends the tab draws again, with the
    // refusal under the goal's card and its send button free, or the form closed.
    void aNoteEndsInTheKeptTab_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("refused") << true;
        QTest::newRow("taken") << false;
    }
    void aNoteEndsInTheKeptTab()
    {
        QFETCH(bool, refused);
        HeldReply held;
        // With `refused` false the same path answers with success, so both rows run the same steps
        // up to the reply.
        answerNotesOnA(held, refused);
        model->toggleRevision(QStringLiteral("A"));
        model->setReviseText(QStringLiteral("For A"));
        auto sending = model->revise(goal(QStringLiteral("A")));
        QVERIFY(model->isSendingNote());
        QVERIFY(!model->canSendNote(QStringLiteral("A")));
        // Made after the note was sent, so the redraws at the start are not counted and an entry
        // means that the tab was told of the end.
        QSignalSpy drawn(model.get(), &ProjectGoalsModel::changed);
        held.release();
        runTask(std::move(sending));
        QVERIFY(!drawn.isEmpty());
        QVERIFY(!model->isSendingNote());
        QCOMPARE(model->errorLine(goal(QStringLiteral("A"))).value_or(QString()),
                 refused ? QStringLiteral("There is nothing to revise on this goal right now.") : QString());
        QCOMPARE(model->reviseId(), refused ? QStringLiteral("A") : QString());
        // After a refusal the form still holds "For A", so it can be sent again. After a success
        // the form is closed and there is nothing to send.
        QCOMPARE(model->canSendNote(QStringLiteral("A")), refused);
    }

    // Each door's control: the ceiling dialog, billing, metrics, the owner's chat, or a
    // confirmation sent at once; a door without a control does nothing.
    void doors_data()
    {
        // Each row names the one trace its door may leave and keeps the others empty, so a door
        // that does two things at once fails.
        QTest::addColumn<QString>("door");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("confirmRaise");
        QTest::addColumn<QString>("request");
        QTest::newRow("raise the ceiling only opens the dialog") << "raise_budget" << "" << "g" << "";
        QTest::newRow("add funds") << "add_funds" << "billing" << "" << "";
        QTest::newRow("record a measurement") << "record_measurement" << "metrics" << "" << "";
        QTest::newRow("open the employee") << "fix_brain_model" << "chat:g" << "" << "";
        QTest::newRow("confirm a sign-in") << "confirm_access" << "" << "" << "/api/v2/projects/shop/goals/g/access";
        QTest::newRow("confirm an action") << "confirm_effect" << "" << "" << "/api/v2/projects/shop/goals/g/effect";
        QTest::newRow("a door without a control") << "staff" << "" << "" << "";
    }
    void doors()
    {
        QFETCH(QString, door);
        QFETCH(QString, opened);
        QFETCH(QString, confirmRaise);
        QFETCH(QString, request);
        // Both confirmations are answered in each row. A door that used the wrong one would get
        // its reply and then fail on the path, not on a missing script.
        f->server.script("POST", goalPath("g") + "/access", {200, "{}"});
        f->server.script("POST", goalPath("g") + "/effect", {200, "{}"});
        ProjectGoal g = goal(QStringLiteral("g"), QStringLiteral("paused"));
        g.unblock = GoalUnblock();
        g.unblock->door = door;
        model->runDoor(g);
        QCOMPARE(this->opened.join(QLatin1Char(',')), opened);
        QCOMPARE(model->confirmRaiseId(), confirmRaise);
        // For a confirmation the slot must be taken as soon as runDoor() returns. There is no task
        // to run here, so the end is awaited through the reload and then the freed slot, in the
        // order in which they happen.
        if (!request.isEmpty()) {
            QCOMPARE(model->busyId(), QStringLiteral("g"));
            QTRY_COMPARE(reloads, 1);
            QTRY_COMPARE(model->busyId(), QString());
            const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("POST"), request,
                                                         QByteArray(R"({"action":"confirm_and_resume"})"));
            QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
        } else {
            QVERIFY(f->server.requests().empty());
        }
    }

    // A raise confirmed in the dialog closes it as the request starts.
    void raiseClosesTheDialog()
    {
        f->server.script("PATCH", goalPath("g"), {200, "{}"});
        ProjectGoal g = goal(QStringLiteral("g"), QStringLiteral("paused"));
        g.unblock = GoalUnblock();
        g.unblock->door = QStringLiteral("raise_budget");
        model->runDoor(g);
        auto raising = model->raiseBudget(g);
        // Read before the task is run to its end, so it is the start of the raise that closes the
        // dialog and not its reply.
        QCOMPARE(model->confirmRaiseId(), QString());
        runTask(std::move(raising));
        QCOMPARE(model->noticeText(), QStringLiteral("Ceiling raised."));
    }

    // The tab goes while an action is on its way: the action ends without touching it and
    // does not reload.
    void modelGoneMidAction()
    {
        HeldReply held;
        f->server.handle("PATCH", goalPath("g"), [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content("{}", "application/json");
        });
        auto pausing = model->transition(goal(QStringLiteral("g")), QStringLiteral("pause"));
        // Destroys the model while the service still holds the reply. The task lives on by itself
        // and has to find out that the model is gone before it would reload or free the slot.
        model.reset();
        held.release();
        runTask(std::move(pausing));
        // The callback belongs to the test and would still count if it were called, so 0 shows
        // that the ended action did not call it.
        QCOMPARE(reloads, 0);
    }
};

// The models need an event loop for network replies and waits but no windows, so the test runs
// without a GUI application.
QTEST_GUILESS_MAIN(TestProjectGoalsModel)
#include "tst_ProjectGoalsModel.moc"
