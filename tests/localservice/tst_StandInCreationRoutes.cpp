#include "Services/Agents/AgentService.h"
#include "Services/Creation/CreateAgentService.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Agents/ProjectDirectoryService.h"
#include "StandInFixture.h"
#include "TestSupport.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

QString seedFile()
{
    return repositoryFile(QStringLiteral("localservice/seed.json"));
}

// Long enough to be accepted as a brief, and expected back word for word as the draft's
// description.
const QString brief = QStringLiteral("Research competitor prices for my ceramics shop every week.");

// Polls a job the way the wizard does, without the wait: the statuses seen and the
// finished job.
template <class Job>
std::pair<QStringList, Job> pollToTheEnd(const std::function<QCoro::Task<Job>()>& poll)
{
    // Gives up after ten polls, so a job that never finishes fails the test instead of hanging it.
    QStringList statuses;
    for (int i = 0; i < 10; ++i) {
        Job job = runTask(poll());
        statuses.append(job.status);
        // A queued job counts as running here, so polling goes on through "queued" and "running".
        // Any other phase ends it, a failure included, and callers look at the statuses or the
        // result to tell them apart.
        if (job.phase() != Job::Phase::Running)
            return {statuses, job};
    }
    // A job still running after ten polls is returned as a default-made one, next to the ten
    // statuses seen.
    return {statuses, Job()};
}

// The names of the members the directory lists for the team with that slug, sorted;
// nothing when it lists no such team.
std::optional<QStringList> rosterOf(const AgentListViewModel& vm, const QString& slug)
{
    // Reads what the view model has already loaded, so call load() on the directory first, and
    // again after a change.
    const QList<SidebarItem>& teams = vm.directory().allTeamItems();
    const auto team = std::find_if(teams.cbegin(), teams.cend(),
                                   [&slug](const SidebarItem& item) { return item.team()->slug == slug; });
    if (team == teams.cend())
        return std::nullopt;
    QStringList names;
    for (const Agent& member : team->team()->members)
        names << member.name;
    // Sorted so that comparisons do not depend on the order in which the directory lists the
    // members.
    names.sort();
    return names;
}

} // namespace

// The create wizard's requests against the stand-in: a generation that asks one round of
// questions and then delivers a draft, and creations that land in the directory.
class TestStandInCreationRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Outlives the view models that the tests make, which are given its address.
    NotificationHub hub;
    QTemporaryDir settingsDir;

    CreateAgentService service() { return CreateAgentService(*f->client); }

private Q_SLOTS:
    // Runs once, ahead of the first init(), so the settings are redirected before any view model
    // exists.
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_StandInCreationRoutes")); }
    void init()
    {
        // Every test starts signed in on a fresh seed, so names, slugs and project members created
        // by one test cannot collide with those of another.
        f = std::make_unique<StandInFixture>(seedFile().toStdString());
        f->signIn();
    }
    void cleanup() { f.reset(); }

    void anEmployeeFromBriefToDirectory()
    {
        const CreateAgentService creation = service();
        // Round 1, with no answers and the skip flag false, is the case that leads to questions.
        // The answer is a job to poll, not an immediate result.
        const auto first = runTask(creation.startGenerate(brief, QStringLiteral("employee"), 1, {}, false, {}));
        QVERIFY(!first.immediate);
        const auto [statuses, asked] =
            pollToTheEnd<GenerateJob>([&] { return creation.job(first.jobId); });
        // Three polls, one for each status; the job ends on the third.
        QCOMPARE(statuses, (QStringList{"queued", "running", "completed"}));
        QCOMPARE(asked.result->mode, std::optional(QStringLiteral("clarify")));
        const QList<ClarifyQuestion> questions = *asked.result->questions;
        QVERIFY(questions.size() >= 4);
        // One of the questions must offer the built-in chat by its value. A question may have no
        // options at all, hence the check before they are searched.
        QVERIFY(std::any_of(questions.cbegin(), questions.cend(), [](const ClarifyQuestion& q) {
            return q.options && std::any_of(q.options->cbegin(), q.options->cend(), [](const ClarifyOption& o) {
                       return o.value == QStringLiteral("in_app_chat");
                   });
        }));

        // Each answer carries the question's id, its wording and the chosen text. The wording
        // matters, because the draft's prompt quotes it.
        const QList<ClarificationAnswer> answers{
            {QStringLiteral("channel"), QStringLiteral("Where should the employee talk to you?"),
             QStringLiteral("Varnel chat (built-in)")},
            {QStringLiteral("cadence"), QStringLiteral("How often should it report back?"),
             QStringLiteral("Once a week")}};
        const auto second = runTask(creation.startGenerate(brief, QStringLiteral("employee"), 2, answers, false, {}));
        // The second round is a job of its own; the first one is not resumed.
        QVERIFY(second.jobId != first.jobId);
        const auto [_, ready] = pollToTheEnd<GenerateJob>([&] { return creation.job(second.jobId); });
        const AgentDraft draft = *ready.result;
        QCOMPARE(draft.mode, std::optional(QStringLiteral("ready")));
        QCOMPARE(draft.description, std::optional(brief));
        QCOMPARE(draft.responseLanguage, std::optional(QStringLiteral("en")));
        // The answers are written into the prompt as "- question answer" lines, in the order
        // given, so the cadence answer is the last line.
        QVERIFY(draft.systemPrompt->endsWith(QLatin1String("- How often should it report back? Once a week")));

        // Only the last argument ties the new employee to a project; the two before it are the
        // interval and a value left out here.
        const QString id = runTask(creation.create(QStringLiteral("Ines"), brief, draft, QStringLiteral("employee"),
                                                   QStringLiteral("manual"), std::nullopt, std::nullopt,
                                                   QStringLiteral("spring-trade-fair")));
        QVERIFY(!id.isEmpty());
        // Read back as raw JSON, which shows the stored fields themselves rather than what a model
        // type makes of them.
        const JSONObject stored = runTask(AgentService(*f->client).rawDetail(id));
        QCOMPARE(stored.value(QStringLiteral("name")), JSONValue(QStringLiteral("Ines")));
        QCOMPARE(stored.value(QStringLiteral("role")), JSONValue(QStringLiteral("Market researcher")));
        QCOMPARE(stored.value(QStringLiteral("avatar_url")).stringValue()->contains(QLatin1String("seed=Ines")), true);
        const QList<ProjectMember> participants =
            runTask(ProjectDirectoryService(*f->client).members(QStringLiteral("spring-trade-fair")));
        // Exactly one participant means that the seeded project had none before, so the entry is
        // the employee just created.
        QCOMPARE(participants.size(), 1);
        QCOMPARE(participants.first().agent->id, id);
    }

    // Skipping the questions (or a later round) gets the draft at once; a worker's draft
    // has its playbook and schedule, and decodes whole.
    void aForcedWorkerDraft()
    {
        const CreateAgentService creation = service();
        // The fifth argument is the skip flag: with it, even round 1 without answers gives a
        // finished draft.
        const auto start = runTask(creation.startGenerate(brief, QStringLiteral("worker"), 1, {}, true, {}));
        const auto [_, job] = pollToTheEnd<GenerateJob>([&] { return creation.job(start.jobId); });
        QCOMPARE(job.result->mode, std::optional(QStringLiteral("ready")));
        // 360 minutes is every six hours. The same interval is passed to create() below.
        QCOMPARE(job.result->trigger->intervalMinutes, std::optional<qint64>(360));
        QCOMPARE(job.result->displaySteps().size(), 3);
        // The decoded draft goes back unchanged, so the three steps checked here must turn up
        // again as the worker's playbook.
        const QString id = runTask(creation.create(QStringLiteral("Price watcher"), brief, *job.result,
                                                   QStringLiteral("worker"), QStringLiteral("schedule"), 360,
                                                   std::nullopt, std::nullopt));
        AgentListViewModel vm{DirectoryWiring::sidebarServices(*f->client, &hub)};
        runTask(vm.directory().load());
        const auto agents = vm.directory().agents();
        // Looked up by the returned id, since a name need not be unique in the directory.
        const auto created = std::find_if(agents.cbegin(), agents.cend(), [&id](const Agent& a) { return a.id == id; });
        QVERIFY2(created != agents.cend(), "the worker is not in the directory");
        QCOMPARE(created->agentType(), std::optional(QStringLiteral("worker")));
        QCOMPARE(created->playbook()->size(), 3);
    }

    void aTeamFromBriefToDirectory()
    {
        const CreateAgentService creation = service();
        // A Russian brief, which is what the check for "ru" on the finished draft relies on.
        const QString teamBrief = QStringLiteral("Редакция блога: исследование, текст и редактура");
        const auto first = runTask(creation.startGenerateTeam(teamBrief, 1, {}, false));
        const auto [__, asked] = pollToTheEnd<TeamGenerateJob>([&] { return creation.teamJob(first.jobId); });
        QCOMPARE(asked.result->mode, std::optional(QStringLiteral("clarify")));
        // Round 2 with one answer is enough to get a draft instead of more questions.
        const auto second = runTask(creation.startGenerateTeam(
            teamBrief, 2, {{QStringLiteral("size"), QStringLiteral("How many?"), QStringLiteral("Three")}}, false));
        const auto [_, ready] = pollToTheEnd<TeamGenerateJob>([&] { return creation.teamJob(second.jobId); });
        const TeamDraft team = *ready.result;
        QCOMPARE(team.members->size(), 3);
        QCOMPARE(team.responseLanguage, std::optional(QStringLiteral("ru")));

        const QString slug = runTask(creation.createTeam(QStringLiteral("Blog Studio"), team, teamBrief,
                                                         QStringLiteral("wholesale-partners")));
        // The slug is the name in lower case with a hyphen for the space. It also ends each
        // member's name in the roster below.
        QCOMPARE(slug, QStringLiteral("blog-studio"));
        AgentListViewModel vm{DirectoryWiring::sidebarServices(*f->client, &hub)};
        runTask(vm.directory().load());
        // The team's roster holds its three drafted members; the lead is not among them and is
        // looked up in the list of all agents.
        QCOMPARE(rosterOf(vm, slug),
                 std::optional(QStringList{"editor-blog-studio", "researcher-blog-studio", "writer-blog-studio"}));
        const auto lead = std::find_if(vm.directory().agents().cbegin(), vm.directory().agents().cend(),
                                       [](const Agent& a) { return a.name == QLatin1String("Blog Studio Lead"); });
        QVERIFY(lead != vm.directory().agents().cend() && lead->isOrchestrator() == std::optional(true));
        // The lead is tied to the team by the team's display name, not by its slug.
        QCOMPARE(lead->agentGroup(), std::optional(QStringLiteral("Blog Studio")));
        const QList<ProjectMember> participants =
            runTask(ProjectDirectoryService(*f->client).members(QStringLiteral("wholesale-partners")));
        // The team joins the project as one participant, not as three members and a lead.
        QCOMPARE(participants.size(), 1);
        QCOMPARE(participants.first().team->slug, slug);

        // The same name again is refused; nothing is added.
        const auto error = apiErrorOf(creation.createTeam(QStringLiteral("Blog  studio"), team, teamBrief, {}));
        // The second name differs by an extra space and a small letter, yet counts as the same
        // team.
        QVERIFY2(error && error->status() == 409, qPrintable(describe(error)));
        QCOMPARE(error->errorDescription(), std::optional(QStringLiteral("A team with this name already exists.")));
        runTask(vm.directory().load());
        // The directory is loaded again first, so this checks the server's state after the refusal
        // and not the earlier copy.
        QCOMPARE(rosterOf(vm, slug)->size(), 3);
    }

    void refusals_data()
    {
        // The value names a branch in refusals(). The last row, "unnamed-team", has no test of its
        // own and falls to the final else, so a new row needs its branch before that one.
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("a brief too short") << "short-brief" << 400 << "Describe the employee in a sentence or two.";
        QTest::newRow("an unknown agent type") << "bad-type" << 400 << "Unknown agent type.";
        QTest::newRow("another account's or no job") << "unknown-job" << 404 << "Generation job not found";
        QTest::newRow("an unknown project") << "unknown-project" << 404 << "Project not found";
        QTest::newRow("a team without members") << "empty-team" << 400 << "A team needs at least one member.";
        QTest::newRow("a team without a name") << "unnamed-team" << 400 << "A team name is required.";
    }
    void refusals()
    {
        QFETCH(QString, request);
        QFETCH(int, status);
        QFETCH(QString, text);
        const CreateAgentService creation = service();
        // One blank member, so that the request without a team name is not refused for lacking
        // members instead.
        TeamDraft oneMember;
        oneMember.members = QList<TeamMemberDraft>{TeamMemberDraft()};
        std::optional<APIError> error;
        if (request == QLatin1String("short-brief"))
            error = apiErrorOf(creation.startGenerate(QStringLiteral(" Prices  "), QStringLiteral("employee"), 1, {},
                                                      false, {}));
        else if (request == QLatin1String("bad-type"))
            error = apiErrorOf(creation.startGenerate(brief, QStringLiteral("robot"), 1, {}, false, {}));
        else if (request == QLatin1String("unknown-job"))
            error = apiErrorOf(creation.job(QStringLiteral("no-such-job")));
        else if (request == QLatin1String("unknown-project"))
            error = apiErrorOf(creation.create(QStringLiteral("Ines"), brief, AgentDraft(), QStringLiteral("employee"),
                                               QStringLiteral("manual"), std::nullopt, std::nullopt,
                                               QStringLiteral("no-such-project")));
        else if (request == QLatin1String("empty-team"))
            error = apiErrorOf(creation.createTeam(QStringLiteral("Sales"), TeamDraft(), brief, {}));
        else
            error = apiErrorOf(creation.createTeam(QStringLiteral("  "), oneMember, brief, {}));
        QVERIFY2(error, "expected a failure");
        QCOMPARE(error->status(), status);
        // The wording is compared in full, which tells apart refusals that share a status, such as
        // the two 404s.
        QCOMPARE(error->errorDescription(), std::optional(text));
        // A refused creation adds nobody.
        AgentListViewModel vm{DirectoryWiring::sidebarServices(*f->client, &hub)};
        // This matters most for the unknown project: that request tries to create Ines, and she
        // must not be stored before the project is found missing.
        runTask(vm.directory().load());
        QVERIFY(std::none_of(vm.directory().agents().cbegin(), vm.directory().agents().cend(),
                             [](const Agent& a) { return a.name == QLatin1String("Ines"); }));
    }

    void routesNeedASession()
    {
        // The cookie file lies in a new, empty folder, so this client has no session although the
        // fixture's own client is signed in to the same server.
        QTemporaryDir cookies;
        APIClient anonymous(f->baseURL(), cookies.filePath(QStringLiteral("none")));
        const CreateAgentService creation(anonymous);
        // The session is checked ahead of the content: the unknown job and the team without
        // members would otherwise give 404 and 400.
        QCOMPARE(apiErrorOf(creation.startGenerateTeam(brief, 1, {}, false))->kind(), APIError::Kind::Unauthorized);
        QCOMPARE(apiErrorOf(creation.job(QStringLiteral("x")))->kind(), APIError::Kind::Unauthorized);
        QCOMPARE(apiErrorOf(creation.createTeam(QStringLiteral("Sales"), TeamDraft(), brief, {}))->kind(),
                 APIError::Kind::Unauthorized);
    }

    // A job belongs to the account that started it.
    void jobsAreTheAccountsOwn()
    {
        const auto start = runTask(service().startGenerate(brief, QStringLiteral("employee"), 1, {}, false, {}));
        // Signing up through the same client replaces its session, so the next request comes from
        // the new account.
        runTask(f->client->postJSONRaw(QStringLiteral("api/v2/auth/signup"),
                                       JSONObject{{QStringLiteral("email"), QStringLiteral("other@example.com")},
                                                  {QStringLiteral("password"), QStringLiteral("another-password-1")},
                                                  {QStringLiteral("full_name"), QStringLiteral("Other")}}));
        const auto error = apiErrorOf(service().job(start.jobId));
        // Another account's job is answered like one that does not exist, so the reply does not
        // reveal that the id is in use.
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
    }
};

// A QCoreApplication is enough, as the view models are used without any window.
QTEST_GUILESS_MAIN(TestStandInCreationRoutes)
#include "tst_StandInCreationRoutes.moc"
