// The goals tab driven through its cards: the sections and the empty card, opening every
// subgoal list, one action at a time across goals, the revision form, the ceiling question
// and the rows each goal shows.

#include "App/Shell/GoalsWiring.h"
#include "HeldReply.h"
#include "SoleRequest.h"
#include "TestSupport.h"
#include "ViewModels/Goals/ProjectGoalsModel.h"
#include "Views/Goals/GoalFailuresCard.h"
#include "Views/Goals/GoalPlanOutlineSheet.h"
#include "Views/Goals/GoalReviewCardView.h"
#include "Views/Goals/GoalRunsCard.h"
#include "Views/Goals/GoalStaffingCard.h"
#include "Views/Goals/GoalWorkPlanCard.h"
#include "Views/Goals/ProjectGoalCard.h"
#include "Views/Goals/ProjectGoalDecisionCard.h"
#include "Views/Goals/ProjectGoalHeaderRow.h"
#include "Views/Goals/ProjectGoalProgressRow.h"
#include "Views/Goals/ProjectGoalRevisionForm.h"
#include "Views/Goals/ProjectGoalStageMap.h"
#include "Views/Goals/ProjectGoalWallRow.h"
#include "Views/Goals/ProjectGoalsView.h"
#include "Views/Widgets/AlertBox.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ComposerField.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace {

// Drives a real goals tab, its model and a loopback server together, checking the widgets drawn,
// the model's state and the requests sent. The helpers build goals in memory, and show() puts them
// in a model wired to the fixture's client and opens the tab in a window. Redraws are deferred, so
// after a change a test runs settle() and then asks the view for its cards again. Replies are
// scripted before the action that needs them, or held back so that the state in between can be
// checked. The reload callback only counts, so a finished action leaves the goals as the test set
// them.
ProjectGoal goal(const QString& id, const QString& status = QStringLiteral("active"),
                 std::optional<QString> parent = std::nullopt)
{
    ProjectGoal g;
    g.id = id;
    g.objective = QStringLiteral("Goal ") + id;
    g.status = status;
    g.parentGoalId = std::move(parent);
    return g;
}

// Builds a goal waiting on its owner with two contrasting options, in this order: row 0 is ready
// and reaches 12 people, row 1 needs a sign-in and is marked as fitting the market. Tests address
// the rows by index and compare their hint lines, so the order and these values are part of what
// they expect.
ProjectGoal decisionGoal(const QString& id)
{
    ProjectGoal g = goal(id, QStringLiteral("waiting_owner"));
    GoalOwnerDecision decision;
    decision.kind = QStringLiteral("channel");
    decision.code = QStringLiteral("pick_channel");
    GoalOwnerDecision::Option mail;
    mail.id = QStringLiteral("newsletter");
    mail.label = QStringLiteral("Newsletter");
    mail.hint = QStringLiteral("ready");
    mail.reach = 12;
    GoalOwnerDecision::Option dm;
    dm.id = QStringLiteral("instagram_dm");
    dm.label = QStringLiteral("Instagram messages");
    dm.hint = QStringLiteral("signin");
    // Picking this option is expected to post signed_in as true beside the option's id, which
    // oneActionAtATime compares in the request body.
    dm.next = QStringLiteral("sign_in");
    dm.marketFit = true;
    decision.options = {mail, dm};
    g.ownerDecision = decision;
    return g;
}

// Builds a goal paused at its budget whose wall row has a button. The door decides what the button
// does: raise_budget brings up the ceiling question, while confirm_access belongs to the goal's
// access request. A paused goal without an unblock record gets a wall row with no button, as
// wallAndDecisionRows checks.
ProjectGoal walledGoal(const QString& id, const QString& door)
{
    ProjectGoal g = goal(id, QStringLiteral("paused"));
    g.pauseReason = QStringLiteral("budget");
    GoalUnblock unblock;
    unblock.door = door;
    unblock.code = QStringLiteral("budget");
    g.unblock = unblock;
    return g;
}

// Sets the things embeddedCards varies to decide which work cards appear: status, owner kind,
// number of open failures and whether staffing is open. The goal carries an operational record
// even when the count is 0 and staffing is closed, unlike one made by goal() alone.
ProjectGoal operated(const QString& id, const QString& status, const QString& ownerKind, qint64 openFailures,
                     bool staffingOpen)
{
    ProjectGoal g = goal(id, status);
    g.owner = ProjectGoal::Owner{ownerKind, {}, {}, {}, {}};
    ProjectGoalOperational operational;
    operational.failures.open = openFailures;
    operational.staffingOpen = staffingOpen;
    g.operational = operational;
    return g;
}

// The embedded cards a goal's card holds, by name, in their order.
QStringList embeddedOf(const ProjectGoalCard* card)
{
    // Appends in a fixed sequence that the expected lists must follow: plan, failures, staffing,
    // decision, review, runs. It tests only whether each card exists, so a card that exists but
    // has hidden itself is still named.
    QStringList names;
    if (card->workPlanCard())
        names << "plan";
    if (card->failuresCard())
        names << "failures";
    if (card->staffingCard())
        names << "staffing";
    if (card->decisionCard())
        names << "decision";
    if (card->reviewCard())
        names << "review";
    if (card->runsCard())
        names << "runs";
    return names;
}

// Waits until a widget that has just shown its data stands where the window shows it: shown,
// with an area, and in the same place across a turn of the event loop (a card that grows is
// placed again on the turn after); whether it does.
bool laidOut(QWidget* widget)
{
    // Starts as an empty rectangle, so the first look can't succeed: a widget with an area differs
    // from it, and one without an area is turned down by isEmpty(). At least two looks that agree
    // are needed.
    QRect before;
    // Gives up after the default time limit of qWaitFor and returns false, which the callers turn
    // into a failure through QVERIFY.
    return QTest::qWaitFor([&] {
        QCoreApplication::processEvents();
        // The position is taken in window coordinates, so a move of any parent in between counts
        // as a move too. The widget's own pos() would stay the same while the card around it
        // shifted.
        const QRect now(widget->mapTo(widget->window(), QPoint()), widget->size());
        const bool same = widget->isVisible() && !now.isEmpty() && now == before;
        before = now;
        return same;
    });
}

// Reduces cards to their goals' ids in the order given, so a whole section order can be compared
// in one step. It doesn't descend into subgoal cards.
QStringList ids(const QList<ProjectGoalCard*>& cards)
{
    QStringList out;
    for (const ProjectGoalCard* card : cards)
        out.append(card->goal().id);
    return out;
}

} // namespace

// Lets a ProjectGoal be stored in a QVariant, which is how the test data tables carry their
// columns: embeddedCards has a column of goals and sections one of goal lists. The macro has to
// stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(ProjectGoal)

class TestProjectGoalsView : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Owns the tab: adding the view to this window's layout makes the view its child, so resetting
    // the window deletes the view too. It stays null in a test that hosts the view elsewhere.
    std::unique_ptr<QWidget> window;
    // Not an owner. It is valid only while the widget that holds the view lives, and each show()
    // points it at a new view.
    ProjectGoalsView* view = nullptr;
    // Counts how often the model asked for the goals to be loaded again. It adds up over one test
    // and starts at 0 for the next, so a second action in the same test is expected to bring it to
    // 2.
    int reloads = 0;

    ProjectGoalsModel& model() { return *view->model(); }

    // Opens the tab over the given goals. The model has its goals before the view is made, so the
    // first drawing already shows them. Replies that cards read on their own must be scripted
    // before this call, because showing the tab can already send those reads.
    void show(const QList<ProjectGoal>& goals)
    {
        ProjectGoalsModel::Callbacks callbacks;
        // The co_return makes this lambda a coroutine, which its QCoro::Task return type needs. It
        // hands the model no new goals, so the cards on screen after an action reflect the old
        // data plus whatever the model itself keeps, such as notices.
        callbacks.onChanged = [this]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        };
        auto* m = new ProjectGoalsModel(QStringLiteral("shop"), callbacks, projectGoalsServices(*f->client));
        m->setGoals(goals);
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        view = new ProjectGoalsView(m);
        column->addWidget(view);
        window->resize(620, 900);
        window->show();
        // Focus, visibility and mouse positions mean little until the window is really on screen,
        // so the tests go on only from here.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // The tab draws on the next turn of the loop after its model changes.
    void settle() { QCoreApplication::processEvents(); }

private Q_SLOTS:
    // Runs before every test and every data row. It makes the server and client but no window,
    // which leaves the test free to script replies first and call show() afterwards.
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        reloads = 0;
    }
    // The window goes first because the model's services were built on the fixture's client.
    // Taking the fixture down first would leave a living tab with services whose client is gone.
    void cleanup()
    {
        window.reset();
        f.reset();
    }

    // Each row gives the goals, then the section titles, the ids of the top-level cards across all
    // sections, and whether the empty card shows. Statuses are matched without regard to case:
    // "Failed" lands under FINISHED just as "completed" does.
    void sections_data()
    {
        QTest::addColumn<QList<ProjectGoal>>("goals");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<bool>("empty");
        QTest::newRow("no goals") << QList<ProjectGoal>{} << QStringList{} << QStringList{} << true;
        QTest::newRow("finished only") << QList<ProjectGoal>{goal("a", "completed"), goal("b", "Failed")}
                                       << QStringList{"FINISHED"} << QStringList{"a", "b"} << false;
        // The goals are handed in out of order on purpose: done, run, ask, sub come out as ask,
        // run, done. The fourth goal is missing from the expected cards because its parent is in
        // the list, so it belongs inside the card of "run".
        QTest::newRow("every section, in their order")
            << QList<ProjectGoal>{goal("done", "reached"), goal("run"), decisionGoal("ask"), goal("sub", "active", "run")}
            << QStringList{"WAITING FOR YOU", "IN FLIGHT", "FINISHED"} << QStringList{"ask", "run", "done"} << false;
        // Each goal has the other as parent, so neither is a plain top-level goal. One of them,
        // "a", must still be raised to the top, or both would vanish from the tab.
        QTest::newRow("goals naming each other still show")
            << QList<ProjectGoal>{goal("a", "active", "b"), goal("b", "active", "a")} << QStringList{"IN FLIGHT"}
            << QStringList{"a"} << false;
    }
    void sections()
    {
        QFETCH(QList<ProjectGoal>, goals);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, cards);
        QFETCH(bool, empty);
        show(goals);
        QCOMPARE(view->sectionTitles(), titles);
        QCOMPARE(ids(view->cards()), cards);
        QCOMPARE(view->emptyCard() != nullptr, empty);
    }

    // Opening every subgoal list of a ring of parents ends, with each goal drawn once.
    void openingEveryCardEnds()
    {
        // The parents form the ring a, b, c and back to a, with d as a second child of a.
        // Following children blindly from a would lead to b, c and a again without end.
        show({goal("a", "active", "c"), goal("b", "active", "a"), goal("c", "active", "b"), goal("d", "active", "a")});
        // A click shows its subgoals only after the redraw, so each round opens about one level: a
        // first, then b, then nothing is left and the loop breaks. The limit of 10 keeps the test
        // from running forever if a ring were drawn without end.
        for (int round = 0; round < 10; ++round) {
            bool opened = false;
            std::function<void(ProjectGoalCard*)> open = [&](ProjectGoalCard* card) {
                CardButton* toggle = card->header()->toggleButton();
                // An open list is recognised by its cards. Without this check the next round would
                // click the same toggle again and close what the last one opened.
                if (toggle && card->subgoalCards().isEmpty()) {
                    toggle->click();
                    opened = true;
                }
                for (ProjectGoalCard* inner : card->subgoalCards())
                    open(inner);
            };
            for (ProjectGoalCard* card : view->cards())
                open(card);
            settle();
            if (!opened)
                break;
        }
        QStringList drawn;
        std::function<void(ProjectGoalCard*)> collect = [&](ProjectGoalCard* card) {
            // Records id and depth, parent before children, so one list proves that each goal is
            // drawn once and at the right level: b and d at depth 1 under a, c at depth 2 under b.
            drawn.append(card->goal().id + QLatin1Char('@') + QString::number(card->depth()));
            for (ProjectGoalCard* inner : card->subgoalCards())
                collect(inner);
        };
        for (ProjectGoalCard* card : view->cards())
            collect(card);
        QCOMPARE(drawn, (QStringList{"a@0", "b@1", "c@2", "d@1"}));
        QCOMPARE(view->cardOf("b")->header()->toggleButton()->text(), QStringLiteral("1 subgoal"));
        QCOMPARE(view->cardOf("a")->header()->toggleButton()->symbol(), QStringLiteral("chevron.down"));
        // The only child of c is a, which is already drawn above it, so c has nothing left to open
        // and gets no toggle.
        QVERIFY(!view->cardOf("c")->header()->toggleButton());
    }

    // While one goal's action runs its door and options stand disabled with a spinner;
    // another goal's controls stay enabled but do nothing.
    void oneActionAtATime()
    {
        // Keeps the reply back until release(). The handler holds its own copy, and releasing the
        // local one lets that copy's wait() end, so both stand for the same gate.
        HeldReply held;
        f->server.handle("POST", "/api/v2/projects/shop/goals/ask/decision",
                         [held](const httplib::Request&, httplib::Response& res) {
                             held.wait();
                             res.set_content("{}", "application/json");
                         });
        ProjectGoal access = walledGoal("wall", "confirm_access");
        show({decisionGoal("ask"), access});
        ProjectGoalDecisionCard* decision = view->cardOf("ask")->decisionCard();
        QVERIFY(decision);
        // Row 1 is the Instagram option, the one that needs a sign-in, and the body compared at
        // the end depends on this choice.
        decision->rows().at(1)->click();
        settle();
        QCOMPARE(model().busyId(), QStringLiteral("ask"));
        QVERIFY(view->cardOf("ask")->spinner());
        QVERIFY(!view->cardOf("ask")->decisionCard()->rows().at(0)->isEnabled());
        CardButton* door = view->cardOf("wall")->wallRow()->doorButton();
        // The other goal's button stays enabled, so what stops a second action is the busy check
        // behind the click and not the look of the button. The two checks after the click prove
        // it: no spinner on that card and no access request at the server.
        QVERIFY(door->isEnabled());
        door->click();
        settle();
        QVERIFY(!view->cardOf("wall")->spinner());
        QVERIFY(f->server.requests("POST", "/api/v2/projects/shop/goals/wall/access").empty());
        held.release();
        QTRY_COMPARE(model().busyId(), QString());
        QCOMPARE(reloads, 1);
        // Returns an empty string when the server saw exactly the expected request, and otherwise
        // a text saying what differed, which QVERIFY2 prints.
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("POST"),
                                                     QStringLiteral("/api/v2/projects/shop/goals/ask/decision"),
                                                     QByteArray(R"({"option_id":"instagram_dm","signed_in":true})"));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // The revision form of an ended goal: its texts, a blank note that cannot go, a note
    // sent trimmed, and the outcome line once the form has closed.
    void revisionForm()
    {
        HeldReply held;
        f->server.handle("POST", "/api/v2/projects/shop/goals/g/revise", [held](const httplib::Request&, httplib::Response& res) {
            held.wait();
            res.set_content(R"({"ok":true,"route":"follow_up"})", "application/json");
        });
        // The two goals differ in status so their buttons can be compared: the failed one offers
        // to order a fix, the active one to revise. The second goal also serves later as a way to
        // redraw the tab without touching the first.
        show({goal("g", "failed"), goal("h")});
        CardButton* revise = view->cardOf("g")->revisionButton();
        QCOMPARE(revise->text(), QStringLiteral("Order a fix\u2026"));
        QCOMPARE(view->cardOf("h")->revisionButton()->text(), QStringLiteral("Revise\u2026"));
        revise->click();
        settle();
        ProjectGoalRevisionForm* form = view->cardOf("g")->revisionForm();
        QVERIFY(form);
        QCOMPARE(view->cardOf("g")->revisionButton()->text(), QStringLiteral("Cancel note"));
        QCOMPARE(form->questionLabel()->text(), QStringLiteral("What should the follow-up change?"));
        QCOMPARE(form->hintLabel()->color(), Theme::warning.on(form));
        QCOMPARE(form->sendButton()->text(), QStringLiteral("Order a follow-up"));
        QCOMPARE(form->editor()->accessibleName(), QStringLiteral("Revision note for Goal g"));
        form->editor()->setFocus();
        // Blanks alone must not enable sending. The next keys follow them in the same editor, so
        // the note becomes two blanks, "Shorter posts" and two more blanks, and the request is
        // expected to carry only the trimmed words.
        QTest::keyClicks(form->editor(), QStringLiteral("  "));
        QVERIFY(!form->sendButton()->isEnabled());
        QTest::keyClicks(form->editor(), QStringLiteral("Shorter posts  "));
        QVERIFY(form->sendButton()->isEnabled());

        // Typing survives the tab drawing again around it.
        model().notify(QStringLiteral("h"), QStringLiteral("Ceiling raised."));
        settle();
        form = view->cardOf("g")->revisionForm();
        QCOMPARE(form->editor()->toPlainText(), QStringLiteral("  Shorter posts  "));
        QVERIFY(form->editor()->hasFocus());

        form->sendButton()->click();
        settle();
        form = view->cardOf("g")->revisionForm();
        QCOMPARE(form->sendButton()->text(), QStringLiteral("Sending\u2026"));
        QVERIFY(!form->sendButton()->isEnabled());
        QVERIFY(!view->cardOf("g")->revisionButton()->isEnabled());
        held.release();
        // The form has to close before the notice is looked for. Both come after the held reply
        // has travelled back, so each is waited for and not checked at once.
        QTRY_VERIFY(!view->cardOf("g")->revisionForm());
        QTRY_VERIFY(view->cardOf("g")->noticeLabel());
        QCOMPARE(view->cardOf("g")->noticeLabel()->text(), QStringLiteral("Follow-up goal started with your note."));
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("POST"),
                                                     QStringLiteral("/api/v2/projects/shop/goals/g/revise"),
                                                     QByteArray(R"({"note":"Shorter posts"})"));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    // A refused note keeps the form and the note, with the error under it; for a goal
    // under review the error shows in the review card instead.
    void refusedNote()
    {
        // The reply holds both a code and the plain text "No". The label is expected to show the
        // sentence for goal_not_revisable, so the code decides the wording here and the service's
        // own text is not shown.
        f->server.script("POST", "/api/v2/projects/shop/goals/g/revise",
                         {409, R"({"code":"goal_not_revisable","error":"No"})"});
        show({goal("g")});
        view->cardOf("g")->revisionButton()->click();
        settle();
        QTest::keyClicks(view->cardOf("g")->revisionForm()->editor(), QStringLiteral("Again"));
        view->cardOf("g")->revisionForm()->sendButton()->click();
        QTRY_VERIFY(view->cardOf("g")->errorLabel());
        QCOMPARE(view->cardOf("g")->errorLabel()->text(), QStringLiteral("There is nothing to revise on this goal right now."));
        QCOMPARE(view->cardOf("g")->revisionForm()->editor()->toPlainText(), QStringLiteral("Again"));
    }

    void reviewErrorsShowInTheReviewCard()
    {
        ProjectGoal g = goal("r", "awaiting_review");
        // A pending review with a run id is what gives the goal its review card. With the status
        // alone the goal would hold only its runs card, as a row of embeddedCards_data shows.
        GoalPendingReviewRef review;
        review.runId = QStringLiteral("run-1");
        g.pendingReview = review;
        show({g});
        // Puts the error straight into the model, so no request is needed to check where it is
        // drawn.
        model().fail(QStringLiteral("r"), QStringLiteral("Could not apply this decision."));
        settle();
        ProjectGoalCard* card = view->cardOf("r");
        QVERIFY(card->reviewCard());
        QVERIFY(!card->errorLabel());
        QCOMPARE(card->reviewCard()->errorLabel()->text(), QStringLiteral("Could not apply this decision."));
        QCOMPARE(view->sectionTitles(), QStringList{"WAITING FOR YOU"});
    }

    // The review card is drawn again on every change of the tab (its own decision being sent,
    // another goal's action): the box the owner opened and the feedback typed stay, so a
    // revision request the service refuses keeps the feedback to send again; one it takes
    // closes the box.
    void reviewFeedbackOutlivesRedraws_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("kept");
        QTest::newRow("refused") << 409 << true;
        QTest::newRow("taken") << 200 << false;
    }
    void reviewFeedbackOutlivesRedraws()
    {
        QFETCH(int, status);
        QFETCH(bool, kept);
        ProjectGoal g = goal("r", "awaiting_review");
        GoalPendingReviewRef review;
        review.runId = QStringLiteral("run-1");
        g.pendingReview = review;
        show({g, goal("other")});
        view->cardOf("r")->reviewCard()->needsWorkButton()->click();
        QTest::keyClicks(view->cardOf("r")->reviewCard()->feedbackEditor(), QStringLiteral("The photos are too dark"));
        model().toggle(QStringLiteral("other")); // the tab draws again
        settle();
        QCOMPARE(view->cardOf("r")->reviewCard()->mode(), GoalReviewCardView::Mode::needsWork);
        QCOMPARE(view->cardOf("r")->reviewCard()->feedback(), QStringLiteral("The photos are too dark"));

        // One script serves both rows: 200 answers with ok, 409 with a version conflict. The path
        // names the run as well as the goal, so the decision goes to the run the card was showing.
        f->server.script("POST", "/api/v2/projects/shop/goals/r/runs/run-1/review",
                         {status, status == 200 ? R"({"ok":true})" : R"({"code":"version_conflict","error":"Changed"})"});
        view->cardOf("r")->reviewCard()->sendButton()->click();
        // busyId turns empty when the model has dealt with the reply, but the tab draws one turn
        // later. Without the settle() that follows, the card read next could still be the one from
        // before the answer.
        QTRY_VERIFY(model().busyId().isEmpty());
        settle();
        GoalReviewCardView* card = view->cardOf("r")->reviewCard();
        QCOMPARE(card->mode(), kept ? GoalReviewCardView::Mode::needsWork : GoalReviewCardView::Mode::idle);
        QCOMPARE(card->feedback(), kept ? QStringLiteral("The photos are too dark") : QString());
    }

    // Feedback is typed for one run under review: when the goal's next run waits for review
    // instead, its card starts empty (nothing typed for the run before is shown or sent with
    // it), and the run it was typed for, shown again, still holds it.
    void reviewFeedbackBelongsToItsRun()
    {
        // Builds the same goal each time with only the run changed, so the goal's id can't be what
        // separates the two drafts.
        const auto awaiting = [this](const char* run) {
            ProjectGoal g = goal("r", "awaiting_review");
            GoalPendingReviewRef review;
            review.runId = QString::fromLatin1(run);
            g.pendingReview = review;
            return g;
        };
        show({awaiting("run-1")});
        view->cardOf("r")->reviewCard()->needsWorkButton()->click();
        QTest::keyClicks(view->cardOf("r")->reviewCard()->feedbackEditor(), QStringLiteral("The photos are too dark"));

        // The goal keeps its id and its place in the tab while its run changes from run-1 to
        // run-2. A draft kept by goal alone would appear here under the wrong run.
        model().setGoals({awaiting("run-2")});
        settle();
        GoalReviewCardView* card = view->cardOf("r")->reviewCard();
        QVERIFY(card);
        QCOMPARE(card->mode(), GoalReviewCardView::Mode::idle);
        QCOMPARE(card->feedback(), QString());

        // Going back to run-1 shows that its draft was set aside and not deleted. The open box
        // returns along with the text.
        model().setGoals({awaiting("run-1")});
        settle();
        card = view->cardOf("r")->reviewCard();
        QCOMPARE(card->mode(), GoalReviewCardView::Mode::needsWork);
        QCOMPARE(card->feedback(), QStringLiteral("The photos are too dark"));
    }

    // The ceiling door asks first; only "Raise the ceiling" raises.
    void ceilingQuestion()
    {
        f->server.script("PATCH", "/api/v2/projects/shop/goals/w",
                         {200, R"({"budget":{"from":10,"to":20,"dimension":"cost_usd"}})"});
        show({walledGoal("w", "raise_budget")});
        ProjectGoalWallRow* wall = view->cardOf("w")->wallRow();
        QCOMPARE(wall->lineLabel()->text(), QStringLiteral("The spend ceiling was reached"));
        QCOMPARE(wall->doorButton()->text(), QStringLiteral("Raise the ceiling"));
        wall->doorButton()->click();
        settle();
        QVERIFY(view->ceilingDialog());
        // Asking must cost nothing: no request of any kind has reached the server, not even a
        // read, because this goal has no owner set and so no plan of work to load.
        QVERIFY(f->server.requests().empty());
        view->ceilingDialog()->reject();
        settle();
        QVERIFY(!view->ceilingDialog());
        QCOMPARE(model().confirmRaiseId(), QString());

        // The card, its row and its button are fetched anew because rejecting the question redrew
        // the tab, and the pointer taken earlier may be stale.
        view->cardOf("w")->wallRow()->doorButton()->click();
        settle();
        AlertBox* box = view->ceilingDialog();
        QVERIFY(box);
        for (QAbstractButton* button : box->buttons())
            if (button->text() == QLatin1String("Raise the ceiling"))
                button->click();
        // The card is tested for null before its notice, since the wait looks again and again
        // while the tab redraws.
        QTRY_VERIFY(view->cardOf("w") && view->cardOf("w")->noticeLabel());
        // The reply's budget goes from 10 to 20 in cost_usd, and the notice shows 20,000 to
        // 40,000, so one unit of cost is displayed as 2,000.
        QCOMPARE(view->cardOf("w")->noticeLabel()->text(),
                 QStringLiteral("Ceiling raised: \u25C6 20,000 \u2192 \u25C6 40,000"));
    }

    // What the rows of one card show for a goal with a plan, numbers and an owner.
    void rows()
    {
        ProjectGoal g = goal("p");
        // An empty objective has to fall back to "Untitled goal", which the header check below
        // expects.
        g.objective.clear();
        g.owner = ProjectGoal::Owner{QStringLiteral("team"), {}, {}, QStringLiteral("growth"), QStringLiteral("Growth")};
        g.outcome = GoalOutcome{QStringLiteral("achieved"), QStringLiteral("still_running"), {}, {}};
        g.target = 50;
        // The number is shown rounded but the percentage comes from the exact value: 12.4 of 50 is
        // 24.8, shown as 25%. Working from the rounded 12 would give 24%.
        g.current = 12.4;
        g.unit = QStringLiteral(" leads ");
        GoalPlanStage running;
        running.key = QStringLiteral("one");
        running.title = QStringLiteral("Rewrite the product pages");
        running.state = QStringLiteral("running");
        GoalPlanStage dropped = running;
        dropped.key = QStringLiteral("two");
        dropped.state = QStringLiteral("dropped");
        dropped.droppedReason = QStringLiteral("too costly");
        // Copied from the running stage and not from the dropped one, so it doesn't inherit a
        // reason for being dropped.
        GoalPlanStage later = running;
        later.key = QStringLiteral("three");
        later.state = QStringLiteral("pending");
        // Waves count from zero in the data and from one on screen, so wave 2 is expected to read
        // "WAVE 3".
        later.wave = 2;
        g.planOutline = QList<GoalPlanStage>{running, dropped, later};
        // Names the dropped stage as the active one, so the test can show that weight and
        // strike-out are decided separately: its title is both struck through and bold.
        g.planStageKey = QStringLiteral("two");
        show({g});
        ProjectGoalCard* card = view->cardOf("p");
        QCOMPARE(card->header()->objectiveLabel()->text(), QStringLiteral("Untitled goal"));
        QCOMPARE(card->header()->ownerLabel()->text(), QStringLiteral("Growth"));
        QCOMPARE(card->header()->ownerLabel()->symbol(), QStringLiteral("person.2.fill"));
        QCOMPARE(card->header()->statusLabel()->text(), QStringLiteral("Running")); // still running: no verdict
        // The unit was given with blanks on both sides, and the line shows it trimmed, with a
        // single space after the 50.
        QCOMPARE(card->progress()->numberLabel()->text(), QStringLiteral("12 \u2192 50 leads"));
        QCOMPARE(card->progress()->percentLabel()->text(), QStringLiteral("25%"));
        QVERIFY(card->progress()->bar());
        QVERIFY(!card->progress()->outcomeLabel());
        ProjectGoalStageMap* map = card->stageMap();
        QCOMPARE(map->heading()->text(), QStringLiteral("PLAN \u00B7 3 STAGES"));
        QStringList states;
        for (ThemedLabel* label : map->stateLabels())
            states.append(label->text());
        QCOMPARE(states, (QStringList{"RUNNING", "DROPPED", "WAVE 3"}));
        QVERIFY(map->titles().at(1)->font().strikeOut());
        QCOMPARE(map->titles().at(1)->font().weight(), QFont::DemiBold); // the active stage, though dropped
        QCOMPARE(map->titles().at(0)->font().weight(), QFont::Normal);
        QCOMPARE(map->titles().at(2)->color(), Theme::textPrimary.on(map));
    }

    // The wall row without a door has nothing to press; the decision card's hint lines.
    void wallAndDecisionRows()
    {
        ProjectGoal waiting = goal("x", "paused");
        waiting.pauseReason = QStringLiteral("user");
        show({waiting, decisionGoal("ask")});
        ProjectGoalWallRow* wall = view->cardOf("x")->wallRow();
        QCOMPARE(wall->lineLabel()->text(), QStringLiteral("Paused by you"));
        QVERIFY(!wall->doorButton());
        QVERIFY(!wall->hintLabel());
        const auto rows = view->cardOf("ask")->decisionCard()->rows();
        QCOMPARE(rows.at(0)->hintLabel()->text(), QStringLiteral("Ready \u00B7 12 people reachable"));
        QVERIFY(!rows.at(0)->marketTag());
        QCOMPARE(rows.at(1)->hintLabel()->text(), QStringLiteral("You need to sign in first \u2014 pick this and confirm"));
        QVERIFY(rows.at(1)->marketTag());
    }

    // Which cards of its work a goal's card holds, for its owner, status and counts.
    void embeddedCards_data()
    {
        // Read together, the rows give the rules. The plan and failures cards need a goal owned by
        // the project, and failures also needs an open count above 0. Staffing follows its own
        // flag for either owner. A finished goal loses all three whatever its record says, and the
        // runs card is there in every row.
        QTest::addColumn<ProjectGoal>("goal");
        QTest::addColumn<QStringList>("cards");
        QTest::newRow("the project's live goal, nothing open")
            << operated("g", "active", "project", 0, false) << QStringList{"plan", "runs"};
        QTest::newRow("the project's goal with a failed step and open staffing")
            << operated("g", "paused", "project", 2, true) << QStringList{"plan", "failures", "staffing", "runs"};
        // Three failures are open, yet no failures card is expected, because the owner is an
        // employee and not the project.
        QTest::newRow("an employee's goal with open staffing")
            << operated("g", "active", "agent", 3, true) << QStringList{"staffing", "runs"};
        // The capital letter is deliberate: "Reached" must count as finished just as "reached"
        // does.
        QTest::newRow("a reached goal keeps only its cycles")
            << operated("g", "Reached", "project", 2, true) << QStringList{"runs"};
        QTest::newRow("a live goal without an operational record") << goal("g") << QStringList{"runs"};
        QTest::newRow("an owner decision") << decisionGoal("g") << QStringList{"decision", "runs"};
        // The lambda is called on the spot, so a goal with a pending review can be built inside
        // the row's expression.
        QTest::newRow("a result waiting for review") << [] {
            ProjectGoal g = goal("g", "awaiting_review");
            GoalPendingReviewRef review;
            review.runId = QStringLiteral("run-1");
            g.pendingReview = review;
            return g;
        }() << QStringList{"review", "runs"};
        QTest::newRow("under review without a pending run") << goal("g", "awaiting_review") << QStringList{"runs"};
    }
    void embeddedCards()
    {
        QFETCH(ProjectGoal, goal);
        QFETCH(QStringList, cards);
        show({goal});
        QCOMPARE(embeddedOf(view->cardOf("g")), cards);
    }

    // The cards of a goal's work outlive the tab drawing again: what they hold stays, and a
    // goal that no longer has one loses it.
    void embeddedCardsSurviveRedraws()
    {
        f->server.script("GET", "/api/v2/projects/shop/goals/g/staffing",
                         {200, R"({"candidate":{"listing_id":"l1","name":"Ines","ready":true}})"});
        f->server.script("GET", "/api/v2/projects/shop/goals/g/work-plan", {200, R"({"plan":null})"});
        show({operated("g", "active", "agent", 0, true), goal("h")});
        GoalStaffingCard* staffing = view->cardOf("g")->staffingCard();
        // The card shows itself only after its read has been answered with a candidate, so its
        // visibility is waited for.
        QTRY_VERIFY(staffing->isVisible());
        // The card has just grown to hold the candidate and may be placed again on the next turn.
        // A real mouse click sent before that could miss the button.
        QVERIFY(laidOut(staffing->notThisButton()));
        QTest::mouseClick(staffing->notThisButton(), Qt::LeftButton);
        staffing->noteField()->setFocus();
        QTest::keyClicks(staffing->noteField(), QStringLiteral("Local"));
        QVERIFY(staffing->noteField()->hasFocus());
        QVERIFY(staffing->dismissForm()->isVisible());
        GoalRunsCard* runs = view->cardOf("h")->runsCard();

        model().notify(QStringLiteral("h"), QStringLiteral("Ceiling raised."));
        settle();
        // Compares addresses, not contents: the same card object must be kept through a redraw. A
        // rebuilt card would lose the open form, the typed note and the focus, and would read its
        // data again, which the request count of 1 below rules out.
        QCOMPARE(view->cardOf("g")->staffingCard(), staffing);
        QCOMPARE(view->cardOf("h")->runsCard(), runs);
        QVERIFY(staffing->isVisible());
        QVERIFY(staffing->dismissForm()->isVisible());
        QCOMPARE(staffing->noteField()->toPlainText(), QStringLiteral("Local"));
        QVERIFY(staffing->noteField()->hasFocus());
        QCOMPARE(f->server.requests("GET", "/api/v2/projects/shop/goals/g/staffing").size(), size_t(1));

        // A card that hides itself stays hidden through a redraw.
        staffing->model().adopt(GoalStaffingState());
        QVERIFY(!staffing->isVisible());
        model().clearFeedback();
        settle();
        QVERIFY(!view->cardOf("g")->staffingCard()->isVisible());

        // Staffing closed: the card goes.
        QPointer<GoalStaffingCard> gone = staffing;
        model().setGoals({operated("g", "active", "agent", 0, false), goal("h")});
        settle();
        QVERIFY(!view->cardOf("g")->staffingCard());
        QTRY_VERIFY(!gone);
    }

    // A staffing choice ends in the tab's reload.
    void staffingChoiceReloadsTheGoals()
    {
        f->server.script("GET", "/api/v2/projects/shop/goals/g/staffing",
                         {200, R"({"candidate":{"listing_id":"l1","name":"Ines","ready":true}})"});
        f->server.script("POST", "/api/v2/projects/shop/goals/g/staffing", {200, "{}"});
        show({operated("g", "active", "agent", 0, true)});
        GoalStaffingCard* staffing = view->cardOf("g")->staffingCard();
        // The button becomes usable only when the candidate has arrived, and then its place has to
        // settle before the click.
        QTRY_VERIFY(staffing->hireButton()->isEnabled());
        QVERIFY(laidOut(staffing->hireButton()));
        QTest::mouseClick(staffing->hireButton(), Qt::LeftButton);
        QTRY_COMPARE(reloads, 1);
    }

    // The action row as a goal's card draws it, and what each button does.
    // In a page that scrolls, a goal gets its card, and with it the cards of its work and what
    // they read, only as it comes near what the page shows; cards scrolled far away go.
    void cardsAreMadeNearWhatShows()
    {
        QList<ProjectGoal> goals;
        for (int i = 0; i < 200; ++i) {
            goals.append(goal(QStringLiteral("g%1").arg(i)));
            ProjectGoal::Owner owner;
            owner.kind = QStringLiteral("project");
            goals.last().owner = owner; // its card holds the plan of work, which reads it
        }
        // Sums the plan reads over all 200 goals, so it counts a read for any goal, wherever that
        // goal stands in the list.
        const auto planReads = [this] {
            qint64 reads = 0;
            for (int i = 0; i < 200; ++i)
                reads += qint64(f->server.requests("GET", "/api/v2/projects/shop/goals/g" + std::to_string(i) + "/work-plan").size());
            return reads;
        };
        auto* m = new ProjectGoalsModel(QStringLiteral("shop"), {}, projectGoalsServices(*f->client));
        m->setGoals(goals);
        // This test builds its own scrolling page, since show() places the tab straight in a
        // window. The area takes ownership of the view through setWidget.
        auto area = std::make_unique<QScrollArea>();
        area->setWidgetResizable(true);
        view = new ProjectGoalsView(m);
        area->setWidget(view);
        area->resize(620, 900);
        area->show();
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
        QTRY_VERIFY(!view->cards().isEmpty());
        drainEvents();
        // The tab knows all 200 goals even though few have a card. The limits on widgets below are
        // therefore about what is drawn, not about goals left out.
        QCOMPARE(view->cardGoals().size(), 200);
        // Taken as the baseline for the jump further down, so the events are drained first to let
        // the opening layout finish. It counts every widget the column has made, including the
        // section's title, which is why 20 widgets would mean 19 plan reads.
        const qint64 made = view->column()->widgetsMade();
        QVERIFY2(made < 40, qPrintable(QString::number(made)));
        QVERIFY(view->cardOf(QStringLiteral("g0")));
        QVERIFY(!view->cardOf(QStringLiteral("g199")));
        // One read of a plan of work per card made (the rest is the section's title), none for
        // the goals not drawn.
        QTRY_COMPARE(planReads(), made - 1);
        QCOMPARE(f->server.requests("GET", "/api/v2/projects/shop/goals/g199/work-plan").size(), size_t(0));

        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        drainEvents();
        QTRY_VERIFY(view->cardOf(QStringLiteral("g199")));
        QVERIFY(!view->cardOf(QStringLiteral("g0")));
        // What exists is what lies near the end.
        QVERIFY2(view->cards().size() < 40, qPrintable(QString::number(view->cards().size())));
        // The jump made about what one stretch around the end holds, nothing for the goals
        // passed over.
        const qint64 madeByTheJump = view->column()->widgetsMade() - made;
        QVERIFY2(madeByTheJump < 40, qPrintable(QString::number(madeByTheJump)));
        // The local scroll area deletes the view when the test ends, so the member is cleared to
        // keep it from pointing at a deleted widget.
        view = nullptr;
    }

    void actionRow()
    {
        f->server.script("PATCH", "/api/v2/projects/shop/goals/p", {200, "{}"});
        ProjectGoal paused = goal("p", "paused");
        paused.owner = ProjectGoal::Owner{QStringLiteral("project"), {}, {}, {}, {}};
        // The four goals cover the cases of the row: paused and owned by the project, active at
        // the top, a subgoal, and finished. The card of "s" exists only once its parent's list is
        // opened, which is what the toggle below does.
        show({paused, goal("r"), goal("s", "active", "r"), goal("done", "completed")});
        model().toggle(QStringLiteral("r"));
        settle();
        ProjectGoalCard* card = view->cardOf("p");
        QCOMPARE(card->resumeButton()->text(), QStringLiteral("Resume"));
        QVERIFY(!card->pauseButton());
        // The project's own goal has no "Open chat", while "r", whose owner is left unset, does
        // have it.
        QVERIFY(!card->openChatButton());
        QCOMPARE(card->stopButton()->text(), QStringLiteral("Stop"));
        QCOMPARE(view->cardOf("r")->pauseButton()->text(), QStringLiteral("Pause"));
        QVERIFY(view->cardOf("r")->openChatButton());
        QCOMPARE(view->cardOf("s")->stopButton()->text(), QStringLiteral("Cancel subgoal"));
        QVERIFY(!view->cardOf("done")->stopButton());
        QVERIFY(!view->cardOf("done")->resumeButton());

        QVERIFY(laidOut(card->resumeButton()));
        QTest::mouseClick(card->resumeButton(), Qt::LeftButton);
        settle();
        QVERIFY(view->cardOf("p")->spinner());
        // While the resume request runs, the goal's other controls are locked too, so a stop can't
        // be sent on top of it.
        QVERIFY(!view->cardOf("p")->stopButton()->isEnabled());
        QTRY_COMPARE(model().busyId(), QString());
        // Beside it the project's goal reads its plan of work.
        const auto patches = f->server.requests("PATCH", "/api/v2/projects/shop/goals/p");
        QCOMPARE(patches.size(), size_t(1));
        QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches.at(0).body)),
                 QJsonDocument::fromJson(R"({"action":"resume"})"));
        QCOMPARE(reloads, 1);

        // In an archived project only "Open chat" remains.
        model().setArchived(true);
        settle();
        for (const QString id : {"p", "r", "s", "done"}) {
            ProjectGoalCard* card = view->cardOf(id);
            QVERIFY(!card->resumeButton() && !card->pauseButton() && !card->revisionButton() && !card->stopButton());
        }
        QVERIFY(view->cardOf("r")->openChatButton());
    }

    // "Open chat" opens the owner's chat of that goal.
    void openChat()
    {
        QString opened;
        ProjectGoalsModel::Callbacks callbacks;
        callbacks.onOpenOwnerChat = [&](const ProjectGoal& g) { opened = g.id; };
        // The model is built here because show() sets only the reload callback, and this test
        // needs the one for the owner's chat.
        auto* m = new ProjectGoalsModel(QStringLiteral("shop"), callbacks, projectGoalsServices(*f->client));
        m->setGoals({goal("a")});
        window = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(window.get());
        view = new ProjectGoalsView(m);
        column->addWidget(view);
        window->show();
        // click() calls the button directly and needs no settled position, and the callback runs
        // within it, so the id can be compared on the next line without waiting.
        view->cardOf("a")->openChatButton()->click();
        QCOMPARE(opened, QStringLiteral("a"));
    }

    // "Stop" asks first, quoting the objective; only "Stop the goal" stops. A subgoal's
    // "Cancel subgoal" cancels at once.
    void stopQuestion()
    {
        f->server.script("PATCH", "/api/v2/projects/shop/goals/top", {200, "{}"});
        f->server.script("PATCH", "/api/v2/projects/shop/goals/sub", {200, "{}"});
        ProjectGoal top = goal("top");
        top.objective = QStringLiteral("Reach 100 paying users");
        show({top, goal("sub", "active", "top")});
        view->cardOf("top")->stopButton()->click();
        settle();
        AlertBox* box = view->stopDialog();
        QVERIFY(box);
        // The question may stand in the box's title or in its main text, and the line below it may
        // do the same with the informative text. Each check takes whichever place is filled, so
        // the wording is tested without fixing where it appears.
        QCOMPARE(box->windowTitle().isEmpty() ? box->text() : box->windowTitle(),
                 QStringLiteral("Stop \u201CReach 100 paying users\u201D?"));
        QCOMPARE(box->informativeText().isEmpty() ? box->text() : box->informativeText(),
                 QStringLiteral("Stopping takes its subgoals down with it. They will not resume on their own."));
        QAbstractButton* stop = nullptr;
        QAbstractButton* cancel = nullptr;
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QLatin1String("Stop the goal"))
                stop = button;
            if (button->text() == QLatin1String("Cancel"))
                cancel = button;
        }
        QVERIFY(stop && cancel);
        // The roles matter beyond the labels: a button with the reject role is what Escape and
        // closing the box fall back on, so dismissing the question can't stop the goal.
        QCOMPARE(box->buttonRole(stop), QMessageBox::DestructiveRole);
        QCOMPARE(box->buttonRole(cancel), QMessageBox::RejectRole);
        cancel->click();
        settle();
        QVERIFY(!view->stopDialog());
        QCOMPARE(model().confirmStopId(), QString());
        QVERIFY(f->server.requests("PATCH", "/api/v2/projects/shop/goals/top").empty());

        // The reload callback brought no change and the first question was cancelled, so the goal
        // is still live and can be asked about a second time.
        view->cardOf("top")->stopButton()->click();
        settle();
        for (QAbstractButton* button : view->stopDialog()->buttons())
            if (button->text() == QLatin1String("Stop the goal"))
                button->click();
        QTRY_COMPARE(reloads, 1);
        QCOMPARE(model().confirmStopId(), QString());
        const QString mismatch = soleRequestMismatch(f->server, QStringLiteral("PATCH"),
                                                     QStringLiteral("/api/v2/projects/shop/goals/top"),
                                                     QByteArray(R"({"action":"stop"})"));
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));

        // Forgets the stop request, since the check at the end expects the subgoal's cancel to be
        // the only one the server has seen.
        f->server.clearRequests();
        model().toggle(QStringLiteral("top"));
        settle();
        view->cardOf("sub")->stopButton()->click();
        settle();
        QVERIFY(!view->stopDialog());
        QTRY_COMPARE(reloads, 2);
        // A subgoal sends the action "cancel" where a top-level goal sends "stop", and no question
        // comes up in between.
        const QString cancelled = soleRequestMismatch(f->server, QStringLiteral("PATCH"),
                                                      QStringLiteral("/api/v2/projects/shop/goals/sub"),
                                                      QByteArray(R"({"action":"cancel"})"));
        QVERIFY2(cancelled.isEmpty(), qPrintable(cancelled));
    }

    // "Change the path" shows while a live goal has a step that has not started, and opens
    // the plan outline sheet over the goal's stages; closing it closes the tab's question.
    void changeThePath_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("shown");
        QTest::newRow("live with a pending step") << "active" << "pending" << true;
        QTest::newRow("live, every step under way") << "active" << "running" << false;
        QTest::newRow("ended with a pending step") << "failed" << "pending" << false;
    }
    void changeThePath()
    {
        QFETCH(QString, status);
        QFETCH(QString, state);
        QFETCH(bool, shown);
        ProjectGoal g = goal("g", status);
        GoalPlanStage running;
        running.key = QStringLiteral("one");
        running.title = QStringLiteral("Rewrite the product pages");
        running.state = QStringLiteral("dropped");
        GoalPlanStage next = running;
        next.key = QStringLiteral("two");
        next.title = QStringLiteral("Open a Pinterest page");
        // The first stage is the same in every row, so whether the button shows depends only on
        // the goal's status and on this second stage. A pending step is not enough by itself: with
        // the status "failed" the button stays away.
        next.state = state;
        g.planOutline = QList<GoalPlanStage>{running, next};
        show({g});
        CardButton* button = view->cardOf("g")->changePathButton();
        QCOMPARE(button != nullptr, shown);
        if (!shown)
            return;
        QCOMPARE(button->text(), QStringLiteral("Change the path"));
        button->click();
        settle();
        GoalPlanOutlineSheet* sheet = view->planSheet();
        QVERIFY(sheet);
        // The step that has not started can be renamed in the sheet, so it has a title field under
        // its key.
        QVERIFY(sheet->titleField(QStringLiteral("two")));
        QCOMPARE(model().editingStagesGoalId(), QStringLiteral("g"));
        sheet->reject();
        settle();
        QCOMPARE(model().editingStagesGoalId(), QString());
        // The model forgets the goal being edited as soon as the sheet is rejected and the loop
        // has turned, but the sheet itself may be gone a little later, so this is waited for.
        QTRY_VERIFY(!view->planSheet());
    }
};

// Creates the QApplication that widgets need and runs each private slot, with init() and cleanup()
// around every data row. The include after it is required because a class with Q_OBJECT is defined
// in a source file, so its generated code has to be compiled here.
QTEST_MAIN(TestProjectGoalsView)
#include "tst_ProjectGoalsView.moc"
