/*
 * Runs the creation flow against a local service in virtual time, from a brief to a hired employee
 * or team. A row's change is merged into the seeded creation script, StandInFlow builds the
 * service and the flow from it, and generate() then leads to the questions or back with an error.
 * Answering each group brings the second round and the review, and create() or createTeam()
 * finishes the hire. The last test takes the flow from the directory instead and scripts each
 * reply it needs.
 */
#include "App/Shell/CreationWiring.h"
#include "CreateAgentViewModelTestSupport.h"
#include "Services/Agents/AgentService.h"
#include "Services/Foundation/NotificationNames.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace CreateFlowTest;
using Step = CreateAgentViewModel::Step;
using Kind = CreateAgentViewModel::Kind;

namespace {

// An unreadable file ends the whole run through qFatal(). Text that does not parse to a JSON
// object gives an empty object, without a message.
QJsonObject readJson(const QString& name)
{
    QFile file(repositoryFile(QStringLiteral("localservice/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(name));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The seeded service, with the creation script changed by `change`.
QJsonObject seedWith(const QJsonObject& change)
{
    QJsonObject seed = readJson(QStringLiteral("seed.json"));
    QJsonObject creation = readJson(QStringLiteral("seed-creation.json"));
    // The merge is one level deep: insert() replaces the whole value of a key that is already
    // there. {"finished_status": "complete"} changes that one key and leaves the rest of the
    // script as read.
    for (auto it = change.begin(); it != change.end(); ++it)
        creation.insert(it.key(), it.value());
    seed.insert(QStringLiteral("creation"), creation);
    return seed;
}

// Answers every question on screen with its first option, group by group.
void answerEveryGroup(CreateAgentViewModel& vm)
{
    // The count is read once, before the loop, because the continue calls move the flow on to its
    // next round, and the groups on screen change with it.
    const qsizetype groups = vm.clarifyGroups().size();
    for (qsizetype g = 0; g < groups; ++g) {
        // Each question must have at least one option, and its first option a value, since both
        // are dereferenced unchecked.
        for (const ClarifyQuestion& q : vm.currentGroupQuestions())
            vm.toggleChoice(q, *q.options->first().value);
        // Waiting here lets the flow reach the next group before currentGroupQuestions() is read
        // again.
        runTask(vm.clarifyContinue());
    }
}

// The flow's services with the waits and the clock of `time`.
CreateAgentViewModel::Services timed(CreateAgentViewModel::Services services, const VirtualTime& time)
{
    // Both functions come from the same VirtualTime, so the waits the flow asks for and the time
    // it reads belong to one clock. The services are a by-value copy.
    services.sleep = time.sleep();
    services.now = time.clock();
    return services;
}

// The seeded stand-in, signed in, and a flow on it in virtual time.
struct StandInFlow {
    // The order of the members matters: the initializer of vm uses f, time and hub, so they are
    // declared before it. Destruction runs in reverse, so vm goes while they still exist.
    StandInFixture f;
    VirtualTime time;
    NotificationHub hub;
    CreateAgentViewModel vm{timed(creationServices(*f.client, &hub), time)};

    explicit StandInFlow(const QJsonObject& change) : f(seedWith(change))
    {
        // vm is already built when this body runs; the session has to be there before a test calls
        // generate().
        f.signIn();
        vm.setBrief(QStringLiteral("Research competitor prices for my ceramics shop every week."));
    }
};

} // namespace

// The creation flow against the stand-in service: from the brief through a round of
// questions to a hired employee or team that the directory lists.
class TestCreateAgentViewModelEndToEnd : public QObject {
    Q_OBJECT
    QTemporaryDir settingsDir;

private Q_SLOTS:
    // Runs after each data row too, when the row's local flow is already destroyed, so that
    // leftover events do not reach the next row.
    void cleanup() { drainEvents(); }
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_CreateAgentViewModelEndToEnd")); }

    void fromBriefToDirectory_data()
    {
        // The kind travels as an int and is cast back in the test, so the enum needs no metatype.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("finishedStatus");
        // Each kind runs with both spellings of the finished status, so the flow has to accept
        // either as the end of a job.
        QTest::newRow("an employee, completed") << int(Kind::Solo) << "completed";
        QTest::newRow("an employee, complete") << int(Kind::Solo) << "complete";
        QTest::newRow("a team, completed") << int(Kind::Team) << "completed";
        QTest::newRow("a team, complete") << int(Kind::Team) << "complete";
    }
    void fromBriefToDirectory()
    {
        QFETCH(int, kind);
        QFETCH(QString, finishedStatus);
        StandInFlow bench({{"finished_status", finishedStatus}});
        StandInFixture& f = bench.f;
        CreateAgentViewModel& vm = bench.vm;
        vm.setKind(Kind(kind));

        runTask(vm.generate(false));
        QCOMPARE(vm.step(), Step::Clarify);
        // The channel question is the model's; the stand-in asks it of both kinds.
        for (const ClarifyQuestion& q : vm.clarifyQuestions())
            QVERIFY(q.key != QStringLiteral("channel"));
        QCOMPARE(vm.clarifyGroups().size(), kind == int(Kind::Solo) ? 2 : 1);
        answerEveryGroup(vm);
        QCOMPARE(vm.step(), Step::Review);
        // Round 1 ended in questions and round 2 in a draft, so one set of answers leaves the
        // counter at 2.
        QCOMPARE(vm.round(), 2);
        QCOMPARE(bench.time.asked->size(), 6); // three job requests a round, each after 5 s

        // Shares the client and the hub with the flow. Only the team branch loads it; the employee
        // branch reads the stored agent back by its id.
        AgentListViewModel directory{DirectoryWiring::sidebarServices(*f.client, &bench.hub)};
        if (kind == int(Kind::Solo)) {
            QCOMPARE(vm.draft()->name, std::optional(QStringLiteral("Ines")));
            QCOMPARE(vm.editedName(), QStringLiteral("Ines"));
            runTask(vm.create());
            QCOMPARE(vm.step(), Step::Done);
            const JSONObject stored = runTask(AgentService(*f.client).rawDetail(*vm.createdId()));
            // The stand-in writes the answers it was given into the instructions.
            const QString prompt = *stored.value(QStringLiteral("system_prompt")).stringValue();
            QVERIFY2(prompt.contains(QLatin1String("Where should the employee talk to you? Varnel chat (built-in)")),
                     qPrintable(prompt));
            QVERIFY(prompt.contains(QLatin1String("Who is the work for? internal")));
        } else {
            QCOMPARE(vm.editedTeamName(), QStringLiteral("Content Studio"));
            runTask(vm.createTeam());
            QCOMPARE(vm.step(), Step::Done);
            QCOMPARE(vm.createdTeamSlug(), std::optional(QStringLiteral("content-studio")));
            runTask(directory.directory().load());
            const QList<SidebarItem>& teams = directory.directory().allTeamItems();
            // One matching item is enough, so other teams in the list do not disturb the check.
            QVERIFY(std::any_of(teams.cbegin(), teams.cend(), [](const SidebarItem& item) {
                return item.team()->slug == QLatin1String("content-studio") && item.team()->members.size() == 3;
            }));
        }
    }

    void aFailedJob_data()
    {
        QTest::addColumn<QJsonObject>("failure");
        QTest::addColumn<QString>("error");
        QTest::newRow("with the service's text") << QJsonObject{{"error", "The model is overloaded."}}
                                                 << "The model is overloaded.";
        // An empty failure object carries no "error" text, so the flow has to fall back on its own
        // sentence.
        QTest::newRow("without") << QJsonObject() << CreateAgentViewModel::generationFailedText;
    }
    void aFailedJob()
    {
        QFETCH(QJsonObject, failure);
        QFETCH(QString, error);
        StandInFlow bench({{"failure", failure}});
        runTask(bench.vm.generate(false));
        // A failed job puts the flow back on the brief, with the error set and no draft left
        // behind.
        QCOMPARE(bench.vm.step(), Step::Describe);
        QCOMPARE(bench.vm.error(), std::optional(error));
        QVERIFY(!bench.vm.draft());
    }

    // The directory's one flow runs on the directory's client and posts to its hub.
    void theDirectorysFlowIsOnTheDirectorysClient()
    {
        LoopbackFixture loop;
        ScriptedGeneration generation(loop.server);
        generation.answerAtOnce(readyDraft());
        loop.server.script("POST", "/api/v2/custom-agents", {201, R"({"id":"a-7"})"});
        NotificationHub hub;
        // A spy records only what is emitted after it is constructed, so it has to exist before
        // create() runs.
        QSignalSpy posted(&hub, &NotificationHub::posted);
        AgentListViewModel directory{DirectoryWiring::sidebarServices(*loop.client, &hub)};
        // The flow is held by reference and comes from the directory, which therefore has to live
        // until the last check.
        CreateAgentViewModel& flow = directory.navigation().createFlow();
        flow.setBrief(QStringLiteral("Research competitor prices for my ceramics shop every week."));
        runTask(flow.generate(false));
        // The scripted draft is ready at once, so one job start is enough and no round of
        // questions follows.
        QCOMPARE(generation.starts().size(), 1);
        runTask(flow.create());
        QCOMPARE(flow.createdId(), std::optional(QStringLiteral("a-7")));
        QCOMPARE(posted.size(), 1);
        // The first index picks the emission and the second its argument: the map is the signal's
        // second argument, and it must carry the id from the 201 reply.
        QCOMPARE(posted[0][1].toMap().value(NotificationNames::objectKey), QVariant(QStringLiteral("a-7")));
    }
};

QTEST_GUILESS_MAIN(TestCreateAgentViewModelEndToEnd)
#include "tst_CreateAgentViewModelEndToEnd.moc"
