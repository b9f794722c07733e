// The stand-in's staffing of a project goal, driven through the staffing client: two
// candidates in turn, a catalogue hire that closes the goal's staffing, and the refusals
// the service answers with.
#include "Services/Goals/GoalStaffingService.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QJsonDocument>
#include <QTest>

namespace {

const QString fair = QStringLiteral("spring-trade-fair");
const QString fairGoal = QStringLiteral("goal_9d02fa"); // staffing open

// Gives the coded error's code, such as "staffing_closed", or the HTTP status as text when the
// error has no code. Success gives an empty string, so an expected refusal that does not happen
// fails its comparison.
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

class TestStandInGoalStaffingRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    GoalStaffingService staffing() { return GoalStaffingService(*f->client); }

    // Posts a hand-written body to the staffing path instead of using the typed calls, so that
    // bodies those calls would not build can be sent too. The text must be a valid JSON object:
    // QJsonDocument turns anything unparsable into an empty object, which would then be tested as
    // "{}". The result is the refusal code, or empty if the service accepts the body.
    QString refusal(const QString& goal, const char* body)
    {
        const JSONObject object = JsonDecode<JSONObject>::decode(QJsonDocument::fromJson(body).object());
        return codeOf(failureOf(f->client->postJSONCoded(GoalStaffingService::path(fair, goal), object)));
    }

    // Looks at the goal through the project's goal list, independently of the staffing state.
    // False can mean closed, but also that the goal is not listed or has no operational part, so
    // the test first checks for true and then for false.
    bool staffingOpen()
    {
        for (const ProjectGoal& goal : runTask(ProjectService(*f->client).goals(fair)).goals)
            if (goal.id == fairGoal)
                return goal.operational && goal.operational->staffingOpen;
        return false;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void needsASession()
    {
        const auto error = apiErrorOf(staffing().state(fair, fairGoal));
        QVERIFY(error && error->kind() == APIError::Kind::Unauthorized);
    }

    void candidatesInTurnThenTheCatalogue()
    {
        f->signIn();
        GoalStaffingState state = runTask(staffing().state(fair, fairGoal));
        QVERIFY(state.hasAnyDoor());
        QVERIFY(state.candidate && state.candidate->ready);
        // Kept before state is overwritten, because the dismissed identifier is needed twice
        // below: to show that a different candidate follows, and that the first can no longer be
        // hired.
        const QString first = state.candidate->listingID;
        runTask(staffing().dismiss(fair, fairGoal, first, QString(), QStringLiteral("Someone local")));
        state = runTask(staffing().state(fair, fairGoal));
        // The dismissal brings up the second candidate, which is not ready yet. That gives the two
        // refusals below their different reasons: the current candidate exists but cannot be
        // hired, while the dismissed one is no longer found.
        QVERIFY(state.candidate && !state.candidate->ready);
        QVERIFY(state.candidate->listingID != first);
        QCOMPARE(refusal(fairGoal, QByteArray("{\"listing_id\":\"" + state.candidate->listingID.toUtf8() + "\"}")),
                 QStringLiteral("candidate_not_ready"));
        QCOMPARE(refusal(fairGoal, QByteArray("{\"listing_id\":\"" + first.toUtf8() + "\"}")),
                 QStringLiteral("candidate_not_found"));
        // Neither refused hire may close the staffing. Without this check the later false would
        // not prove that the catalogue hire was what closed it.
        QVERIFY(staffingOpen());
        // The offer comes from the state read after the dismissal, so dismissing a candidate
        // leaves the catalogue hire available.
        runTask(staffing().hirePlaybook(fair, fairGoal, state.playbookOffer->key));
        QVERIFY(!staffingOpen());
        QVERIFY(!runTask(staffing().state(fair, fairGoal)).hasAnyDoor());
        // A well-formed build request is now refused as well, because the goal's staffing is
        // closed and not because of the body.
        QCOMPARE(refusal(fairGoal, R"({"build":true})"), QStringLiteral("staffing_closed"));
    }

    // Each row runs with a fresh fixture, so the staffing is open again for every one of them. The
    // code shows which check caught the body: "invalid_action" for none or several answers at
    // once, "invalid_body" for one answer with a value of the wrong type, and a "not_found" code
    // for a well-formed body that names something unknown.
    void refusals_data()
    {
        QTest::addColumn<QString>("goal");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::newRow("no answer") << fairGoal << QByteArray("{}") << "invalid_action";
        QTest::newRow("two answers") << fairGoal << QByteArray(R"({"build":true,"dismiss":true})") << "invalid_action";
        QTest::newRow("build not true") << fairGoal << QByteArray(R"({"build":"yes"})") << "invalid_body";
        QTest::newRow("a brief that is not text") << fairGoal << QByteArray(R"({"build":true,"brief":3})") << "invalid_body";
        QTest::newRow("dismiss as a text") << fairGoal << QByteArray(R"({"dismiss":"lst"})") << "invalid_body";
        QTest::newRow("an unknown key") << fairGoal << QByteArray(R"({"playbook_key":"x"})") << "playbook_not_found";
        // The body is valid on purpose, so that only the goal can be the cause of the refusal.
        QTest::newRow("an unknown goal") << "goal_none" << QByteArray(R"({"build":true})") << "goal_not_found";
    }
    void refusals()
    {
        QFETCH(QString, goal);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        // A session is needed first; without it the rows would stop at the missing sign-in and not
        // reach the check they name.
        f->signIn();
        QCOMPARE(refusal(goal, body.constData()), code);
    }
};

QTEST_MAIN(TestStandInGoalStaffingRoutes)
#include "tst_StandInGoalStaffingRoutes.moc"
