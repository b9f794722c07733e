// The stand-in's goal actions, driven through the goal actions service as the goals tab
// drives them: every goal it answers with reads strictly, and its refusals carry the codes
// the goal texts word.
#include "Models/Goals/GoalCopy.h"
#include "Services/Goals/ProjectGoalService.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString orders = QStringLiteral("goal_7f3a21");   // active, the parent of the two below
const QString posts = QStringLiteral("goal_b41c09");    // awaiting review
const QString pinterest = QStringLiteral("goal_e90d44"); // paused behind a sign-in
const QString winBack = QStringLiteral("goal_3c6b58");  // waits for the owner's choice
const QString books = QStringLiteral("goal_1a9f73");    // reached

} // namespace

class TestStandInProjectGoalRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    ProjectGoalService service() { return ProjectGoalService(*f->client); }

    // Fetches the list anew on each call, so the result is the goal as stored at that moment;
    // values needed from before an action must be read before it. An unknown id ends the whole run
    // through qFatal(), which does not return, so no value is needed after the loop.
    ProjectGoal goalNamed(const QString& id)
    {
        for (const ProjectGoal& g : runTask(ProjectService(*f->client).goals(webshop)).goals)
            if (g.id == id)
                return g;
        qFatal("no goal %s", qPrintable(id));
    }

    // The code of the refusal an action ends in; empty when it went through.
    template <class T>
    QString refusal(QCoro::Task<T>&& task)
    {
        // The action's result is dropped here, so a test that needs the returned goal uses
        // runTask() instead. Comparing with QString() is how the tests say that an action must
        // succeed.
        const auto coded = codedErrorOf(std::move(task));
        return coded ? coded->code : QString();
    }

private Q_SLOTS:
    // Token amounts are grouped as the user's locale groups them; these read in English.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void everyRouteNeedsASession()
    {
        // The calls are all made while the list is built, before signIn() below, and none of them
        // may change a goal.
        for (auto error : {apiErrorOf(service().transition(webshop, orders, QStringLiteral("pause"))),
                           apiErrorOf(service().raiseBudget(webshop, orders)),
                           apiErrorOf(service().revise(webshop, orders, QStringLiteral("n"))),
                           apiErrorOf(service().confirmAccess(webshop, pinterest)),
                           apiErrorOf(service().confirmEffect(webshop, orders)),
                           apiErrorOf(service().answerDecision(webshop, winBack, QStringLiteral("newsletter"), false))})
            QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
        f->signIn();
        const auto project = apiErrorOf(service().transition(QStringLiteral("no-such-project"), orders, QStringLiteral("pause")));
        QVERIFY2(project && project->status() == 404, qPrintable(describe(project)));
        // An unknown goal in a known project is refused with a code of its own, where an unknown
        // project is checked by its 404 status.
        QCOMPARE(refusal(service().confirmEffect(webshop, QStringLiteral("goal_000000"))), QStringLiteral("goal_not_found"));
    }

    // Pause, resume and stop, each answered with the goal as it now stands, and refused
    // where the goal is not in a state for it.
    void transitions()
    {
        f->signIn();
        // Read before the pause, since the version goes up by one with the action and the check
        // below compares against this value.
        const qint64 before = *goalNamed(orders).version;
        const auto paused = runTask(service().transition(webshop, orders, QStringLiteral("pause")));
        QVERIFY(paused);
        QCOMPARE(paused->status, QStringLiteral("paused"));
        QCOMPARE(GoalCopy::pauseLabel(paused->pauseReason), QStringLiteral("Paused by you"));
        // A pause by the owner can be undone by resuming alone, so its door is "resume" and it is
        // marked as effective. Compare the goal behind a sign-in in resumeRefusals().
        QCOMPARE(paused->unblock->door, QStringLiteral("resume"));
        QVERIFY(paused->unblock->resumeEffective);
        QCOMPARE(*paused->version, before + 1);
        QCOMPARE(goalNamed(orders), *paused); // the list holds the same goal
        QCOMPARE(refusal(service().transition(webshop, orders, QStringLiteral("pause"))), QStringLiteral("goal_already_paused"));

        // A subgoal does not resume under a paused parent.
        QVERIFY(runTask(service().confirmAccess(webshop, pinterest)));
        QVERIFY(runTask(service().transition(webshop, pinterest, QStringLiteral("pause"))));
        QCOMPARE(refusal(service().transition(webshop, pinterest, QStringLiteral("resume"))),
                 QStringLiteral("goal_parent_paused"));
        const auto resumed = runTask(service().transition(webshop, orders, QStringLiteral("resume")));
        QCOMPARE(resumed->status, QStringLiteral("active"));
        // Resuming has to clear what the pause set; a leftover reason or door would still show the
        // goal as held up.
        QVERIFY(!resumed->unblock && !resumed->pauseReason);
        QCOMPARE(refusal(service().transition(webshop, orders, QStringLiteral("resume"))), QStringLiteral("goal_not_paused"));
        QCOMPARE(GoalCopy::resumeErrorText(QStringLiteral("goal_not_paused"), {}), QStringLiteral("This goal is not paused."));

        QCOMPARE(refusal(service().transition(webshop, books, QStringLiteral("stop"))), QStringLiteral("goal_already_terminal"));
        // A goal waiting for review can still be stopped; the reached goal above has ended already
        // and cannot.
        const auto ended = runTask(service().transition(webshop, posts, QStringLiteral("stop")));
        QCOMPARE(ended->status, QStringLiteral("stopped"));
        QCOMPARE(GoalCopy::outcomeReason(*ended->outcome, *ended), QStringLiteral("Because you stopped this goal."));
        // The goal has already been stopped, yet the answer is about the unknown action, so the
        // action's name is checked before the goal's state.
        QCOMPARE(refusal(service().transition(webshop, posts, QStringLiteral("fly"))), QStringLiteral("invalid_action"));
    }

    // Only a subgoal can be cancelled.
    void cancelSubgoal()
    {
        f->signIn();
        QCOMPARE(refusal(service().cancelSubgoal(webshop, orders)), QStringLiteral("not_a_subgoal"));
        // The goal is still paused behind its sign-in, which does not keep it from being
        // cancelled.
        const auto cancelled = runTask(service().cancelSubgoal(webshop, pinterest));
        QCOMPARE(GoalCopy::statusLabel(cancelled->status), QStringLiteral("Cancelled"));
    }

    // Resuming alone does not open a door that needs something else first.
    void resumeRefusals()
    {
        f->signIn();
        // These three refusals leave the goals as they were, so the sign-in is still open for the
        // confirmation at the end. That one has to come last, as it clears the state that the
        // first refusal depends on.
        QCOMPARE(refusal(service().transition(webshop, pinterest, QStringLiteral("resume"))), QStringLiteral("goal_not_ready"));
        QCOMPARE(refusal(service().confirmEffect(webshop, pinterest)), QStringLiteral("effect_not_pending"));
        QCOMPARE(refusal(service().confirmAccess(webshop, orders)), QStringLiteral("access_not_blocked"));
        QCOMPARE(refusal(service().confirmAccess(webshop, pinterest)), QString());
    }

    // The sign-in done, the goal runs and its wall is gone from its parent's count too.
    void confirmAccess()
    {
        f->signIn();
        // The one blocked child is the goal behind the sign-in; the parent's other subgoal waits
        // for a choice and is not counted here.
        QCOMPARE(goalNamed(orders).operational->access.blockedChildren, 1);
        const auto running = runTask(service().confirmAccess(webshop, pinterest));
        QVERIFY(running);
        QCOMPARE(running->status, QStringLiteral("active"));
        QVERIFY(!running->unblock);
        QVERIFY(running->operational->access.blockers.isEmpty());
        QVERIFY(!running->operational->attention.required);
        // The action answers with the subgoal alone, so the parent has to be fetched again to see
        // its count fall from 1 to 0.
        const ProjectGoal parent = goalNamed(orders);
        QCOMPARE(parent.operational->access.blockedChildren, 0);
        QVERIFY(parent.operational->access.blockers.isEmpty());
        QCOMPARE(runTask(ProjectService(*f->client).goals(webshop)).summary->accessBlocked, std::optional<qint64>(0));
    }

    // An option that needs a sign-in is taken only once the owner says they signed in; an
    // answered question takes no second answer.
    void answerDecision()
    {
        f->signIn();
        // The last argument says whether the owner has signed in. Neither this refusal nor the
        // next uses up the question, as the answer below is still accepted.
        QCOMPARE(refusal(service().answerDecision(webshop, winBack, QStringLiteral("instagram_dm"), false)),
                 QStringLiteral("sign_in_required"));
        QCOMPARE(refusal(service().answerDecision(webshop, winBack, QStringLiteral("carrier_pigeon"), false)),
                 QStringLiteral("option_not_found"));
        const auto decided = runTask(service().answerDecision(webshop, winBack, QStringLiteral("instagram_dm"), true));
        QVERIFY(decided);
        QCOMPARE(decided->ownerDecision->chosenId, std::optional<QString>(QStringLiteral("instagram_dm")));
        // The options that were not taken must say false outright; a missing value would not
        // compare equal.
        for (const auto& option : decided->ownerDecision->options)
            QCOMPARE(option.chosen, std::optional<bool>(option.id == QLatin1String("instagram_dm")));
        QCOMPARE(decided->status, QStringLiteral("active"));
        // This option exists and went unchosen, so the refusal is about the closed question. A
        // goal that never asked one gives the same code.
        QCOMPARE(refusal(service().answerDecision(webshop, winBack, QStringLiteral("newsletter"), false)),
                 QStringLiteral("decision_not_open"));
        QCOMPARE(refusal(service().answerDecision(webshop, orders, QStringLiteral("newsletter"), false)),
                 QStringLiteral("decision_not_open"));
    }

    // Where a note goes depends on the goal; what the owner is told comes from the reply.
    void revise()
    {
        f->signIn();
        QCOMPARE(refusal(service().revise(webshop, posts, QStringLiteral(" \n "))), QStringLiteral("revision_note_required"));
        QCOMPARE(GoalCopy::reviseErrorText(QStringLiteral("revision_note_required"), {}),
                 QStringLiteral("Describe what should be different."));
        // 2001 characters are already too many.
        QCOMPARE(refusal(service().revise(webshop, posts, QString(2001, QLatin1Char('x')))),
                 QStringLiteral("revision_note_too_long"));

        // The note settles the open review, so the goal returned has no pending review left.
        const auto review = runTask(service().revise(webshop, posts, QStringLiteral("Shorter posts, please.")));
        QCOMPARE(review.route, std::optional<QString>(QStringLiteral("review")));
        QCOMPARE(review.outcomeLine(), QStringLiteral("Sent back for revision with your note."));
        QVERIFY(review.goal && !review.goal->pendingReview);

        // The note is kept but does not open the door: the reply names what is still needed, and
        // the line shown to the owner explains it.
        const auto waiting = runTask(service().revise(webshop, pinterest, QStringLiteral("Use the shop's photos.")));
        QCOMPARE(waiting.door, std::optional<QString>(QStringLiteral("confirm_access")));
        QCOMPARE(waiting.outcomeLine(),
                 QStringLiteral("Note saved, but this goal still needs something else. The sign-in wall does not clear "
                                "itself \u2014 a new run would hit it again."));

        const auto running = runTask(service().revise(webshop, orders, QStringLiteral("Mention free shipping.")));
        QCOMPARE(running.outcomeLine(), QStringLiteral("Note saved. It goes into the next cycle."));

        // A reached goal is not reopened. The note becomes the objective of a new goal, whose id
        // is in the reply, and the old one stays "reached".
        const auto followUp = runTask(service().revise(webshop, books, QStringLiteral("Close the second quarter too.")));
        QCOMPARE(followUp.outcomeLine(), QStringLiteral("Follow-up goal started with your note."));
        QVERIFY(followUp.followUp && followUp.followUp->goalId);
        const ProjectGoal started = goalNamed(*followUp.followUp->goalId);
        QCOMPARE(started.objective, QStringLiteral("Close the second quarter too."));
        QCOMPARE(goalNamed(books).status, QStringLiteral("reached"));

        // Stopped, unlike reached, takes no note and starts no follow-up. The stop comes last
        // because the parent goal had to be active for its note above.
        runTask(service().transition(webshop, orders, QStringLiteral("stop")));
        QCOMPARE(refusal(service().revise(webshop, orders, QStringLiteral("Again."))), QStringLiteral("goal_terminal"));
    }

    // The spend ceiling rises by half again; a finished goal has none to raise.
    void raiseSpendCeiling()
    {
        f->signIn();
        // The ceiling goes from 60 to 90 dollars, 60 × 1.5. The summary shows it in tokens,
        // 120,000 to 180,000, which is 2,000 to the dollar; its commas depend on the locale set in
        // initTestCase().
        const auto spend = runTask(service().raiseBudget(webshop, orders));
        QVERIFY(spend.goal);
        QCOMPARE(spend.budget->dimension, std::optional<QString>(QStringLiteral("cost_usd")));
        QCOMPARE(spend.summary(), QStringLiteral("\u25C6 120,000 \u2192 \u25C6 180,000"));
        QCOMPARE(spend.goal->usage->maxCostUsd, std::optional<double>(90));
        // Read back from the list, so the raised ceiling is stored and not just reported.
        QCOMPARE(goalNamed(orders).usage->maxCostUsd, std::optional<double>(90));
        QCOMPARE(refusal(service().raiseBudget(webshop, books)), QStringLiteral("goal_already_terminal"));
    }

    // A goal paused at its cycle limit does not resume until its limit is raised; then it
    // gets more cycles and runs again.
    void raiseCycleLimit()
    {
        // The test builds its own seed in memory with one goal at its limit, and leaves the file
        // as it is.
        QFile file(repositoryFile(QStringLiteral("localservice/seed.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
        QJsonArray accounts = seed.value(QLatin1String("accounts")).toArray();
        QJsonObject account = accounts.first().toObject();
        // 40 of 40 cycles are used, and resume_effective is false, so resuming alone must not
        // start the goal again.
        const QJsonObject daily = QJsonDocument::fromJson(R"({"id":"goal_c7c1e0","objective":"Post every day",
            "status":"paused","pause_reason":"cycle_limit","version":2,
            "unblock":{"door":"raise_budget","resume_effective":false,"resume_repeats_action":false,"code":"cycle_limit"},
            "usage":{"action_cycles":40,"max_action_cycles":40,"cost_spent_usd":2.5}})").object();
        account.insert(QStringLiteral("project_data"),
                       QJsonObject{{webshop, QJsonObject{{QStringLiteral("goals"), QJsonArray{daily}}}}});
        // Qt's JSON arrays and objects are values, so the changed account is a copy. It has to be
        // put back into the array, and the array into the seed, or the change would be lost.
        accounts.replace(0, account);
        seed.insert(QStringLiteral("accounts"), accounts);
        f = std::make_unique<StandInFixture>(seed);
        f->signIn();

        const QString id = QStringLiteral("goal_c7c1e0");
        QCOMPARE(refusal(service().transition(webshop, id, QStringLiteral("resume"))), QStringLiteral("goal_ceiling_not_raised"));
        // 40 × 1.5 gives 60 cycles. Raising the limit also sets the goal going, so no separate
        // resume follows.
        const auto cycles = runTask(service().raiseBudget(webshop, id));
        QCOMPARE(cycles.summary(), QStringLiteral("40 \u2192 60 cycles \u00B7 running again"));
        QCOMPARE(cycles.goal->status, QStringLiteral("active"));
        QCOMPARE(cycles.goal->usage->maxActionCycles, std::optional<qint64>(60));
        // The version moves from 2 to 3: raising the limit and running again count as one change.
        QCOMPARE(*cycles.goal->version, 3);
    }

    // A run's result is accepted or sent back only while that run waits, at the version the
    // owner saw, and a revision needs feedback.
    void reviewRun()
    {
        f->signIn();
        const ProjectGoal waiting = goalNamed(posts);
        // The review must name both the waiting run and the goal's version, so the two are taken
        // from the same reading of the goal.
        const QString run = waiting.pendingReview->runId;
        const qint64 version = *waiting.version;
        // Gives the refusal's code, or an empty string when the review is taken. "seen" is the
        // version the owner is said to have looked at.
        const auto review = [&](const QString& runId, const QString& decision, const QString& feedback, qint64 seen) {
            return refusal(service().reviewRun(webshop, posts, runId, decision, feedback, seen));
        };
        // The four refusals leave the goal as it was, so the version read above is still the right
        // one for the review that goes through.
        QCOMPARE(review(run, QStringLiteral("maybe"), QString(), version), QStringLiteral("invalid_decision"));
        QCOMPARE(review(run, QStringLiteral("needs_work"), QStringLiteral(" \n "), version),
                 QStringLiteral("review_feedback_required"));
        QCOMPARE(review(QStringLiteral("run_000000"), QStringLiteral("accept"), QString(), version),
                 QStringLiteral("review_not_pending"));
        // Run and decision are valid here, so the older version is the one reason to refuse.
        QCOMPARE(review(run, QStringLiteral("accept"), QString(), version - 1), QStringLiteral("goal_version_conflict"));
        QCOMPARE(review(run, QStringLiteral("needs_work"), QStringLiteral("  Shorter posts  "), version), QString());
        const ProjectGoal sentBack = goalNamed(posts);
        QCOMPARE(sentBack.status, QStringLiteral("active"));
        QVERIFY(!sentBack.pendingReview);
        QVERIFY(!sentBack.needsReview());
        // Sent with the goal's new version, so that the refusal comes from the missing review and
        // not from a version conflict.
        QCOMPARE(review(run, QStringLiteral("accept"), QString(), *sentBack.version), QStringLiteral("review_not_pending"));
    }

    void archivedProjectsKeepTheirGoals()
    {
        f->signIn();
        runTask(ProjectService(*f->client).setStatus(webshop, QStringLiteral("archived")));
        // The same pause succeeds in transitions(), so the archived project is the reason it is
        // refused here.
        QCOMPARE(refusal(service().transition(webshop, orders, QStringLiteral("pause"))), QStringLiteral("project_archived"));
    }
};

QTEST_GUILESS_MAIN(TestStandInProjectGoalRoutes)
#include "tst_StandInProjectGoalRoutes.moc"
