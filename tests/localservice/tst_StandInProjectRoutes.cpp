/*
 * Exercises the project routes end to end: requests go out through ProjectService,
 * ProjectDirectoryService or the raw client, and the decoded answers or error codes are compared
 * with what the seed file holds. All calls in a test share the one fixture and its client, so a
 * change made by one step is what the next step reads. Qt Test rebuilds that fixture around each
 * test, which lets the expected counts and rosters start from the seed. Within a test the order of
 * steps matters, because later expectations build on earlier writes. Apart from the session check,
 * each test signs in before its first request.
 */
#include "Models/Projects/ProjectCreateResponse.h"
#include "Models/Projects/ProjectIntakePayload.h"
#include "Models/Agents/ProjectListResponse.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "Services/Agents/ProjectDirectoryService.h"
#include "Services/Projects/ProjectService.h"
#include "StandInFixture.h"
#include "StandInSignIn.h"
#include "TestSupport.h"

#include <QTest>

namespace {

QString repoFile(const QString& relative)
{
    return repositoryFile(relative);
}

// Slugs and ids here must match the entries in localservice/seed.json; renaming one there breaks
// the tests that look it up.
const QString webshop = QStringLiteral("ceramics-webshop");
const QString fair = QStringLiteral("spring-trade-fair");
const QString wholesale = QStringLiteral("wholesale-partners");
const QString adaId = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString irisId = QStringLiteral("a7f09c3e-5d2b-4a86-8e14-b6c0d9e2f751"); // a draft
const QString contentLeadId = QStringLiteral("e2b7c516-9f4a-4d1b-8c3e-07a5d4f9b2c8");
const QString veraId = QStringLiteral("91d4a7e0-3c58-4b2f-9e6a-c8f02b5d1e37"); // in the content team

// Flattens a roster into display names, keeping its order and length, so one QCOMPARE checks both
// who is in it and in what sequence. An agent's name wins over a team's label, and an entry with
// neither yields an empty string rather than being skipped, so it still shows up as a mismatch.
QStringList memberNames(const QList<ProjectMember>& members)
{
    QStringList out;
    for (const ProjectMember& m : members)
        out.append(m.agent ? m.agent->name : m.team ? m.team->label : QString());
    return out;
}

} // namespace

// The stand-in's projects, driven through the project services as the app drives them.
class TestStandInProjectRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Builds a new service for each call, over the fixture's client, so nothing is remembered
    // between calls on this side. The temporary lives until the end of the full expression, which
    // is why runTask wraps the call in the same statement instead of taking a task stored earlier.
    ProjectService service() { return ProjectService(*f->client); }
    ProjectDirectoryService directory() { return ProjectDirectoryService(*f->client); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so the nine rows
    // of everyRouteNeedsASession get nine fixtures.
    void init()
    {
        f = std::make_unique<StandInFixture>(repoFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    // Runs after a failed test too, so a half-finished sequence of changes does not reach the next
    // one.
    void cleanup() { f.reset(); }

    // Qt Test pairs this table with the test of the same name by the _data suffix. A new project
    // route needs its own row here to be covered.
    void everyRouteNeedsASession_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("list") << "GET" << "api/v2/projects";
        QTest::newRow("create") << "POST" << "api/v2/projects";
        QTest::newRow("intake") << "POST" << "api/v2/projects/intake";
        QTest::newRow("detail") << "GET" << "api/v2/projects/ceramics-webshop";
        QTest::newRow("change") << "PATCH" << "api/v2/projects/ceramics-webshop";
        QTest::newRow("delete") << "DELETE" << "api/v2/projects/ceramics-webshop";
        QTest::newRow("participants") << "GET" << "api/v2/projects/ceramics-webshop/members";
        QTest::newRow("add a participant") << "POST" << "api/v2/projects/ceramics-webshop/members";
        // The last path segment is the id of a roster entry, not of an agent or team;
        // rosterRefusals uses the same one once signed in.
        QTest::newRow("remove a participant") << "DELETE" << "api/v2/projects/ceramics-webshop/members/pm_3a7d1c";
    }
    void everyRouteNeedsASession()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        // No sign-in comes before this, unlike in the other tests. The error is tested for
        // presence first, so a request that wrongly succeeds fails the check instead of
        // dereferencing nothing.
        const auto error = apiErrorOf(plainRequest(*f->client, method, path));
        QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
    }

    // A project seeded as briefly unavailable refuses its first read with a 503 and a text,
    // and answers every read after it; the list names it all along, and the empty project
    // reads with nothing in it.
    void aProjectUnavailableOnce()
    {
        f->signIn();
        const QString autumn = QStringLiteral("autumn-catalogue");
        // This has to be the first detail read on the fixture, since that read uses up the
        // refusal. The member list is not held back in the same way: rosterRefusals reads it for
        // this project on a new fixture and gets an answer at once.
        const auto first = apiErrorOf(service().detail(autumn));
        QVERIFY2(first && first->kind() == APIError::Kind::Server && first->status() == 503, qPrintable(describe(first)));
        QCOMPARE(first->errorDescription(),
                 std::optional<QString>(QStringLiteral("This project is being moved to a new server. Try again in a moment.")));
        // Read twice, so that a refusal which came back on every other read would be noticed.
        QCOMPARE(runTask(service().detail(autumn)).project.label, QStringLiteral("Autumn catalogue"));
        QCOMPARE(runTask(service().detail(autumn)).project.label, QStringLiteral("Autumn catalogue"));
        QCOMPARE(runTask(service().tasks(autumn)).size(), 2);

        const auto empty = runTask(service().detail(QStringLiteral("pottery-classes")));
        QVERIFY(empty.members.isEmpty());
        QVERIFY(runTask(service().tasks(QStringLiteral("pottery-classes"))).isEmpty());
        QVERIFY(runTask(service().events(QStringLiteral("pottery-classes"), std::nullopt)).events.isEmpty());
    }

    // The seed reads as the app reads it: strictly, market and settings included.
    void theSeedReads()
    {
        f->signIn();
        const auto list = runTask(f->client->get<ProjectListResponse>(QStringLiteral("api/v2/projects")));
        // creation counts on this number as well: it expects 9 after adding two projects. Adding a
        // project to the seed means changing both.
        QCOMPARE(list.projects.size(), 7);
        // An archived project, and one with a market country but no language or time zone.
        const auto stall = runTask(service().detail(QStringLiteral("christmas-market-2025")));
        QVERIFY(stall.project.isArchived());
        const auto popUp = runTask(service().detail(QStringLiteral("berlin-pop-up")));
        QCOMPARE(popUp.project.settings->projectCountry, std::optional<QString>(QStringLiteral("DE")));
        // A setting that was not given has to arrive as absent, not as an empty string, which
        // would count as a value here.
        QVERIFY(!popUp.project.settings->projectLanguage && !popUp.project.settings->projectTimezone);
        const auto detail = runTask(service().detail(webshop));
        QCOMPARE(detail.project.label, QStringLiteral("Ceramics webshop"));
        // Counts roster entries, not people: the Content team is one entry although it lists two
        // members, and Milo is the other, giving 2.
        QCOMPARE(detail.project.membersCount, std::optional<qint64>(2));
        QCOMPARE(detail.project.market->platforms->size(), 3);
        QCOMPARE(detail.project.settings->projectStaffing, std::optional<QString>(QStringLiteral("ask")));
        QCOMPARE(memberNames(detail.members), (QStringList{QStringLiteral("Content"), QStringLiteral("Milo")}));
        QCOMPARE(detail.members.first().team->members.size(), 2); // the lead is not listed
        QCOMPARE(detail.members.first().note, QStringLiteral("Writes the blog and the product pages."));

        // An unknown slug gives 404, the same status projectChanges expects for a project that has
        // been deleted.
        const auto missing = apiErrorOf(service().detail(QStringLiteral("no-such-project")));
        QVERIFY2(missing && missing->status() == 404, qPrintable(describe(missing)));
    }

    void projectChanges()
    {
        f->signIn();
        QCOMPARE(runTask(service().updateBrief(fair, QStringLiteral("Book the stand by March."))).brief,
                 QStringLiteral("Book the stand by March."));
        // The status change answers with the updated project, so isArchived is checked on the
        // reply itself.
        QVERIFY(runTask(service().setStatus(fair, QStringLiteral("archived"))).isArchived());
        // participants adds this same agent to this same project without trouble, so the archived
        // status is the one thing that can cause the refusal here.
        const auto archived = codedErrorOf(service().addMember(fair, ProjectMemberRef::agent(adaId), QString(), false));
        QVERIFY(archived);
        QCOMPARE(archived->code, QStringLiteral("project_archived"));
        // Archiving can be undone by the same call. A status outside the accepted words, such as
        // "paused", is a 400 and not silently ignored.
        QVERIFY(!runTask(service().setStatus(fair, QStringLiteral("active"))).isArchived());
        auto error = apiErrorOf(service().setStatus(fair, QStringLiteral("paused")));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));

        // Settings merge; null takes one out; an empty address clears the website.
        const Project changed = runTask(service().patchSettings(
            webshop, QStringLiteral("Stoneware shop"), QString(),
            {{QStringLiteral("project_tone"), "playful"}, {QStringLiteral("project_budget_usd_month"), JSONValue()}}));
        QCOMPARE(changed.label, QStringLiteral("Stoneware shop"));
        // An empty string and std::nullopt mean different things to patchSettings: the empty
        // string passed above clears the website, while the nullopt used further down leaves label
        // and website as they are.
        QVERIFY(!changed.websiteUrl);
        QCOMPARE(changed.settings->projectTone, std::optional<QString>(QStringLiteral("playful")));
        QVERIFY(!changed.settings->projectBudgetUsdMonth);
        // The country was not part of the patch, so its seeded value must survive the merge.
        QCOMPARE(changed.settings->projectCountry, std::optional<QString>(QStringLiteral("SE")));
        // Reads the project again and compares it whole, which shows the patch was stored and not
        // merely echoed in the reply.
        QCOMPARE(runTask(service().detail(webshop)).project, changed);

        // An unknown key and a bad value for a known key have separate codes. Several rows sit
        // close to something valid: 10000.01 is just over the largest budget, "France" stands
        // where "FR" is accepted, and "ask" is refused for project_autonomy although theSeedReads
        // finds that word as the webshop's projectStaffing.
        const QList<std::pair<JSONObject, QString>> refused{
            {{{QStringLiteral("project_mood"), "calm"}}, QStringLiteral("unknown_setting")},
            {{{QStringLiteral("project_notify_email"), "yes"}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("project_budget_usd_month"), -5}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("project_budget_usd_month"), 10000.01}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("project_country"), "France"}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("project_language"), "French"}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("project_timezone"), "Mars/Olympus"}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("project_autonomy"), "ask"}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("staffing_mode"), "always"}}, QStringLiteral("invalid_setting")},
            {{{QStringLiteral("project_visibility"), "public"}}, QStringLiteral("invalid_setting")},
        };
        // Each patch carries a single setting, so the code that comes back can be tied to that one
        // row.
        for (const auto& [settings, code] : refused) {
            const auto refusal = codedErrorOf(service().patchSettings(webshop, std::nullopt, std::nullopt, settings));
            QVERIFY(refusal);
            QCOMPARE(refusal->code, code);
        }
        // The address has a host but the wrong scheme, and it gets a code of its own instead of
        // invalid_setting. The empty settings object leaves the website as the only thing to
        // refuse.
        const auto website = codedErrorOf(service().patchSettings(webshop, std::nullopt, QStringLiteral("ftp://x.example"), {}));
        QVERIFY(website && website->code == QLatin1String("invalid_website_url"));
        // This comparison must stay ahead of the accepted patch below, which sets a budget and
        // other settings and so makes the stored project differ from changed.
        QCOMPARE(runTask(service().detail(webshop)).project, changed); // refusals change nothing

        // The largest budget the app lets through, and the choices it offers, are taken.
        const Project most = runTask(service().patchSettings(
            webshop, std::nullopt, std::nullopt,
            {{QStringLiteral("project_budget_usd_month"), 10000.0},
             {QStringLiteral("project_country"), "FR"},
             {QStringLiteral("project_timezone"), "Europe/Kyiv"},
             {QStringLiteral("project_visibility"), "link"},
             {QStringLiteral("staffing_mode"), "auto"}}));
        // The upper bound is inclusive: 10000 is stored, while 10000.01 was refused above.
        QCOMPARE(most.settings->projectBudgetUsdMonth, std::optional<double>(10000));
        QCOMPARE(most.settings->projectTimezone, std::optional<QString>(QStringLiteral("Europe/Kyiv")));

        // Deleted through the directory service and then looked up through the project service, so
        // both must see the same stored projects. It comes last because the steps at the top still
        // need this project.
        runTask(directory().remove(fair));
        error = apiErrorOf(service().detail(fair));
        QVERIFY2(error && error->status() == 404, qPrintable(describe(error)));
    }

    void participants()
    {
        f->signIn();
        // The spaces around the note are trimmed before it is stored. The last argument permits a
        // move from another project; it is false here, and movedFrom stays unset because the agent
        // was in none.
        auto added = runTask(service().addMember(fair, ProjectMemberRef::agent(adaId), QStringLiteral("  Runs the stand.  "), false));
        QCOMPARE(memberNames(added.members), QStringList{QStringLiteral("Ada")});
        QCOMPARE(added.members.first().note, QStringLiteral("Runs the stand."));
        QVERIFY(!added.movedFrom);

        // The content team works in the webshop: a move is asked for, then made.
        const auto busy = codedErrorOf(service().addMember(fair, ProjectMemberRef::team(QStringLiteral("content")), QString(), false));
        QVERIFY(busy);
        QCOMPARE(busy->code, QStringLiteral("member_in_other_project"));
        QCOMPARE(busy->projectSlug, std::optional<QString>(webshop));
        QCOMPARE(busy->projectLabel, std::optional<QString>(QStringLiteral("Ceramics webshop")));
        // canMove tells the caller that repeating the request with the move flag set can succeed,
        // which the next call does.
        QVERIFY(busy->canMove);
        added = runTask(service().addMember(fair, ProjectMemberRef::team(QStringLiteral("content")), QString(), true));
        // The newcomer goes to the end of the roster, so the agent added first stays first; the
        // removal further down relies on that.
        QCOMPARE(memberNames(added.members), (QStringList{QStringLiteral("Ada"), QStringLiteral("Content")}));
        QCOMPARE(added.movedFrom->size(), 1);
        QCOMPARE(added.movedFrom->first().slug, webshop);
        // The move also has to take the team out of its old project; otherwise it would be listed
        // in both.
        QCOMPARE(memberNames(runTask(directory().members(webshop))), QStringList{QStringLiteral("Milo")});

        // An employee of that team now works in the fair through it.
        const auto throughTeam = codedErrorOf(service().addMember(wholesale, ProjectMemberRef::agent(veraId), QString(), true));
        QVERIFY(throughTeam);
        QCOMPARE(throughTeam->code, QStringLiteral("member_in_team_project"));
        QVERIFY(!throughTeam->canMove);

        // These expectations depend on the roster built above, with the agent and the Content team
        // both in the fair. veraId shows how the target matters: already_in_project for the fair,
        // which the agent is in through the team, but member_in_team_project for wholesale just
        // before. An unknown agent and an unknown team share one code.
        const QList<std::pair<ProjectMemberRef, QString>> refused{
            {ProjectMemberRef::agent(adaId), QStringLiteral("already_in_project")},
            {ProjectMemberRef::agent(veraId), QStringLiteral("already_in_project")},
            {ProjectMemberRef::agent(irisId), QStringLiteral("agent_inactive")},
            {ProjectMemberRef::agent(contentLeadId), QStringLiteral("team_lead")},
            {ProjectMemberRef::agent(QStringLiteral("nobody")), QStringLiteral("not_found")},
            {ProjectMemberRef::team(QStringLiteral("nobody")), QStringLiteral("not_found")},
        };
        for (const auto& [ref, code] : refused) {
            const auto refusal = codedErrorOf(service().addMember(fair, ref, QString(), false));
            // The expected code serves as the failure message, since the loop would not otherwise
            // show which entry got through.
            QVERIFY2(refusal, qPrintable(code));
            QCOMPARE(refusal->code, code);
        }

        // Removal takes the id of the roster entry, not the agent's own id, so it has to be read
        // from the answer to an add or a member list.
        const QString adaMember = added.members.first().id;
        const auto removed = runTask(service().removeMember(fair, adaMember));
        QCOMPARE(memberNames(removed.members), QStringList{QStringLiteral("Content")});
        // Removing the same entry twice is an error, not a quiet success, so a repeated request
        // must be prepared for a 404.
        const auto gone = codedErrorOf(service().removeMember(fair, adaMember));
        QVERIFY(gone && gone->code == QLatin1String("not_found") && gone->status == 404);
    }

    // The refusals the app words by their code: a running task keeps its participant, a full
    // project takes nobody more, an employee of a team joins with the team, and what is gone
    // is not found; the app's own sentence stands where the service sends no words.
    void rosterRefusals()
    {
        f->signIn();
        const auto running = codedErrorOf(service().removeMember(webshop, QStringLiteral("pm_3a7d1c")));
        QVERIFY(running);
        QCOMPARE(running->code, QStringLiteral("tasks_running"));
        QCOMPARE(running->status, 409);
        QVERIFY(!running->message.startsWith(QLatin1String("Wait"))); // no words of its own
        // The refused removal must leave the roster as it was, with both entries in their seeded
        // order.
        QCOMPARE(memberNames(runTask(directory().members(webshop))), (QStringList{"Content", "Milo"}));

        const QString noraId = QStringLiteral("c41e8b27-6a9d-4f30-b5e2-8d17f3a90c64"); // growth, in no project
        // This agent's team is in no project, so the answer is member_of_team; in participants the
        // team was already in the fair and the same kind of request gave already_in_project.
        const auto inTeam = codedErrorOf(service().addMember(fair, ProjectMemberRef::agent(noraId), QString(), false));
        QVERIFY(inTeam);
        QCOMPARE(inTeam->code, QStringLiteral("member_of_team"));

        const auto gone = codedErrorOf(service().addMember(fair, ProjectMemberRef::team(QStringLiteral("nobody")), QString(), false));
        QVERIFY(gone && gone->code == QLatin1String("not_found") && gone->status == 404);
        // The message may be blank or a bare "HTTP ..." text, so callers have to choose their
        // wording by code and status, not by this field.
        QVERIFY(gone->message.trimmed().isEmpty() || gone->message.startsWith(QLatin1String("HTTP ")));

        // The autumn catalogue still lists a team that no longer exists.
        const auto autumn = runTask(directory().members(QStringLiteral("autumn-catalogue")));
        // The entry is kept and flagged as stale instead of being dropped, so it still counts
        // towards the size of the list.
        QCOMPARE(autumn.size(), 1);
        QCOMPARE(autumn.first().stale, std::optional<bool>(true));
    }

    void aFullProject()
    {
        signInAs(*f, QStringLiteral("jonas.berg@example.com"));
        const QString studio = QStringLiteral("open-studio-weekend");
        // One below the limit: 24 entries, the next add makes 25 and is accepted, and the one
        // after that is refused.
        QCOMPARE(runTask(directory().members(studio)).size(), 24);
        const QString frejaId = QStringLiteral("663eb591-1b62-438a-bdbb-c8b59a492685");
        // A second, different agent is needed for the last attempt, because repeating the first
        // would ask about someone already in the project and not about the limit.
        const QString gustavId = QStringLiteral("4b8e1f0a-6c2d-4e97-b3a5-0d9f7c1e2a64");
        QCOMPARE(runTask(service().addMember(studio, ProjectMemberRef::agent(frejaId), QString(), false)).members.size(), 25);
        const auto full = codedErrorOf(service().addMember(studio, ProjectMemberRef::agent(gustavId), QString(), false));
        QVERIFY(full);
        QCOMPARE(full->code, QStringLiteral("limit"));
        // Still 25, so the refused add left no entry behind.
        QCOMPARE(runTask(directory().members(studio)).size(), 25);
    }

    // The sections the wizard sends under "overview" are kept as the project's profile
    // document, which the project screen reads back; a profile that is not texts is refused.
    void creationKeepsTheProfile()
    {
        f->signIn();
        // The values are picked to strain the round trip through the stored text: letters outside
        // ASCII, a line break inside a section, outer spaces, an empty section, and offerPricing,
        // which is filled in here yet expected back empty.
        ProjectOverview profile = ProjectOverview::withDescription(QStringLiteral("A second shop in Malmö."));
        profile.productAudience = QStringLiteral("Families in Västra Hamnen");
        profile.desiredResult = QStringLiteral("Forty orders a week\nby spring");
        profile.competitors = QStringLiteral("  The bakery on Lilla Torg ");
        profile.constraints = QString();
        profile.offerPricing = QStringLiteral("never sent");
        const JSONObject body = ProjectIntakePayload::createBody(QStringLiteral("Café Ölund"), profile,
                                                                 QStringLiteral("req-profile"), std::nullopt);
        // Posted through the raw client so that the body made by ProjectIntakePayload::createBody
        // is sent exactly as built.
        const auto created = runTask(f->client->postJSON<ProjectCreateResponse>(QStringLiteral("api/v2/projects"), body));
        const ProjectMemoryResponse memory = runTask(service().memory(created.project.slug));
        // Checked before value() is used, because a missing key would give a default value and the
        // failure would then appear as an empty profile instead of a missing document.
        QVERIFY(memory.blocks && memory.blocks->contains(QStringLiteral("shared_md")));
        // The codec is given the project's brief along with the document, so description is
        // checked against both sources together.
        const ProjectOverview stored =
            ProjectOverviewCodec::parse(memory.blocks->value(QStringLiteral("shared_md")), created.project.brief);
        QCOMPARE(stored.description, profile.description);
        QCOMPARE(stored.productAudience, profile.productAudience);
        QCOMPARE(stored.desiredResult, profile.desiredResult);
        // Differs from what was set above: the outer spaces are gone, while the line break inside
        // desiredResult must survive.
        QCOMPARE(stored.competitors, QStringLiteral("The bakery on Lilla Torg"));
        QCOMPARE(stored.constraints, QString());
        QCOMPARE(stored.offerPricing, QString());

        JSONObject wrong{{QStringLiteral("label"), "Bad profile"}};
        // The label is valid, so the number in place of a text is what has to cause the 400.
        wrong.insert(QStringLiteral("overview"), JSONObject{{QStringLiteral("product_audience"), 42}});
        const auto refused = apiErrorOf(f->client->postJSON<ProjectCreateResponse>(QStringLiteral("api/v2/projects"), wrong));
        QVERIFY2(refused && refused->status() == 400, qPrintable(describe(refused)));
    }

    void creation()
    {
        f->signIn();
        const JSONObject body{{QStringLiteral("label"), "  Café Ölund "},
                              {QStringLiteral("brief"), "A second shop in Malmö."},
                              {QStringLiteral("creation_request_id"), "req-1"}};
        const auto created = runTask(f->client->postJSON<ProjectCreateResponse>(QStringLiteral("api/v2/projects"), body));
        QCOMPARE(created.project.label, QStringLiteral("Café Ölund"));
        // The slug comes from the trimmed label: "Café Ölund" loses its accents and capitals, and
        // the space becomes a hyphen.
        QCOMPARE(created.project.slug, QStringLiteral("cafe-olund"));
        QCOMPARE(created.project.status, QStringLiteral("active"));
        // The same creation_request_id returns the project already made, so a client that missed
        // the first answer can send the request again without creating a duplicate.
        const auto again = runTask(f->client->postJSON<ProjectCreateResponse>(QStringLiteral("api/v2/projects"), body));
        QCOMPARE(again.project, created.project);
        JSONObject other = body;
        // Only the request id changes. The label is the same, so the new project takes the next
        // free slug with the suffix -2.
        other.insert(QStringLiteral("creation_request_id"), "req-2");
        const auto second = runTask(f->client->postJSON<ProjectCreateResponse>(QStringLiteral("api/v2/projects"), other));
        QCOMPARE(second.project.slug, QStringLiteral("cafe-olund-2"));
        // Seven seeded projects plus two created make 9; the repeated request would have made it
        // 10 had it added one.
        QCOMPARE(runTask(f->client->get<ProjectListResponse>(QStringLiteral("api/v2/projects"))).projects.size(), 9);
        // A label of one space is blank after trimming and is refused like a missing one.
        const auto error = apiErrorOf(f->client->postJSON<ProjectCreateResponse>(QStringLiteral("api/v2/projects"),
                                                                                  {{QStringLiteral("label"), " "}}));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
    }

    void intake()
    {
        f->signIn();
        const auto asked = runTask(service().intakeQuestions(QStringLiteral("Lindqvist Ceramics"),
                                                             QStringLiteral("lindqvist-ceramics.example.com"),
                                                             QStringLiteral("Hand-thrown stoneware.")));
        QCOMPARE(asked.source.status, QStringLiteral("analyzed"));
        // The address was typed without a scheme; the canonical form gains https and a trailing
        // slash.
        QCOMPARE(asked.source.canonicalUrl, QStringLiteral("https://lindqvist-ceramics.example.com/"));
        QVERIFY(!asked.source.token.value_or(QString()).isEmpty());
        QCOMPARE(asked.questions.size(), 3);

        // The second step gets the source returned by the first, token included, so the two calls
        // have to run in this order.
        const auto proposed = runTask(service().intakeOverview(
            QStringLiteral("Lindqvist Ceramics"), QStringLiteral("lindqvist-ceramics.example.com"),
            QStringLiteral("Hand-thrown stoneware."), asked.source,
            {{QStringLiteral("audience"), QStringLiteral("Private customers")}, {QStringLiteral("goal"), QStringLiteral("First sales online")}}));
        QCOMPARE(proposed.overview.productAudience, QStringLiteral("Private customers"));
        // Two of the three questions are answered. The sections listed here had no answer, and
        // they are what the user still has to fill in.
        QCOMPARE(proposed.needsInput, (QStringList{QStringLiteral("competitors"), QStringLiteral("constraints")}));
        QCOMPARE(proposed.source, std::optional<ProjectIntakeSource>(asked.source));

        // The language follows the text that was entered, Cyrillic here giving "ru". With no
        // website there is nothing to analyse, so the source is marked skipped and the description
        // alone is enough.
        const auto described = runTask(service().intakeQuestions(QStringLiteral("Мастерская"), QString(), QStringLiteral("Керамика ручной работы.")));
        QCOMPARE(described.language, QStringLiteral("ru"));
        QCOMPARE(described.source.status, QStringLiteral("skipped"));

        // A website of one space counts as none, and with no description either there is nothing
        // to ask about. The sentence is compared word for word, so rewording it in the service
        // means changing it here.
        const auto empty = apiErrorOf(service().intakeQuestions(QStringLiteral("Shop"), QStringLiteral(" "), QString()));
        QVERIFY2(empty && empty->status() == 400, qPrintable(describe(empty)));
        QCOMPARE(empty->errorDescription(), std::optional<QString>(QStringLiteral("Add a website or a short description.")));
    }
};

// Supplies a main with a QCoreApplication, so the tests have an event loop but need no display.
// The moc include after it is required because a class with Q_OBJECT is defined in this .cpp and
// not in a header.
QTEST_GUILESS_MAIN(TestStandInProjectRoutes)
#include "tst_StandInProjectRoutes.moc"
