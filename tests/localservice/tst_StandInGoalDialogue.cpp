// Setting up a goal against the stand-in, for an employee and for a team: an objective
// without a number takes two clarifying questions before the goal starts and joins the
// list; one with a number starts at once; a dialogue the service no longer holds fails.

#include "App/Shell/GoalsWiring.h"
#include "StandInFixture.h"
#include "ViewModels/Goals/ChatGoalToolModel.h"

#include <QJsonObject>
#include <QTest>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");

// Compares the whole title. The tests poll it, because the list may be refreshed after the submit
// has finished.
bool listed(const ChatGoalToolModel& model, const QString& title)
{
    for (const GoalToolRow& row : model.rows())
        if (row.title == title)
            return true;
    return false;
}

} // namespace

// Needed to keep a GoalScope in a test data column and fetch it again. It has to stand outside any
// namespace and before the first such use.
Q_DECLARE_METATYPE(GoalScope)

class tst_StandInGoalDialogue : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // A member and not a local, so that cleanup can still drain it when a failed check leaves the
    // test function early.
    std::unique_ptr<ChatGoalToolModel> model;

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        f->signIn();
    }
    void cleanup()
    {
        // The model works through the fixture's client, so it has to be ended before the fixture
        // goes.
        endAndDrain(model);
        f.reset();
    }

    // Shared rows for the tests below. Qt Test does not run a function whose name ends in _data as
    // a test, so this one is only called.
    void scopes_data()
    {
        QTest::addColumn<GoalScope>("scope");
        QTest::newRow("employee") << GoalScope::agent(ada);
        QTest::newRow("team") << GoalScope::team(QStringLiteral("growth"));
    }

    void clarifiedThenStarted_data() { scopes_data(); }
    void clarifiedThenStarted()
    {
        QFETCH(GoalScope, scope);
        model = std::make_unique<ChatGoalToolModel>(scope, chatGoalServices(*f->client));
        model->startCreate(QStringLiteral("Grow the newsletter"));
        // The objective holds no number, so the service answers with the first question instead of
        // starting the goal.
        runTask(model->submitObjective());
        QVERIFY2(!model->error(), qPrintable(model->error().value_or(QString())));
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Question);
        QCOMPARE(model->question().step, 1);
        QCOMPARE(model->question().options,
                 (QStringList{QStringLiteral("Qualified leads per month"), QStringLiteral("Revenue in dollars"),
                              QStringLiteral("Meetings booked"), QStringLiteral("Replies to outreach")}));

        // An answer may be one of the offered options, as here, or free text, as in the second
        // step.
        model->setAnswerDraft(model->question().options.at(0));
        runTask(model->submitAnswer());
        QCOMPARE(model->question().step, 2);
        // A resume asks the same question again.
        runTask(model->retry());
        QCOMPARE(model->question().step, 2);

        model->setAnswerDraft(QStringLiteral("Every week"));
        runTask(model->submitAnswer());
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Done);
        QCOMPARE(model->doneObjective(), QStringLiteral("Grow the newsletter"));
        QTRY_VERIFY(listed(*model, QStringLiteral("Grow the newsletter")));

        // The finished dialogue is gone from the service.
        QVERIFY(!model->hasDialogue());
    }

    void startedAtOnce_data() { scopes_data(); }
    void startedAtOnce()
    {
        QFETCH(GoalScope, scope);
        model = std::make_unique<ChatGoalToolModel>(scope, chatGoalServices(*f->client));
        model->startCreate(QStringLiteral("Bring 20 qualified leads a month"));
        // The 20 in the objective is enough for the service: no question is asked and the model
        // goes straight to Done.
        runTask(model->submitObjective());
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Done);
        QCOMPARE(model->notice(), std::optional<QString>(QStringLiteral("Goal started: \u201cBring 20 qualified leads a month\u201d")));
        QTRY_VERIFY(listed(*model, QStringLiteral("Bring 20 qualified leads a month")));
    }

    // An answer to a dialogue that another client already finished fails with the
    // service's text and keeps the question.
    void finishedElsewhere()
    {
        model = std::make_unique<ChatGoalToolModel>(GoalScope::agent(ada), chatGoalServices(*f->client));
        // A second model on the same client plays the other client. It never submits the objective
        // itself; it is handed the open dialogue through apply.
        auto other =
            std::make_unique<ChatGoalToolModel>(GoalScope::agent(ada), chatGoalServices(*f->client));
        model->startCreate(QStringLiteral("Grow the newsletter"));
        runTask(model->submitObjective());
        // The request id has to be that of the dialogue model opened just above, so opening
        // another one earlier in this test could break the match.
        const GoalAutoStartResponse sameDialogue = GoalAutoStartResponse::fromJson(
            QJsonObject{{QStringLiteral("status"), QStringLiteral("setup_required")},
                        {QStringLiteral("request_id"), QStringLiteral("gsr-1")}});
        other->apply(sameDialogue);
        // Two answers finish a dialogue, so the loop takes other from the first question to Done
        // while model still shows step 1.
        for (const QString& answer : {QStringLiteral("Revenue in dollars"), QStringLiteral("Every month")}) {
            other->setAnswerDraft(answer);
            runTask(other->submitAnswer());
        }
        QCOMPARE(other->mode(), ChatGoalToolModel::Mode::Done);

        model->setAnswerDraft(QStringLiteral("Sign-ups"));
        runTask(model->submitAnswer());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("This goal set-up is over; start again.")));
        QCOMPARE(model->mode(), ChatGoalToolModel::Mode::Question);
        // This model is a local that cleanup does not know, so it is drained here, while the
        // fixture and its client still exist.
        endAndDrain(other);
    }
};

// The models need an event loop but no windows, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_StandInGoalDialogue)
#include "tst_StandInGoalDialogue.moc"
