/*
 * Drives CreateAgentViewModel through the creation flow against a scripted backend: generating a
 * draft, polling the generation job, reviewing, hiring and resetting. The flow tests build a fresh
 * FlowBench, script its replies, run one of the model's tasks to its end with runTask, and then
 * read two things: the model's own state and the requests that the bench recorded. Replies have to
 * be scripted before the task that consumes them, and a spy counts only what happens after it is
 * attached. The naming and label rules are static functions, tested directly from tables without a
 * bench.
 */
#include "CreateAgentViewModelTestSupport.h"
#include "Models/Text/CyrillicScript.h"
#include "Services/Foundation/NotificationNames.h"

#include <QSignalSpy>
#include <QTest>

using namespace CreateFlowTest;
using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

// A job script written as letters: N a 404, E a 500, U an unreadable reply, R "running",
// C "completed" with a ready draft.
QList<Reply> jobScript(const QString& letters)
{
    QList<Reply> out;
    for (const QChar c : letters) {
        // A QChar can't be switched on, but its UTF-16 value can, and the plain letter labels
        // compare with that directly.
        switch (c.unicode()) {
        case 'N':
            out.append(notFound());
            break;
        case 'E':
            out.append(serverError());
            break;
        case 'U':
            out.append(unreadable());
            break;
        case 'R':
            out.append(job(QStringLiteral("running")));
            break;
        // Any letter other than N, E, U and R ends up here, so C is only the agreed spelling: a
        // mistyped letter also reads as a finished job.
        default:
            out.append(finished(readyDraft()));
        }
    }
    return out;
}

} // namespace

// The creation flow: generation and its job poll, drafts, hiring, resetting.
class TestCreateAgentViewModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- The job poll -------------------------------------------------------------------------

    // The job is first asked for 5 s after the generation reply, never at once, and then
    // 5 s after each answer; it is the session the generation request named.
    void theJobIsFirstAskedFiveSecondsAfterTheReply()
    {
        FlowBench bench;
        // Three replies mean three waits, since the answer that finishes the job is followed by no
        // further request. If the first request went out at once, the times below would read 0,
        // 5000 and 10000.
        bench.generation.setJobs({job("queued"), job("running"), finished(readyDraft())});
        runTask(bench.vm->generate(false));
        // The parentheses around the list keep its commas from splitting the macro's arguments;
        // the same form recurs wherever a braced list is compared.
        QCOMPARE(bench.generation.jobTimes(), (QList<qint64>{5000, 10000, 15000}));
        // The waits are checked apart from the request times: each gap has to be one wait of 5 s,
        // not several shorter ones that add up to it.
        QCOMPARE(*bench.generation.time().asked, (QList<std::chrono::milliseconds>{5s, 5s, 5s}));
        // value(0) gives an empty object when no request was sent, so that case fails on the check
        // for an empty session and doesn't crash on a missing element.
        const QString session = bench.generation.starts().value(0).value("generation_session_id").toString();
        QVERIFY(!session.isEmpty());
        // One path repeated three times: each poll has to name the same session.
        QCOMPARE(bench.generation.jobPaths(), QStringList(3, QStringLiteral("/api/v2/custom-agents/jobs/") + session));
        QCOMPARE(bench.vm->step(), Step::Review);
        QCOMPARE(bench.vm->draft()->name, std::optional(QStringLiteral("Ines")));
        QVERIFY(!bench.vm->error());
    }

    void jobEndings_data()
    {
        // Qt Test runs this function first and then jobEndings once per row, with a new bench each
        // time. Kind and Step travel as ints and are cast back on use; the reply travels as its
        // bare body, to which jobEndings adds the status 200.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("error"); // "" for none
        const int solo = int(Kind::Solo), team = int(Kind::Team);
        const int review = int(Step::Review), describe = int(Step::Describe);
        const auto body = [](const Reply& r) { return r.body; };
        QTest::newRow("completed") << solo << body(finished(readyDraft())) << review << "";
        // "complete" has to end the poll just as "completed" does. If it were taken for a job
        // still running, a third request would follow.
        QTest::newRow("complete") << solo << body(finished(readyDraft(), "complete")) << review << "";
        QTest::newRow("a team's complete") << team << body(finished(readyTeam(), "complete")) << review << "";
        // A failed job shows its own error text when it has one; a failed or aborted job without
        // one falls back to the general generation text, whichever the kind.
        QTest::newRow("failed with a text") << solo << body(json({{"status", "failed"}, {"error", "Model overloaded"}}))
                                            << describe << "Model overloaded";
        QTest::newRow("failed without one") << solo << body(job("failed")) << describe
                                            << CreateAgentViewModel::generationFailedText;
        QTest::newRow("aborted") << team << body(job("aborted")) << describe
                                 << CreateAgentViewModel::generationFailedText;
        // A job that finished but carries no result counts as a failure with a different text from
        // that of a failed job, and this text depends on the kind.
        QTest::newRow("no result") << solo << body(job("completed")) << describe
                                   << CreateAgentViewModel::unexpectedResultText;
        QTest::newRow("no team result") << team << body(job("complete")) << describe
                                        << CreateAgentViewModel::unexpectedTeamResultText;
        // A missing mode is read differently by kind. An employee draft with nothing but a name
        // goes to the review, while the team in the next row is refused although it has a name and
        // a member.
        QTest::newRow("a draft without a mode is ready")
            << solo << body(finished({{"name", "Ines"}})) << review << "";
        QTest::newRow("a team without a mode is not")
            << team << body(finished({{"name", "Studio"}, {"members", QJsonArray{QJsonObject{{"handle", "@a"}}}}}))
            << describe << CreateAgentViewModel::unexpectedTeamResultText;
        // For a team, "ready" is not enough by itself: an empty member list is refused in the same
        // way as a missing mode.
        QTest::newRow("a ready team without members")
            << team << body(finished({{"mode", "ready"}, {"members", QJsonArray()}})) << describe
            << CreateAgentViewModel::unexpectedTeamResultText;
        // Under a mode such as "refused", the draft's own error text reaches the user. Without
        // one, the kind's text for an unexpected result is used, as the next row shows.
        QTest::newRow("another mode with its own text")
            << solo << body(finished({{"mode", "refused"}, {"error", "The brief asks for something unsafe."}}))
            << describe << "The brief asks for something unsafe.";
        QTest::newRow("another mode without one")
            << team << body(finished({{"mode", "refused"}})) << describe
            << CreateAgentViewModel::unexpectedTeamResultText;
    }
    void jobEndings()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        QFETCH(int, step);
        QFETCH(QString, error);
        FlowBench bench{Kind(kind)};
        // The running job in front makes the ending arrive with the second poll. An ending that
        // went unrecognised would lead to a third request and break the count of 2 below.
        bench.generation.setJobs({job("running"), {200, reply}});
        runTask(bench.vm->generate(false));
        QCOMPARE(int(bench.vm->step()), step);
        // value_or turns "no error" into the empty text that the table uses for it.
        QCOMPARE(bench.vm->error().value_or(QString()), error);
        QCOMPARE(bench.generation.jobTimes().size(), 2);
        QVERIFY(!bench.vm->creating());
    }

    // Five 404 replies without a success between them lose the session; other failures
    // neither count as one nor reset the count, and every failure is one request of the 240.
    void notFoundReplies_data()
    {
        // The number of requests is exact, so the last letter of a script has to be the one that
        // ends the poll: either the fifth counted N or a C.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error");
        const QString lost = CreateAgentViewModel::sessionLostText;
        QTest::newRow("five in a row") << "NNNNN" << 5 << lost;
        // The count climbs to 4, R sets it back to 0, and four more N bring it to 4 again. It
        // never reaches 5, so C at request 10 still delivers the draft.
        QTest::newRow("a running job between resets the count") << "NNNNRNNNNC" << 10 << "";
        // Counted by letter: N 1, N 2, E and E leave it at 2, N 3, N 4, E leaves it at 4, and N
        // makes 5 at request 8.
        QTest::newRow("500s do not reset the count") << "NNEENNEN" << 8 << lost;
        // The count stays at 4 through the three 500s. If these counted too, the session would be
        // lost at request 5 and the draft at request 8 never fetched.
        QTest::newRow("500s do not count") << "NNNNEEEC" << 8 << "";
        // An unreadable reply is not a success, even though it is no 404: the count stays at 4 and
        // the next N makes 5 at request 6.
        QTest::newRow("an unreadable reply does not reset the count") << "NNNNUN" << 6 << lost;
        QTest::newRow("an unreadable reply is passed over") << "UC" << 2 << "";
    }
    void notFoundReplies()
    {
        QFETCH(QString, script);
        QFETCH(int, requests);
        QFETCH(QString, error);
        FlowBench bench;
        bench.generation.setJobs(jobScript(script));
        runTask(bench.vm->generate(false));
        QCOMPARE(bench.generation.jobTimes().size(), requests);
        QCOMPARE(bench.vm->error().value_or(QString()), error);
        // The step follows from the error column: a lost session goes back to the brief, and a
        // finished job goes on to the review.
        QCOMPARE(bench.vm->step(), error.isEmpty() ? Step::Review : Step::Describe);
    }

    // A job that never finishes is asked for 240 times, 5 s apart, whatever the replies.
    void thePollGivesUpAfter240Requests_data()
    {
        QTest::addColumn<QString>("script");
        // A script of one letter has to serve the full 240 requests, so these rows rely on the
        // bench still answering after the single reply has been used.
        QTest::newRow("running") << "R";
        QTest::newRow("server errors") << "E";
        QTest::newRow("unreadable replies") << "U";
        // Written out in full, 48 × 5 letters = 240 replies. Each R comes after four N, so the
        // count of 404s never reaches 5 and only the limit on requests can end the poll.
        QTest::newRow("404s with a running job between") << QStringLiteral("NNNNR").repeated(48);
    }
    void thePollGivesUpAfter240Requests()
    {
        QFETCH(QString, script);
        FlowBench bench;
        bench.generation.setJobs(jobScript(script));
        runTask(bench.vm->generate(false));
        QCOMPARE(bench.generation.jobTimes().size(), CreateAgentViewModel::maxJobRequests);
        // The last request goes out at the end of the 240th wait, at 1,200,000 ms or 20 minutes. A
        // poll that asked at once and then waited would end one interval earlier.
        QCOMPARE(bench.generation.jobTimes().last(), qint64(240) * 5000);
        QCOMPARE(bench.vm->error(), std::optional(CreateAgentViewModel::timedOutText));
        QCOMPARE(bench.vm->step(), Step::Describe);
    }

    // ---- Starting a generation -------------------------------------------------------------

    void theBriefNeedsTenCharacters_data()
    {
        QTest::addColumn<QString>("brief");
        QTest::addColumn<bool>("sent");
        // The raw text has 14 characters, enough to pass if the length were taken before trimming;
        // only the 9 digits count.
        QTest::newRow("nine after trimming") << " \n 123456789 \t" << false;
        QTest::newRow("ten") << "1234567890" << true;
        // Nine characters in eighteen UTF-16 units.
        QTest::newRow("nine emoji") << QStringLiteral("😀😀😀😀😀😀😀😀😀") << false;
    }
    void theBriefNeedsTenCharacters()
    {
        QFETCH(QString, brief);
        QFETCH(bool, sent);
        FlowBench bench;
        // The reply is scripted for the refused briefs as well, so that zero requests can only
        // come from the model holding back.
        bench.generation.answerAtOnce(readyDraft());
        bench.vm->setBrief(brief);
        QSignalSpy steps(bench.vm.get(), &CreateAgentViewModel::stepChanged);
        QSignalSpy started(bench.vm.get(), &CreateAgentViewModel::generationStartedAtChanged);
        runTask(bench.vm->generate(false));
        QCOMPARE(bench.generation.starts().size(), sent ? 1 : 0);
        // The two changes are to Generating and then to Review. A refused brief must not pass
        // through Generating even for a moment, hence zero.
        QCOMPARE(steps.size(), sent ? 2 : 0);
        QCOMPARE(started.size(), sent ? 1 : 0);
        // first() needs a list that is not empty, and a refused brief leaves none.
        if (sent)
            QCOMPARE(bench.generation.starts().first().value("description").toString(), brief.trimmed());
    }

    // A reply that already holds a usable draft needs no job; the review starts with a
    // name of at most two words.
    void anImmediateDraftNeedsNoJob()
    {
        FlowBench bench;
        // Three words with stray blanks: a usable draft, but not a name that identityName would
        // keep.
        bench.generation.answerAtOnce(readyDraft(QStringLiteral(" Ines  Marlow Smith ")));
        QSignalSpy steps(bench.vm.get(), &CreateAgentViewModel::stepChanged);
        runTask(bench.vm->generate(false));
        QVERIFY(bench.generation.jobTimes().isEmpty());
        QCOMPARE(bench.vm->step(), Step::Review);
        QCOMPARE(steps.size(), 2);
        // The draft's name is left exactly as it came, blanks included; only the proposed edited
        // name is shortened.
        QCOMPARE(bench.vm->agentName(), QStringLiteral(" Ines  Marlow Smith "));
        const QString brief = bench.vm->brief();
        // Any name of three words is turned down in favour of one picked by the brief, so "a b c"
        // leads to the same pick as the draft's own name. The expected value therefore needs no
        // copy of the hash.
        QCOMPARE(bench.vm->editedName(), CreateAgentViewModel::identityName(QStringLiteral("a b c"), brief));
        QVERIFY(CreateAgentViewModel::latinNames().contains(bench.vm->editedName()));
        QCOMPARE(bench.vm->finalName(), bench.vm->editedName());
        bench.vm->setEditedName(QStringLiteral("  \n"));
        // A blank edit counts as no edit, and the fallback is the draft's own name, not the
        // proposal that stood in the field before.
        QCOMPARE(bench.vm->finalName(), QStringLiteral(" Ines  Marlow Smith "));
        // A default time_point is the clock's zero. The optional has to hold that value, which is
        // not the same as holding nothing.
        QCOMPARE(bench.vm->generationStartedAt(), std::optional(CreateAgentViewModel::Clock::time_point()));
    }

    // The request: the trimmed brief, the agent type for an employee only, the round, and
    // "final" from round 2 for an employee, round 3 for a team.
    void roundsTurnFinalByThemselves_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<bool>>("forced"); // per request, rounds 1, 2, 3
        // generate is called with false, yet the second request of an employee is final, and the
        // third of a team: the model sets the flag from the kind and the round.
        QTest::newRow("an employee") << int(Kind::Solo) << QList<bool>{false, true, true};
        QTest::newRow("a team") << int(Kind::Team) << QList<bool>{false, false, true};
    }
    void roundsTurnFinalByThemselves()
    {
        QFETCH(int, kind);
        QFETCH(QList<bool>, forced);
        FlowBench bench{Kind(kind)};
        const QJsonObject q = question("tone", {"brief", "warm"});
        // This sends the first request, so the two passes of the loop bring the total to three.
        bench.clarifyWith({q});
        for (int round = 2; round <= 3; ++round) {
            QCOMPARE(bench.vm->step(), Step::Clarify);
            // The same question comes back in each round, and toggling works only because a new
            // round starts without choices. If the earlier pick survived, this call would remove
            // it, and clarifyContinue would be refused for want of an answer.
            bench.vm->toggleChoice(ClarifyQuestion::fromJson(q), QStringLiteral("warm"));
            runTask(bench.vm->clarifyContinue());
        }
        const QList<QJsonObject> starts = bench.generation.starts();
        QCOMPARE(starts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(starts[i].value("round").toInt(), i + 1);
            QCOMPARE(starts[i].value("forceReady").toBool(), forced[i]);
            // An employee's request has to carry the agent type, and a team's must not have the
            // key at all, not even with an empty value.
            QCOMPARE(starts[i].contains("agent_type"), kind == int(Kind::Solo));
            QCOMPARE(starts[i].value("description").toString(), bench.vm->brief());
        }
        // An answer is sent as key, wording and text. The first round has nothing to send yet, and
        // the second carries what was picked in the first.
        QCOMPARE(sentAnswers(starts[0]), QList<QStringList>());
        QCOMPARE(sentAnswers(starts[1]), (QList<QStringList>{{"tone", "tone?", "warm"}}));
        QCOMPARE(bench.vm->round(), 3);
    }

    // A generation started while another runs supersedes it: whatever the older one still
    // answers, a draft or a failure, is dropped.
    void aSupersededGenerationIsDropped_data()
    {
        QTest::addColumn<QByteArray>("lateReply");
        QTest::addColumn<int>("status");
        QTest::newRow("a late draft") << json(readyDraft(QStringLiteral("Old"))).body << 200;
        QTest::newRow("a late failure") << json({{"error", "Too busy"}}).body << 500;
    }
    void aSupersededGenerationIsDropped()
    {
        QFETCH(QByteArray, lateReply);
        QFETCH(int, status);
        FlowBench bench;
        // The reply depends on the brief inside the request and not on the order of arrival. That
        // lets the older request get its 300 ms of delay while the newer one is answered first.
        bench.generation.setStart([&](const QJsonObject& body) {
            if (body.value("description").toString().startsWith(QLatin1String("Old")))
                return Reply{status, lateReply, 300ms};
            return json(readyDraft(QStringLiteral("New")));
        });
        bench.vm->setBrief(QStringLiteral("Old brief about prices"));
        // The task is held but not awaited, so that both generations are open together. It has to
        // have taken its brief by now, because the next line changes it.
        auto older = bench.vm->generate(false);
        bench.vm->setBrief(QStringLiteral("New brief about prices"));
        runTask(bench.vm->generate(false));
        QCOMPARE(bench.vm->draft()->name, std::optional(QStringLiteral("New")));
        // The older task is still run to its end, because its reply can only do damage when it
        // arrives. The draft is therefore checked both before and after this line.
        runTask(std::move(older));
        QCOMPARE(bench.vm->draft()->name, std::optional(QStringLiteral("New")));
        QCOMPARE(bench.vm->step(), Step::Review);
        QVERIFY(!bench.vm->error());
    }

    // A reset while a generation runs leaves an empty wizard, and a late job reply does
    // not bring a draft into it.
    void aResetDropsTheRunningGeneration()
    {
        FlowBench bench;
        // The reset comes while the first job request waits for its (slow) reply.
        bench.generation.setJobs({{200, job("running").body, 300ms}, finished(readyDraft())});
        auto running = bench.vm->generate(false);
        // Waiting for the first poll places the reset inside the 300 ms in which its reply is
        // under way. The task advances from the event loop here, before runTask is called on it.
        QTRY_VERIFY(!bench.generation.jobTimes().isEmpty());
        bench.vm->reset();
        runTask(std::move(running));
        QCOMPARE(bench.vm->step(), Step::Describe);
        QVERIFY(!bench.vm->draft());
        QVERIFY(!bench.vm->error());
        // The finished draft was next in the script. A count of 1 shows that the poll stopped
        // after the reset and didn't fetch the draft only to throw it away.
        QCOMPARE(bench.generation.jobTimes().size(), 1);
    }

    // Work still running when the model goes ends without touching it.
    void destroyingTheModelEndsItsWork()
    {
        FlowBench bench;
        bench.generation.setJobs({{200, job("running").body, 300ms}, finished(readyDraft())});
        auto running = bench.vm->generate(false);
        QTRY_VERIFY(!bench.generation.jobTimes().isEmpty());
        // This is the smart pointer's reset and destroys the model, unlike bench.vm->reset() in
        // the test before, which only empties the wizard.
        bench.vm.reset();
        // The task outlives the model and has to finish without it. From here on bench.vm is null,
        // so only the bench's own record can be read.
        runTask(std::move(running));
        QCOMPARE(bench.generation.jobTimes().size(), 1);
    }

    // ---- Hiring -------------------------------------------------------------------------------

    // A failed hire returns to the review with everything kept; hiring again sends the same.
    void hiringAnEmployee()
    {
        FlowBench bench;
        bench.generation.answerAtOnce(readyDraft());
        runTask(bench.vm->generate(false));
        bench.vm->setEditedName(QStringLiteral("  Ines Marlow \n"));
        bench.vm->setProjectSlug(QStringLiteral("spring-fair"));
        QSignalSpy posted(&bench.hub, &NotificationHub::posted);
        QList<std::tuple<Step, bool, QString>> seen; // what an observer of the step reads
        // The observer reads the model from inside the signal, so the creating flag and the status
        // note have to be up to date before the step change is announced. It is attached after the
        // generation, which keeps that generation's steps out of the list.
        connect(bench.vm.get(), &CreateAgentViewModel::stepChanged, this, [&] {
            seen.append({bench.vm->step(), bench.vm->creating(), bench.vm->statusNote()});
        });

        // The message expected for this status is fuller than the error text in the reply, so the
        // reply's text is not simply passed on here.
        bench.loop.server.script("POST", "/api/v2/custom-agents", {402, R"({"error":"Payment required"})"});
        runTask(bench.vm->create());
        QCOMPARE(bench.vm->step(), Step::Review);
        QCOMPARE(bench.vm->error(), std::optional(QStringLiteral("Payment required to run this agent.")));
        QVERIFY(!bench.vm->creating() && bench.vm->draft());
        QCOMPARE(posted.size(), 0);
        // Taken now, because the second hire puts a newer body in the place that lastBody reads.
        const QJsonObject first = lastBody(bench.loop, "/api/v2/custom-agents");

        bench.loop.server.script("POST", "/api/v2/custom-agents", {201, R"({"id":"a-42"})"});
        runTask(bench.vm->create());
        // Equal bodies prove that the failure lost neither the edited name nor the project.
        QCOMPARE(lastBody(bench.loop, "/api/v2/custom-agents"), first);
        QCOMPARE(first.value("name").toString(), QStringLiteral("Ines Marlow"));
        QCOMPARE(first.value("agent_type").toString(), QStringLiteral("employee"));
        QCOMPARE(first.value("trigger_type").toString(), QStringLiteral("manual"));
        QCOMPARE(first.value("project_slug").toString(), QStringLiteral("spring-fair"));
        // With a manual trigger the key must be absent; a zero would still be an interval.
        QVERIFY(!first.contains("schedule_interval_minutes"));
        QCOMPARE(bench.vm->step(), Step::Done);
        QCOMPARE(bench.vm->createdId(), std::optional(QStringLiteral("a-42")));
        QVERIFY(!bench.vm->error() && !bench.vm->creating());
        QCOMPARE(posted.size(), 1);
        // Each entry of the spy is the argument list of one signal: first the notification's name,
        // then a map that holds the new agent's id.
        QCOMPARE(posted[0][0].toString(), NotificationNames::orvnAgentCreated);
        QCOMPARE(posted[0][1].toMap().value(NotificationNames::objectKey), QVariant(QStringLiteral("a-42")));

        const QString note = CreateAgentViewModel::creatingEmployeeNote;
        // Two hires give four changes. The creating flag is already false when Review or Done is
        // announced, while the note keeps its text after either ending.
        QCOMPARE(seen, (QList<std::tuple<Step, bool, QString>>{{Step::Generating, true, note},
                                                               {Step::Review, false, note},
                                                               {Step::Generating, true, note},
                                                               {Step::Done, false, note}}));
    }

    // A worker starts as its draft proposes and sends its run interval only on a schedule;
    // an employee starts by hand whatever the draft proposes.
    void triggerAndInterval_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QJsonObject>("trigger"); // empty: the draft proposes none
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("interval"); // 0: none sent
        QTest::newRow("worker on a schedule") << "worker" << QJsonObject{{"type", "schedule"}, {"intervalMinutes", 360}}
                                              << "schedule" << 360;
        // A schedule without an interval falls back to 60 minutes, and that value is sent like a
        // proposed one.
        QTest::newRow("worker on a schedule without an interval") << "worker" << QJsonObject{{"type", "schedule"}}
                                                                  << "schedule" << 60;
        // The draft does propose 30 minutes here, but chat is no schedule, so the interval is left
        // out.
        QTest::newRow("worker on chat") << "worker" << QJsonObject{{"type", "chat"}, {"intervalMinutes", 30}} << "chat"
                                        << 0;
        QTest::newRow("worker without a trigger") << "worker" << QJsonObject{} << "manual" << 0;
        QTest::newRow("employee ignores the proposal")
            << "employee" << QJsonObject{{"type", "schedule"}, {"intervalMinutes", 360}} << "manual" << 0;
    }
    void triggerAndInterval()
    {
        QFETCH(QString, mode);
        QFETCH(QJsonObject, trigger);
        QFETCH(QString, type);
        QFETCH(int, interval);
        FlowBench bench;
        // The mode is set before the generation, and triggerType is then read before hiring: the
        // proposal has to be taken over when the draft arrives, not when the request is built.
        bench.vm->setMode(mode);
        QJsonObject draft = readyDraft();
        if (!trigger.isEmpty())
            draft.insert("trigger", trigger);
        bench.generation.answerAtOnce(draft);
        runTask(bench.vm->generate(false));
        QCOMPARE(bench.vm->triggerType(), type);
        bench.loop.server.script("POST", "/api/v2/custom-agents", {201, R"({"id":"w-1"})"});
        runTask(bench.vm->create());
        const QJsonObject sent = lastBody(bench.loop, "/api/v2/custom-agents");
        QCOMPARE(sent.value("agent_type").toString(), mode);
        QCOMPARE(sent.value("trigger_type").toString(), type);
        QCOMPARE(sent.value("schedule_interval_minutes").toInt(), interval);
        // toInt gives 0 for a missing key as well, so the line above can't tell "not sent" from
        // "sent as 0"; this one does.
        QCOMPARE(sent.contains("schedule_interval_minutes"), interval != 0);
    }

    void intervalLabel_data()
    {
        QTest::addColumn<qint64>("minutes");
        QTest::addColumn<QString>("label");
        // The label uses the largest unit that divides the minutes evenly. 180 = 3 × 60 gives
        // hours, and 2880 = 2 × 1440 gives days although it is also 48 full hours. 90 is no whole
        // number of hours and stays in minutes. A count of one takes the singular.
        QTest::newRow("15") << qint64(15) << "Every 15 min";
        QTest::newRow("60") << qint64(60) << "Every 1 hour";
        QTest::newRow("180") << qint64(180) << "Every 3 hours";
        QTest::newRow("1440") << qint64(1440) << "Every 1 day";
        QTest::newRow("2880") << qint64(2880) << "Every 2 days";
        QTest::newRow("90") << qint64(90) << "Every 90 min";
    }
    void intervalLabel()
    {
        QFETCH(qint64, minutes);
        QFETCH(QString, label);
        QCOMPARE(CreateAgentViewModel::intervalLabel(minutes), label);
    }

    void hiringATeam_data()
    {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("label"); // "" when nothing is sent
        QTest::addColumn<QString>("error");
        // The refusal quotes the cleaned label, so a name of blanks only is shown as an empty pair
        // of quotes.
        const auto refused = [](const QString& label) {
            return QStringLiteral("Use a Latin team name — “") + label + QStringLiteral("” can't form a unique team URL.");
        };
        QTest::newRow("blanks collapse") << "  Content \n Studio\t" << "Content Studio" << "";
        QTest::newRow("Cyrillic is accepted") << "Отдел продаж" << "Отдел продаж" << "";
        // 20 × 5 = 100 characters are cut to 16 × 5 = 80. The 80th is a blank, and the expected
        // label keeps it: trimming comes before the cut and is not repeated after it.
        QTest::newRow("cut to 80 characters") << QStringLiteral("Team ").repeated(20) << QStringLiteral("Team ").repeated(16)
                                              << "";
        QTest::newRow("blanks only") << " \n " << "" << refused("");
        // The Cyrillic row above is accepted, so what is refused here is a name with letters of
        // neither script.
        QTest::newRow("no Latin letters") << "チーム 東京" << "" << refused("チーム 東京");
    }
    void hiringATeam()
    {
        QFETCH(QString, edited);
        QFETCH(QString, label);
        QFETCH(QString, error);
        FlowBench bench(Kind::Team);
        bench.generation.answerAtOnce(readyTeam());
        runTask(bench.vm->generate(false));
        // The field starts out with the draft's team name. Clearing it does not bring that name
        // back when hiring, unlike an employee's blank name: the row with blanks only is refused.
        QCOMPARE(bench.vm->editedTeamName(), QStringLiteral("Content Studio"));
        bench.vm->setEditedTeamName(edited);
        QSignalSpy posted(&bench.hub, &NotificationHub::posted);
        // The server would accept the request even in the refused rows, so the empty list of
        // requests there is the model's own doing.
        bench.loop.server.script("POST", "/api/v2/teams", {201, R"({"ok":true,"group_slug":"studio-7"})"});
        runTask(bench.vm->createTeam());
        const auto sent = bench.loop.server.requests("POST", "/api/v2/teams");
        if (label.isEmpty()) {
            QCOMPARE(sent.size(), size_t(0));
            QCOMPARE(bench.vm->step(), Step::Review);
            QCOMPARE(bench.vm->error(), std::optional(error));
            QVERIFY(!bench.vm->creating());
            return;
        }
        QCOMPARE(lastBody(bench.loop, "/api/v2/teams").value("label").toString(), label);
        QCOMPARE(bench.vm->step(), Step::Done);
        // The slug in the reply bears no likeness to the label, so it can only have been taken
        // from the reply.
        QCOMPARE(bench.vm->createdTeamSlug(), std::optional(QStringLiteral("studio-7")));
        QCOMPARE(posted.size(), 1);
        QCOMPARE(posted[0][0].toString(), NotificationNames::orvnTeamRenamed);
        QCOMPARE(posted[0][1].toMap().value(NotificationNames::objectKey), QVariant(QStringLiteral("studio-7")));
    }

    void aFailedTeamHireKeepsTheReview()
    {
        FlowBench bench(Kind::Team);
        bench.generation.answerAtOnce(readyTeam());
        runTask(bench.vm->generate(false));
        // In contrast to the 402 of an employee's hire, the text of this 409 is expected to reach
        // the user word for word.
        bench.loop.server.script("POST", "/api/v2/teams", {409, R"({"error":"A team with this name already exists."})"});
        QSignalSpy notes(bench.vm.get(), &CreateAgentViewModel::statusNoteChanged);
        runTask(bench.vm->createTeam());
        // The note set for the hire stays after the failure; it is the creating flag, not the
        // note, that tells whether a hire is still running.
        QCOMPARE(bench.vm->statusNote(), CreateAgentViewModel::assemblingTeamNote);
        QCOMPARE(bench.vm->step(), Step::Review);
        QCOMPARE(bench.vm->error(), std::optional(QStringLiteral("A team with this name already exists.")));
        QVERIFY(bench.vm->teamDraft() && !bench.vm->creating() && !bench.vm->createdTeamSlug());
    }

    // ---- The default name ---------------------------------------------------------------

    void identityName_data()
    {
        QTest::addColumn<QString>("generated"); // "<none>" for no name
        QTest::addColumn<QString>("brief");
        QTest::addColumn<QString>("name");
        // The brief's script picks the list, and its hash picks the place in it. For "😀x" the hash
        // is 31 × 128512 + 120 = 3983992, which is 51832 mod 65536, and 51832 mod 12 = 4. Hashing
        // the two surrogates one by one would lead to place 9 instead.
        const QStringList& latin = CreateAgentViewModel::latinNames();
        const QStringList& cyrillic = CreateAgentViewModel::cyrillicNames();
        QTest::newRow("kept, trimmed") << "  Ines \n" << "ab" << "Ines";
        QTest::newRow("two words of 20 characters") << "Marguerite Delacroix" << "ab" << "Marguerite Delacroix";
        // One character over the limit of 20 drops the name. "ab" then hashes to 31 × 97 + 98 =
        // 3105, and 3105 mod 12 = 9.
        QTest::newRow("21 characters") << "Marguerite Delacroixe" << "ab" << latin[3105 % 12];
        QTest::newRow("three words") << "Ada B Lee" << "ab" << latin[3105 % 12];
        QTest::newRow("none") << "<none>" << "ab" << latin[3105 % 12];
        // Without characters the hash stays 0. There is no Cyrillic in an empty brief either, so
        // the first Latin name is taken.
        QTest::newRow("empty brief") << "" << "" << latin[0];
        // "я" is U+044F: (31 × 1103 + 1103) mod 65536 = 35296, and 35296 mod 12 = 4.
        QTest::newRow("a Cyrillic brief") << "" << "яя" << cyrillic[4];
        QTest::newRow("a Cyrillic brief, a name kept") << "Ines" << "яя" << "Ines";
        // Hashed by code point: U+1F600 is one value (128512), not two UTF-16 units.
        QTest::newRow("code points") << "" << QStringLiteral("😀x") << latin[4];
    }
    void identityName()
    {
        QFETCH(QString, generated);
        QFETCH(QString, brief);
        QFETCH(QString, name);
        // The table has no way to hold a missing name, so a marker stands for it; the empty string
        // remains a name that was given but is blank. The explicit std::optional is needed because
        // nullopt and a QString share no common type.
        const std::optional<QString> given = generated == QLatin1String("<none>") ? std::nullopt : std::optional(generated);
        QCOMPARE(CreateAgentViewModel::identityName(given, brief), name);
    }

    void theNameListsAreShortNames()
    {
        for (const QStringList* names : {&CreateAgentViewModel::latinNames(), &CreateAgentViewModel::cyrillicNames()}) {
            // The hash is reduced mod 12 in the rows of identityName, so a change in the length of
            // a list would shift the names that those rows expect.
            QCOMPARE(names->size(), 12);
            for (const QString& name : *names)
                QCOMPARE(CreateAgentViewModel::identityName(name, QString()), name); // each would be kept as it is
        }
        // A brief in Cyrillic has to lead to a name in the same script, so each entry must hold at
        // least one such letter.
        for (const QString& name : CreateAgentViewModel::cyrillicNames())
            QVERIFY(CyrillicScript::occursIn(name));
    }

    // ---- Back to the brief ----------------------------------------------------------------

    void backToDescribeKeepsTheBriefAndNames()
    {
        FlowBench bench;
        // One question for the model and one for the user: the second keeps the round open, and
        // the first leaves an answer of the model's own for backToDescribe to clear.
        bench.clarifyWith({channelQuestion(), question("tone", {"brief", "warm"})});
        runTask(bench.vm->clarifySkip());
        QCOMPARE(bench.vm->round(), 2);
        bench.vm->setEditedName(QStringLiteral("Ines"));
        bench.vm->setEditedTeamName(QStringLiteral("Studio"));
        bench.vm->backToDescribe();
        QCOMPARE(bench.vm->step(), Step::Describe);
        QVERIFY(!bench.vm->draft() && !bench.vm->error() && !bench.vm->generationStartedAt());
        QCOMPARE(bench.vm->round(), 1);
        QVERIFY(bench.vm->clarifyQuestions().isEmpty());
        // The names are the user's typing and stay, while the draft, the round and the questions
        // belong to the dropped generation and go.
        QCOMPARE(bench.vm->editedName(), QStringLiteral("Ines"));
        QCOMPARE(bench.vm->editedTeamName(), QStringLiteral("Studio"));
        QVERIFY(!bench.vm->brief().isEmpty());
        // The model's own answers went with the state: the next request carries none.
        runTask(bench.vm->generate(false));
        // Had the answer about the channel survived, it would be sent here, under a round that
        // never asked for it.
        QCOMPARE(sentAnswers(bench.generation.starts().last()), QList<QStringList>());
        QCOMPARE(bench.generation.starts().last().value("round").toInt(), 1);
    }

    void resetEmptiesAllButTheKind()
    {
        FlowBench bench(Kind::Team);
        bench.generation.answerAtOnce(readyTeam());
        runTask(bench.vm->generate(false));
        bench.loop.server.script("POST", "/api/v2/teams", {201, R"({"group_slug":"content-studio"})"});
        // The project is set, and the team hired, before the reset, so that there is a slug of
        // each sort to be cleared.
        bench.vm->setProjectSlug(QStringLiteral("fair"));
        runTask(bench.vm->createTeam());
        QCOMPARE(bench.vm->step(), Step::Done);
        bench.vm->reset();
        QCOMPARE(bench.vm->step(), Step::Describe);
        QCOMPARE(bench.vm->kind(), Kind::Team);
        QCOMPARE(bench.vm->mode(), QStringLiteral("employee"));
        QCOMPARE(bench.vm->triggerType(), QStringLiteral("manual"));
        QVERIFY(bench.vm->brief().isEmpty() && bench.vm->statusNote().isEmpty());
        QVERIFY(bench.vm->editedName().isEmpty() && bench.vm->editedTeamName().isEmpty());
        QVERIFY(!bench.vm->teamDraft() && !bench.vm->draft() && !bench.vm->createdTeamSlug() && !bench.vm->createdId());
        QVERIFY(!bench.vm->projectSlug() && !bench.vm->generationStartedAt() && !bench.vm->creating());
        // With neither a draft nor an edit left, the placeholders take over. Both are checked,
        // although the kind is still Team.
        QCOMPARE(bench.vm->finalTeamLabel(), QStringLiteral("New team"));
        QCOMPARE(bench.vm->agentName(), QStringLiteral("New employee"));
    }
};

// Runs with a core application and no GUI, which is enough for the event loop that the tasks and
// QTRY_VERIFY need. The .moc include after it is required because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_GUILESS_MAIN(TestCreateAgentViewModel)
#include "tst_CreateAgentViewModel.moc"
