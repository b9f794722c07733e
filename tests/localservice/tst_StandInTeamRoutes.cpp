// The team chat and team settings clients against the stand-in's team routes: what
// `scripts/run` shows must follow the same wire as the real service.
#include "App/Shell/TeamsWiring.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Chat/TeamChatService.h"
#include "Services/Teams/TeamService.h"
#include "StandInFixture.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// Serves as the team's slug in the requests and as both names handed to the view model.
const QString growth = QStringLiteral("growth");

std::string seedFile()
{
    return repositoryFile(QStringLiteral("localservice/seed.json")).toStdString();
}

// A member without a handle gives an empty string, so the list keeps one entry per member and a
// missing handle shows up in the comparison.
QStringList handles(const QList<TeamRosterMember>& roster)
{
    QStringList out;
    for (const auto& m : roster)
        out.append(m.handle.value_or(QString()));
    return out;
}

} // namespace

// Tests work at two levels: through the service classes for wire results and refusals, and through
// TeamMenuViewModel for what the settings menu holds. Every test starts signed in on a fresh
// fixture. To prove that a change reached the service, a test hydrates a second model or fetches
// the directory again instead of trusting the object that made the change.
class TestStandInTeamRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // One hub serves all the tests; the view models' services are given its address, so it has to
    // outlive them.
    NotificationHub hub;

    // The old fixture is dropped before the new one is made, so two never run side by side. init
    // calls this with the defaults, and a test may call it again to restart with other options.
    void start(StandInOptions options = {})
    {
        f.reset();
        f = std::make_unique<StandInFixture>(seedFile(), options);
        f->signIn();
    }

    // Gives a new model filled from the service on each call. It works through the fixture's
    // client, so it must not be used after start or cleanup has replaced or dropped the fixture.
    std::unique_ptr<TeamMenuViewModel> loadedTeam()
    {
        auto team = std::make_unique<TeamMenuViewModel>(growth, growth,
                                                        teamMenuServices(*f->client, &hub));
        runTask(team->hydrate());
        return team;
    }

    // Fetched again on each call, so two calls around a change show the state before and after it.
    AgentsListResponse directory() { return runTask(f->client->get<AgentsListResponse>(QStringLiteral("api/v2/custom-agents"))); }

private Q_SLOTS:
    void init() { start(); }
    void cleanup() { f.reset(); }

    // The seeded team: its roster, settings and a conversation to page through, 15
    // messages at a time.
    void theSeededTeam()
    {
        const auto team = loadedTeam();
        QVERIFY2(!team->error(), qPrintable(team->error().value_or(QString())));
        QCOMPARE(team->label(), QStringLiteral("Growth"));
        QCOMPARE(handles(team->roster()), (QStringList{"nora-growth", "leo-growth"}));
        QCOMPARE(team->reviewerHandle(), QStringLiteral("nora-growth"));
        QCOMPARE(team->handoffDepth(), 2);
        QCOMPARE(team->loopConfig().iterations, 4);
        QVERIFY(team->loopConfig().enabled);
        QCOMPARE(team->budgetUsd(), 50.0);
        QCOMPARE(team->monthSpendUsd(), 12.92);

        TeamChatService chat(*f->client);
        QList<qint64> ids;
        std::optional<qint64> before;
        // Without a cursor the newest page comes first. Within a page messages run oldest to
        // newest, so walking it backwards makes the ids fall steadily across all pages. The page's
        // first, oldest id then becomes the cursor for the next one, which is why an empty page
        // has to fail before this point.
        for (bool more = true; more;) {
            const TeamChatResponse page = runTask(chat.load(growth, 15, before));
            QVERIFY(page.page);
            QVERIFY(page.messages.size() <= 15);
            QVERIFY(!page.messages.isEmpty());
            for (auto it = page.messages.crbegin(); it != page.messages.crend(); ++it) {
                QVERIFY(ids.isEmpty() || it->id < ids.last()); // each page older than the last
                ids.append(it->id);
            }
            before = page.messages.first().id;
            more = page.page->hasMore;
        }
        // More than 45 messages at 15 a page means at least four pages were fetched.
        QVERIFY(ids.size() > 45);
    }

    void sendingAndReading()
    {
        TeamChatService chat(*f->client);
        runTask(chat.send(growth, QStringLiteral("Draft the June newsletter."), {}));
        const TeamChatResponse page = runTask(chat.load(growth, 2));
        QCOMPARE(page.messages.size(), 2);
        QCOMPARE(page.messages[0].content, QStringLiteral("Draft the June newsletter."));
        QCOMPARE(page.messages[1].role, QStringLiteral("assistant"));

        // Text of spaces alone counts as empty and is refused.
        const auto empty = apiErrorOf(chat.send(growth, QStringLiteral("  "), {}));
        QVERIFY(empty);
        QCOMPARE(empty->status(), 400);

        QCOMPARE(directory().orchestratorUnread->value(growth), 3);
        runTask(chat.markRead(growth));
        QCOMPARE(directory().orchestratorUnread->value(growth), 0);
    }

    void refusals()
    {
        TeamChatService chat(*f->client);
        const auto unknown = apiErrorOf(chat.load(QStringLiteral("sales"), 1));
        QVERIFY(unknown);
        QCOMPARE(unknown->status(), 404);
        QCOMPARE(unknown->message(), std::optional(QStringLiteral("Team not found")));
        const TeamService teams(*f->client);
        // The depth itself is within range, so the 404 can only be about the team. The next line
        // turns this round: a known team with nothing to change.
        QCOMPARE(apiErrorOf(teams.patch(QStringLiteral("sales"), TeamService::handoffDepthBody(1)))->status(), 404);
        QCOMPARE(apiErrorOf(teams.patch(growth, {}))->status(), 400);

        // A second client on the same server with a cookie path of its own, so it doesn't share
        // the session of the signed-in one. The directory is declared first and so outlives the
        // client.
        QTemporaryDir cookies;
        APIClient anonymous(f->baseURL(), cookies.filePath(QStringLiteral("none")));
        QCOMPARE(apiErrorOf(TeamChatService(anonymous).load(growth, 1))->kind(), APIError::Kind::Unauthorized);
        QCOMPARE(apiErrorOf(TeamService(anonymous).usage(growth))->kind(), APIError::Kind::Unauthorized);
        // Unlike the two reads above, marking as read without a session reports no failure to the
        // caller.
        QVERIFY(!failureOf(TeamChatService(anonymous).markRead(growth)));
    }

    // Each change the model saves is what the next load reads back.
    void settingsRoundTrip()
    {
        const auto team = loadedTeam();
        runTask(team->saveReviewer(QStringLiteral("leo-growth")));
        runTask(team->saveHandoffDepth(3));
        // Starts from the loaded settings and changes three fields, so the whole-struct comparison
        // after reloading also catches a field lost on the way.
        LoopToolConfig loop = team->loopConfig();
        loop.enabled = false;
        loop.iterations = 6;
        loop.maxCostUsd = 4.5;
        runTask(team->saveLoop(loop));
        // The budget is entered in the app's own units and read back in dollars: 300,000 becomes
        // 150.0, or 2,000 units to the dollar.
        runTask(team->saveBudget(QStringLiteral("300000")));
        QVERIFY2(!team->error(), qPrintable(team->error().value_or(QString())));
        QCOMPARE(team->notice(), std::optional(QStringLiteral("Monthly budget set to \u25C6 300,000 \u2713")));

        const auto again = loadedTeam();
        QCOMPARE(again->reviewerHandle(), QStringLiteral("leo-growth"));
        QCOMPARE(again->handoffDepth(), 3);
        QCOMPARE(again->loopConfig(), loop);
        QCOMPARE(again->budgetUsd(), 150.0);

        // An empty handle is a valid choice and clears the reviewer, unlike an unknown one.
        runTask(team->saveReviewer(QString()));
        QCOMPARE(loadedTeam()->reviewerHandle(), QString());
    }

    void refusedSettings()
    {
        const auto team = loadedTeam();
        runTask(team->saveReviewer(QStringLiteral("nobody")));
        QCOMPARE(team->error(), std::optional(QStringLiteral("No teammate with the handle @nobody.")));
        QCOMPARE(team->reviewerHandle(), QStringLiteral("nora-growth"));

        // One above the upper limit of 64. The refusal sets the error and leaves the model at the
        // seeded depth of 2.
        runTask(team->saveHandoffDepth(65));
        QCOMPARE(team->error(), std::optional(QStringLiteral("Handoff depth must be a whole number from 0 to 64.")));
        QCOMPARE(team->handoffDepth(), 2);

        const LoopToolConfig before = team->loopConfig();
        LoopToolConfig tooMany = before;
        tooMany.iterations = 99;
        runTask(team->saveLoop(tooMany));
        QVERIFY(team->error());
        QCOMPARE(team->loopConfig(), before);
        // The first comparison shows the model kept its old settings, this one that the service
        // did too.
        QCOMPARE(loadedTeam()->loopConfig(), before);
    }

    void usage()
    {
        const auto team = loadedTeam();
        // Usage is requested on its own after hydrate, and must be present before the reference
        // below is taken.
        runTask(team->loadUsage());
        QVERIFY(team->usage());
        const TeamUsageResponse& usage = *team->usage();
        QCOMPARE(usage.members.size(), 2);
        QCOMPARE(usage.members[0].handle, std::optional(QStringLiteral("nora-growth")));
        QCOMPARE(usage.members[0].costUsd(), std::optional(9.12)); // sent as text
        QCOMPARE(usage.total.tokens, std::optional<qint64>(277500));
        // Both are sums for the same team, 12.92 in the seed. Inside an optional the values are
        // compared exactly, without the tolerance QCOMPARE gives bare doubles.
        QCOMPARE(usage.total.costUsd(), std::optional(team->monthSpendUsd()));
    }

    // Hiring from a brief answers only once the teammate is generated; a client that
    // stops waiting earlier reports a time-out, and the teammate joins all the same.
    void hiringTakesAWhile()
    {
        StandInOptions slow;
        // The hire takes 600 ms while the impatient client waits 0.2 s, so the client gives up
        // well before the teammate exists. Bringing the two numbers close together would make the
        // time-out and the check that nobody has joined yet depend on timing.
        slow.hireDelay = 600ms;
        start(slow);
        const TeamService impatient(*f->client, 0.2);
        const auto timedOut = apiErrorOf(impatient.addMember(growth, QStringLiteral("Copy editor for the blog")));
        // Giving up is a transport error, since no HTTP status has arrived.
        QVERIFY2(timedOut && timedOut->kind() == APIError::Kind::Transport, qPrintable(describe(timedOut)));
        const auto joined = [this] {
            for (const Agent& a : directory().agents)
                if (a.name == QLatin1String("copy-editor-growth"))
                    return true;
            return false;
        };
        QVERIFY(!joined());
        QVERIFY(QTest::qWaitFor(joined, 5000));

        const TeamService patient(*f->client, 10);
        const AddMemberResponse hired = runTask(patient.addMember(growth, QStringLiteral("Copy editor for the blog")));
        QVERIFY(hired.ok);
        // The same brief yields the same base name, which the first hire already holds, so the
        // second gets a number before the team suffix.
        QCOMPARE(hired.member.name, std::optional(QStringLiteral("copy-editor-2-growth")));
        QCOMPARE(handles(loadedTeam()->roster()),
                 (QStringList{"nora-growth", "leo-growth", "copy-editor-growth", "copy-editor-2-growth"}));
    }
};

QTEST_GUILESS_MAIN(TestStandInTeamRoutes)
#include "tst_StandInTeamRoutes.moc"
