// The stand-in's project goal set-up and failed steps, driven through the services the
// sheet and the card use: a dialogue from the objective to the started goal, a setup pause,
// a start sent again, cancelling, and dropping a failed step.
#include "Services/Goals/GoalAutoStartService.h"
#include "Services/Goals/GoalFailuresService.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");
const QString wholesale = QStringLiteral("wholesale-partners");
const QString terms = QStringLiteral("goal_5e7b10"); // one open failure, one resolved

// Reduces a failure to one string that QCOMPARE can check: the service's own code for a coded
// error, otherwise the HTTP status in decimal, so a refusal with status 409 becomes "409". A null
// pointer, meaning the call succeeded, gives an empty string, which then fails the comparison with
// an expected code. An exception of another type is not caught here and passes on to the caller.
QString codeOf(const std::exception_ptr& failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const APICodedError& coded) {
        return coded.code;
    } catch (const APIError& error) {
        return QString::number(error.status());
    }
    return {};
}

} // namespace

// The test functions share nothing but the member f, and that is rebuilt around each of them.
// Goals, requests and settled failures made in one function are therefore gone in the next, and
// the functions can run in any order or alone.
class TestStandInGoalSetupRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Builds a new service on the fixture's client for each call. The session and the set-up
    // requests outlive these short-lived objects, which is why a test can call this repeatedly and
    // go on with the same request identifier. It needs f to be set, so it works only between init
    // and cleanup.
    GoalAutoStartService setup() { return GoalAutoStartService(*f->client); }

    // Reads the goal list from the service again on each call, so the answer reflects the moment
    // of asking. The objective has to match exactly, and a project without goals gives false.
    bool projectHasGoal(const QString& slug, const QString& objective)
    {
        for (const ProjectGoal& goal : runTask(ProjectService(*f->client).goals(slug)).goals) {
            if (goal.objective == objective)
                return true;
        }
        return false;
    }

private Q_SLOTS:
    // Qt Test runs this before each test function. The fixture starts signed out, so the tests
    // that need a session call signIn first.
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    // Deliberately leaves out signIn: both services must report Unauthorized, even though the
    // project and goal named here exist in the seed.
    void needsASession()
    {
        const auto error = apiErrorOf(setup().start(webshop, QStringLiteral("Grow"), QStringLiteral("c1")));
        QVERIFY(error && error->kind() == APIError::Kind::Unauthorized);
        const auto listing = apiErrorOf(GoalFailuresService(*f->client).list(wholesale, terms));
        QVERIFY(listing && listing->kind() == APIError::Kind::Unauthorized);
    }

    void questionsUntilTheGoalStarts()
    {
        f->signIn();
        const QString objective = QStringLiteral("Get more people to know the shop");
        GoalAutoStart state = runTask(setup().start(webshop, objective, QStringLiteral("c-1")));
        QVERIFY(state.needsAnswer());
        // The counter starts at one, so this is question 1 of 2. The two answers below use up both
        // questions.
        QCOMPARE(state.step, std::optional<qint64>(1));
        QCOMPARE(state.totalSteps, std::optional<qint64>(2));
        QVERIFY(!state.options.isEmpty());
        const QString request = state.requestID;

        // A start sent again with the same client request identifier opens nothing new.
        QCOMPARE(runTask(setup().start(webshop, objective, QStringLiteral("c-1"))).requestID, request);

        // Answers with one of the options offered, while the second answer below is free text.
        // Both go to the same request, and each answered question adds one entry to the history.
        state = runTask(setup().answer(webshop, request, state.options.first()));
        QCOMPARE(state.step, std::optional<qint64>(2));
        QCOMPARE(state.history.size(), 1);
        state = runTask(setup().answer(webshop, request, QStringLiteral("Every week")));
        // The last answer does not create the goal yet. The reply says "interpreting" and the
        // project is still without the goal; the next read of the state reports "started", and
        // from then on the goal is listed. The check for the missing goal therefore has to come
        // before that read.
        QCOMPARE(state.status, QStringLiteral("interpreting"));
        QVERIFY(!projectHasGoal(webshop, objective));
        state = runTask(setup().state(webshop, request));
        QCOMPARE(state.status, QStringLiteral("started"));
        QCOMPARE(state.history.size(), 2);
        QVERIFY(projectHasGoal(webshop, objective));
        // Over: nothing to cancel any more.
        QCOMPARE(codeOf(failureOf(setup().cancel(webshop, request))), QStringLiteral("409"));
    }

    void aNumberStartsAtOnce()
    {
        f->signIn();
        const QString objective = QStringLiteral("Reach 60 online orders a month");
        // The reply to the start is already "started", with no question, answer or further state
        // read in between. Compare the objective without a number above, which takes two answers
        // first.
        QCOMPARE(runTask(setup().start(webshop, objective, QStringLiteral("c-2"))).status, QStringLiteral("started"));
        QVERIFY(projectHasGoal(webshop, objective));
    }

    void setupPauseThenResume()
    {
        f->signIn();
        GoalAutoStart state = runTask(setup().start(webshop, QStringLiteral("Double the revenue of the shop"),
                                                    QStringLiteral("c-3")));
        QCOMPARE(state.status, QStringLiteral("setup_required"));
        QVERIFY(state.message && !state.message->isEmpty());
        // While set-up is required there is no question to answer, so an answer is refused with
        // 409. The refusal leaves the request usable, since the resume below continues it.
        QCOMPARE(codeOf(failureOf(setup().answer(webshop, state.requestID, QStringLiteral("x")))), QStringLiteral("409"));
        // Resuming keeps the request identifier and moves the request on to its first question,
        // instead of starting the goal directly.
        state = runTask(setup().resume(webshop, state.requestID));
        QVERIFY(state.needsAnswer());
    }

    void cancelAndRefusals()
    {
        f->signIn();
        const GoalAutoStart state = runTask(setup().start(webshop, QStringLiteral("Be known"), QStringLiteral("c-4")));
        runTask(setup().cancel(webshop, state.requestID));
        // A cancelled request is kept and can still be read. Only an identifier that was not
        // issued, as in the next check, gives 404.
        QCOMPARE(runTask(setup().state(webshop, state.requestID)).status, QStringLiteral("cancelled"));
        QCOMPARE(codeOf(failureOf(setup().state(webshop, QStringLiteral("nope")))), QStringLiteral("404"));
        // An objective of nothing but white space counts as empty, so a space and a line break are
        // refused with 400.
        QCOMPARE(codeOf(failureOf(setup().start(webshop, QStringLiteral(" \n"), QStringLiteral("c-5")))),
                 QStringLiteral("400"));
    }

    void dropAFailedStep()
    {
        f->signIn();
        GoalFailuresService failures(*f->client);
        GoalFailuresResponse listed = runTask(failures.list(wholesale, terms));
        QCOMPARE(listed.resolutions.size(), 2);
        QVERIFY(!listed.unreadable);
        // The order matters here: the open failure comes first and the resolved one second, and
        // the checks below address them by index.
        QCOMPARE(listed.resolutions[0].status, QStringLiteral("open"));
        QCOMPARE(listed.resolutions[1].status, QStringLiteral("resolved"));
        // A failure is waived by the identifier of its failed child goal, so it is taken from the
        // open entry rather than written into the test.
        const QString step = listed.resolutions[0].failedChildGoalID;

        // A blank reason is refused before anything changes. The failure stays open, which is why
        // the next call with a real reason can still succeed for the same step.
        QCOMPARE(codeOf(failureOf(failures.waive(wholesale, terms, step, QStringLiteral(" \n")))), QStringLiteral("400"));
        runTask(failures.waive(wholesale, terms, step, QStringLiteral("The shops prefer to order by e-mail.")));
        listed = runTask(failures.list(wholesale, terms));
        // The waived entry keeps its place at index 0 and carries the reason word for word.
        // Waiving marks the failure and does not remove it from the list.
        QCOMPARE(listed.resolutions[0].status, QStringLiteral("waived"));
        QCOMPARE(listed.resolutions[0].reason, std::optional<QString>(QStringLiteral("The shops prefer to order by e-mail.")));
        // Settled: there is nothing open left to drop.
        QCOMPARE(codeOf(failureOf(failures.waive(wholesale, terms, step, QStringLiteral("Again")))), QStringLiteral("404"));
        QCOMPARE(codeOf(failureOf(failures.list(wholesale, QStringLiteral("goal_none")))), QStringLiteral("404"));
    }
};

QTEST_GUILESS_MAIN(TestStandInGoalSetupRoutes)
#include "tst_StandInGoalSetupRoutes.moc"
