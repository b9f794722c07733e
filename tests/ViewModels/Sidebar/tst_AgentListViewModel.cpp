/*
 * Drives AgentListViewModel, with its directory() and navigation() parts, against a loopback HTTP
 * server and checks the resulting lists, sections, selection, error texts and requests sent. A
 * typical test scripts or handles server replies, builds a view model with makeDirectory(), feeds
 * it through applyPrefetched() or a coroutine run by runTask(), and compares compact text
 * renderings. The JSON builders at the top produce both the server bodies and the decoded replies,
 * so the two routes use the same shapes. Gate holds server handlers back where a test needs
 * requests to overlap or an object to vanish in between. The server fixture and the notification
 * hub are rebuilt around each test, while the scratch settings location lasts for the whole run.
 */
#include "Models/Json/JsonDecode.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "TestSupport.h"
#include "App/Shell/DirectoryWiring.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QJsonDocument>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

using namespace std::chrono_literals;

namespace {

// Holds server replies until the test lets them go, and counts the requests waiting
// at the same time (requests that are really in flight together).
class Gate {
public:
    // Called on the server's handler threads. The caller is counted before it blocks, so waiting()
    // reaching 1 or 2 tells the test that this many requests have arrived and have no reply yet.
    void wait()
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        // The peak is kept apart from the current count because m_waiting falls again as callers
        // leave. With two callers held together and then released, waiting() ends at 0 while
        // maxWaiting() still says 2.
        m_maxWaiting = std::max(m_maxWaiting, m_waiting);
        // The lock is given up while blocked, which lets waiting() and release() get in from the
        // test thread. The ten second limit ends the wait even if a failed check returns from the
        // test before release() is reached.
        m_cv.wait_for(lock, 10s, [this] { return m_open; });
        --m_waiting;
    }
    // Opening is permanent, since no method sets m_open back to false. A handler that calls wait()
    // after this passes straight through, which lets later requests in the same test be answered
    // without another hold.
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    int waiting() const
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }
    int maxWaiting() const
    {
        std::lock_guard lock(m_mutex);
        return m_maxWaiting;
    }

private:
    // Guards the three values below, which handler threads change and the test thread reads. It is
    // mutable so that the const getters can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
    int m_waiting = 0;
    // Highest value m_waiting has had; it is raised in wait() and not lowered anywhere.
    int m_maxWaiting = 0;
};

// One agent as the service sends it: active unless `extra` says otherwise.
QString agent(const QString& id, const QString& name, const QString& extra = {})
{
    // Both values are filled in by one arg() call, so a percent sign followed by a digit inside an
    // id is not replaced a second time. Nothing is escaped: an id or name with a quote or
    // backslash would break the JSON.
    QString json = QStringLiteral(R"({"id":"%1","name":"%2")").arg(id, name);
    // The test looks for the quoted key in the raw text, so an extra of "status":null also
    // suppresses the default. Without this check the object would carry the key twice.
    if (!extra.contains(QLatin1String("\"status\"")))
        json += QStringLiteral(R"(,"status":"active")");
    if (!extra.isEmpty())
        json += QLatin1Char(',') + extra;
    // Example: agent("a1", "Ann") gives {"id":"a1","name":"Ann","status":"active"}, and any extra
    // fields follow after a comma, before this closing brace.
    return json + QLatin1Char('}');
}

// Wraps ready-made agent objects into the list reply. The text in more is put next to the agents
// array as further top-level fields, for example "unread":{"a1":4}; it must be valid JSON members
// without a leading comma.
QByteArray listJson(const QStringList& agents, const QString& more = {})
{
    // An empty list joins to nothing and gives "agents":[], which is a valid reply without agents
    // rather than a reply lacking the key.
    QString json = QStringLiteral(R"({"agents":[)") + agents.join(QLatin1Char(',')) + QLatin1Char(']');
    if (!more.isEmpty())
        json += QLatin1Char(',') + more;
    return (json + QLatin1Char('}')).toUtf8();
}

// Turns the same JSON a server would send into the typed response that applyPrefetched() takes, so
// a test can fill the directory without any request being counted.
AgentsListResponse reply(const QStringList& agents, const QString& more = {})
{
    return JsonDecode<AgentsListResponse>::decode(Json::parseDocument(listJson(agents, more)));
}

// Builds a roster entry for a single agent. The agent id is used for the first two fields of the
// reference, and the entry's own id gets a "pm-" prefix so that the two identities cannot be
// mistaken for each other in a comparison.
ProjectMember agentMember(const QString& agentId)
{
    ProjectMember m;
    m.id = QStringLiteral("pm-") + agentId;
    m.memberKind = QStringLiteral("agent");
    m.agent = ProjectMember::AgentRef{agentId, agentId, {}, {}, {}};
    return m;
}

// Builds a roster entry for a whole team: the kind is "team" and the team reference is filled,
// while the agent reference keeps its default. An empty memberIds still names the team by its
// slug, which is how the section tests put a team into a project without listing who is in it.
ProjectMember teamMember(const QString& slug, const QStringList& memberIds)
{
    ProjectMember m;
    m.id = QStringLiteral("pm-") + slug;
    m.memberKind = QStringLiteral("team");
    ProjectMember::TeamRef team{slug, slug, {}};
    for (const QString& id : memberIds)
        team.members.append({id, id, {}, {}});
    m.team = team;
    return m;
}

// The slug also gives the id ("id-shop" for "shop") and stands in for an empty label. A count of
// nullopt leaves members_count out altogether, which is a different case from 0: the preload
// requests a roster for the former and skips it for the latter.
QString projectJson(const QString& slug, std::optional<int> count, const QString& label = {})
{
    QString json = QStringLiteral(R"({"id":"id-%1","slug":"%1","label":"%2","brief":"","status":"active")")
                       .arg(slug, label.isEmpty() ? slug : label);
    // Tests whether a count was given, not its value, so projectJson("p2", 0) does contain
    // "members_count":0.
    if (count)
        json += QStringLiteral(R"(,"members_count":%1)").arg(*count);
    return json + QLatin1Char('}');
}

// Returns std::string because that is what the server's scripted replies and set_content() are
// given here; joining happens in QString first so that the label's characters are converted to
// UTF-8 once.
std::string projectsReply(const QStringList& projects)
{
    return (QStringLiteral(R"({"projects":[)") + projects.join(QLatin1Char(',')) + QStringLiteral("]}")).toStdString();
}

// The wire form of a roster made of agents alone, matching what agentMember() builds directly. No
// ids give an empty members array, a successful reply that empties the roster.
std::string membersReply(const QStringList& agentIds)
{
    QStringList members;
    for (const QString& id : agentIds)
        members.append(QStringLiteral(R"({"id":"pm-%1","member_kind":"agent","note":"","agent":{"id":"%1","name":"%1"}})")
                           .arg(id));
    return (QStringLiteral(R"({"members":[)") + members.join(QLatin1Char(',')) + QStringLiteral("]}")).toStdString();
}

// "__teams[team:sales]|__employees[a1,a2]|__workflow[]"; "" for no sections.
QString render(const QList<SidebarSection>& sections)
{
    // Sections keep their order and so do the items inside, so one string comparison checks
    // grouping and sorting together. A section without items still appears with empty brackets,
    // which keeps "shown but empty" distinct from "not shown".
    QStringList parts;
    for (const SidebarSection& s : sections) {
        QStringList ids;
        for (const SidebarItem& item : s.items)
            ids.append(item.id());
        parts.append(s.id + QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    return parts.join(QLatin1Char('|'));
}

// Keeps the order of its input, so comparing the result also checks how the directory sorted the
// agents.
QStringList names(const QList<Agent>& agents)
{
    QStringList out;
    for (const Agent& a : agents)
        out.append(a.name);
    return out;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row. The init() and cleanup() slots surround every one
// of these runs, so rows do not share a server or a hub.
class TestAgentListViewModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Handed to the view model as a plain pointer, so it has to outlive every view model made in a
    // test. The view models are locals of the test functions and are gone by the time cleanup()
    // resets this.
    std::unique_ptr<NotificationHub> hub;
    // Holds the settings for the whole run; the directory is removed when the test object is
    // destroyed.
    QTemporaryDir settingsDir;

    // Builds a view model on the current server client and hub. Calling it twice in one test gives
    // two independent objects over the same stored settings, which is how a restart is imitated.
    std::unique_ptr<AgentListViewModel> makeDirectory()
    {
        return std::make_unique<AgentListViewModel>(DirectoryWiring::sidebarServices(*f->client, hub.get()));
    }

    // Number of recorded requests with this method and path. Comparing it with 0 shows that an
    // operation was refused locally or needed no reload.
    std::size_t count(const std::string& method, const std::string& path) const
    {
        return f->server.requests(method, path).size();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Collation and preferences must not depend on the machine running the tests.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        useScratchSettings(settingsDir.path(), QStringLiteral("tst_AgentListViewModel"));
    }

    // Runs before each test and each data row. The remembered model chat ids live in QSettings,
    // which outlasts a view model, so without the removal a chat created in one test would be
    // treated as a chat in the next.
    void init()
    {
        QSettings().remove(AgentDirectory::modelChatIdsKey);
        f = std::make_unique<LoopbackFixture>();
        hub = std::make_unique<NotificationHub>();
    }

    // Qt Test calls this also after a failed check, so a server from a broken test does not reach
    // the next one.
    void cleanup()
    {
        f.reset();
        hub.reset();
    }

    // ---- Loading the agent list ------------------------------------------------------------

    // Three calls while the first fetch runs: two fetches in all, and every caller that
    // came late returns only after the second fetch, so it sees what that fetch brought.
    void overlappingLoadsJoinAndLateCallersSeeTheNewerFetch()
    {
        auto vm = makeDirectory();
        // Holds just the first request: the handler waits when n is 1, and the follow-up fetch is
        // answered immediately.
        Gate firstFetch;
        // Atomic because the handler increments it on a server thread while the test thread reads
        // it.
        std::atomic<int> fetches{0};
        const std::string one = listJson({agent("a1", "Ann")}).toStdString();
        const std::string two = listJson({agent("a1", "Ann"), agent("b2", "Bea")}).toStdString();
        f->server.handle("GET", "/api/v2/custom-agents", [&](const httplib::Request&, httplib::Response& res) {
            const int n = ++fetches;
            if (n == 1)
                firstFetch.wait();
            res.set_content(n == 1 ? one : two, "application/json");
        });

        QStringList firstSaw;
        QStringList secondSaw;
        QStringList thirdSaw;
        // The captured reference lives in this lambda object and not in the coroutine frame, so
        // the lambda must stay alive until all three tasks have finished. Each caller copies the
        // names directly after its own load() returns, which records what that caller could see at
        // that moment.
        auto caller = [&vm](QStringList* saw) -> QCoro::Task<void> {
            co_await vm->directory().load();
            *saw = names(vm->directory().agents());
        };
        // A QCoro task starts running when it is called and goes on to its first suspension, so
        // the request is already under way here without anyone awaiting the task.
        auto first = caller(&firstSaw);
        // Joining can be tested only once the first request has really arrived. qWaitFor() keeps
        // the event loop turning, which the client needs in order to send.
        QVERIFY(QTest::qWaitFor([&] { return firstFetch.waiting() == 1; }, 5000));
        auto second = caller(&secondSaw);
        auto third = caller(&thirdSaw);
        QVERIFY(vm->directory().isLoading());
        // From here: the first reply brings Ann, the two joined callers cause one more fetch
        // between them, and that one brings Ann and Bea. One fetch per caller would have made
        // three.
        firstFetch.release();
        runTask(std::move(first));
        runTask(std::move(second));
        runTask(std::move(third));

        QCOMPARE(fetches.load(), 2);
        const QStringList both{QStringLiteral("Ann"), QStringLiteral("Bea")};
        QCOMPARE(secondSaw, both);
        QCOMPARE(thirdSaw, both);
        // The leading caller also resumes after the follow-up fetch, so it sees Bea although its
        // own request was answered without her.
        QCOMPARE(firstSaw, both);
        QVERIFY(!vm->directory().isLoading());

        // Idle again: the next call fetches at once.
        runTask(vm->directory().load());
        // Two fetches from the overlapping calls plus this one: a finished load leaves nothing
        // behind that a new call would join.
        QCOMPARE(fetches.load(), 3);
    }

    // An expired session signs out without a text; another failure shows its text and
    // keeps what was listed.
    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<QString>("error"); // empty: no error text
        QTest::newRow("expired session") << 401 << R"({"error":"Unauthorized"})" << 1 << QString();
        QTest::newRow("server failure") << 500 << R"({"error":"The directory is resting."})" << 0
                                        << QStringLiteral("The directory is resting.");
        // The status is a success, but agents is an object where a list is expected, so the
        // failure arises in decoding and not in the transport.
        QTest::newRow("unreadable reply") << 200 << R"({"agents":{}})" << 0 << QString();
        // The first agent is well formed and the second has a number for pinned. Expecting the old
        // list afterwards shows that no half-read reply is applied.
        QTest::newRow("one malformed agent fails the whole reply")
            << 200 << R"({"agents":[{"id":"a1","name":"Ann"},{"id":"b2","name":"Bo","pinned":1}]})" << 0 << QString();
    }
    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(int, signOuts);
        QFETCH(QString, error);
        auto vm = makeDirectory();
        // Gives the directory something to lose: one agent, which also becomes the selection, so
        // both can be checked after the failed load.
        vm->directory().applyPrefetched(reply({agent("a1", "Ann")}));
        int calls = 0;
        vm->directory().setOnUnauthorized([&calls] { ++calls; });
        f->server.script("GET", "/api/v2/custom-agents", {status, body.toStdString()});
        runTask(vm->directory().load());
        QCOMPARE(calls, signOuts);
        // Three outcomes are told apart by the row's values. An empty error with a status other
        // than 200 means no text at all; a given error must match exactly; an empty error with
        // status 200 means a decoding failure, of which just the fixed beginning is compared
        // because the rest is the decoder's detail.
        if (error.isEmpty() && status != 200)
            QVERIFY(!vm->directory().error());
        else if (!error.isEmpty())
            QCOMPARE(vm->directory().error().value_or(QString()), error);
        else
            QVERIFY(vm->directory().error() && vm->directory().error()->startsWith(QLatin1String("Unexpected response: ")));
        // The list from before the load is still there in each row, the malformed one included; Bo
        // from that reply must not show up.
        QCOMPARE(names(vm->directory().agents()), QStringList{QStringLiteral("Ann")});
        QCOMPARE(vm->navigation().selectedId(), std::optional<QString>(QStringLiteral("a1")));
        QVERIFY(!vm->directory().isLoading());
    }

    // A directory that goes away while its requests are out is never called back, and
    // the operations waiting on them end without touching it.
    void aDirectoryGoneMidOperationIsLeftAlone_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("held"); // requests the server holds before the directory goes
        QTest::newRow("agent list") << "load" << 1;
        // Two held requests, because both projects in the scripted list have a member count of 1
        // and their rosters are fetched together.
        QTest::newRow("project preload") << "projects" << 2;
        QTest::newRow("employee deletion") << "deleteAgent" << 1;
        QTest::newRow("project rename") << "renameProject" << 1;
        // The one request held is the agent list, which attachHiredAgent() fetches before it
        // decides anything.
        QTest::newRow("hire into a team") << "attach" << 1;
        // A caller that joined a running load is let go too, or its frame and its caller's
        // would wait for ever.
        QTest::newRow("a joined agent list load") << "joinLoad" << 1;
        // The joining call adds no request of its own while it waits, so the number held stays at
        // the preload's two.
        QTest::newRow("a forced project reload joined to the preload") << "joinProjects" << 2;
    }
    void aDirectoryGoneMidOperationIsLeftAlone()
    {
        QFETCH(QString, operation);
        QFETCH(int, held);
        Gate gate;
        // Replies with an expired session on purpose: if a late reply did reach the directory, the
        // sign-out callback would run and calls would no longer be 0.
        auto expired = [&gate](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.status = 401;
            res.set_content(R"({"error":"Unauthorized"})", "application/json");
        };
        f->server.handle("GET", "/api/v2/custom-agents", expired);
        f->server.handle("DELETE", "/api/v2/custom-agents/e1", expired);
        f->server.handle("PATCH", "/api/v2/projects/p1", expired);
        f->server.handle("GET", "/api/v2/projects/p1/members", expired);
        f->server.handle("GET", "/api/v2/projects/p2/members", expired);
        // The project list itself is answered at once; the requests that get stuck are the two
        // roster requests that follow it.
        f->server.script("GET", "/api/v2/projects", {200, projectsReply({projectJson("p1", 1), projectJson("p2", 1)})});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("e1", "Eve")}));
        int calls = 0;
        vm->directory().setOnUnauthorized([&calls] { ++calls; });
        // Filled for the two join rows alone, where a first operation has to be running before the
        // one under test begins.
        std::optional<QCoro::Task<void>> leading;
        QCoro::Task<void> running;
        if (operation == QLatin1String("joinLoad") || operation == QLatin1String("joinProjects")) {
            const bool projects = operation == QLatin1String("joinProjects");
            leading.emplace(projects ? vm->directory().loadProjects(false) : vm->directory().load());
            // Without this wait the second call could start before the first has its requests out,
            // and the count checked further down would not show what was joined.
            QVERIFY(QTest::qWaitFor([&] { return gate.waiting() == held; }, 5000));
            // The project reload has to be forced here, since an unforced loadProjects() during a
            // running one returns immediately and would leave no waiting caller to let go.
            running = projects ? vm->directory().loadProjects(true) : vm->directory().load();
        } else if (operation == QLatin1String("load"))
            running = vm->directory().load();
        else if (operation == QLatin1String("projects"))
            running = vm->directory().loadProjects(false);
        else if (operation == QLatin1String("deleteAgent"))
            running = vm->directory().deleteAgent(QStringLiteral("e1"));
        else if (operation == QLatin1String("renameProject"))
            running = vm->directory().renameProject(QStringLiteral("p1"), QStringLiteral("New"));
        else
            running = vm->directory().attachHiredAgent(QStringLiteral("e1"), {QStringLiteral("sales"), QStringLiteral("Sales")});
        QVERIFY(QTest::qWaitFor([&] { return gate.waiting() == held; }, 5000));
        // Destroys the view model with its operation suspended in the middle. The task object is
        // held outside it, so the test can still ask whether the coroutine came to its end.
        vm.reset();
        // It ends with the directory, while the server still holds the reply.
        QVERIFY(QTest::qWaitFor([&] { return running.isReady(); }, 5000));
        // In the join rows the operation that was joined must have ended too, not just the one
        // that joined it.
        QVERIFY(!leading || leading->isReady());
        gate.release();
        // Gives the released 401 replies time to arrive and be handled by the event loop. Checking
        // calls right after release() would pass before a late callback had any chance to run.
        QTest::qWait(100);
        QCOMPARE(calls, 0);
    }

    // ---- The selection after a reply --------------------------------------------------------

    void selectionAfterAReply_data()
    {
        QTest::addColumn<QString>("before"); // "" for none
        QTest::addColumn<QStringList>("agents");
        QTest::addColumn<QString>("after"); // "" for none
        // Both names end in "-sales", the slug of the group label, so these two form the team item
        // team:sales.
        const QStringList team{agent("s1", "ann-sales", R"("agent_group":"Sales")"),
                               agent("s2", "bob-sales", R"("agent_group":"Sales")")};
        QTest::newRow("a visible agent stays selected")
            << "e2" << QStringList{agent("e1", "Ann"), agent("e2", "Bea")} << "e2";
        QTest::newRow("an archived selection moves to the first team")
            << "e2" << (team + QStringList{agent("e2", "Bea", R"("status":"archived")")}) << "team:sales";
        QTest::newRow("a selected team stays") << "team:sales" << (team + QStringList{agent("e1", "Ann")}) << "team:sales";
        // The worker "digest" sorts before "Zed" by name, yet e1 is chosen: the Employees section
        // comes before Workflow, and the choice follows the sections.
        QTest::newRow("no selection takes the first employee")
            << "" << QStringList{agent("w1", "digest", R"("agent_type":"worker")"), agent("e1", "Zed")} << "e1";
        // A selection with the project prefix names no agent or team in the reply, so it is
        // treated like any other identity that is gone and falls back to the first employee.
        QTest::newRow("a project row identity is replaced")
            << "project:shop" << QStringList{agent("e1", "Ann")} << "e1";
        QTest::newRow("only model chats: the first chat")
            << "" << QStringList{agent("c1", "Ask", R"("preset_kind":"model_chat")")} << "c1";
        // Validity is not the same as being shown in a section. This orchestrator is even a draft,
        // and still the selection is not moved to the visible e1.
        QTest::newRow("a selected orchestrator is valid although listed nowhere")
            << "o1" << QStringList{agent("o1", "Lead", R"("is_orchestrator":true,"status":"draft")"), agent("e1", "Ann")}
            << "o1";
        // With nothing to fall back to, the old selection is cleared instead of being left on an
        // agent that no longer exists.
        QTest::newRow("no agents at all") << "e1" << QStringList{} << "";
    }
    void selectionAfterAReply()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, agents);
        QFETCH(QString, after);
        auto vm = makeDirectory();
        // The selection is made before the reply, so it is the reply that has to judge it. An
        // empty value leaves a new view model as it is.
        if (!before.isEmpty())
            vm->navigation().setSelectedId(before);
        vm->directory().applyPrefetched(reply(agents));
        QCOMPARE(vm->navigation().selectedId().value_or(QString()), after);
    }

    // ---- Sections of the tabs ----------------------------------------------------------------

    void sections_data()
    {
        QTest::addColumn<QStringList>("agents");
        QTest::addColumn<QStringList>("projectAgents"); // agents that work in a project
        QTest::addColumn<QStringList>("projectTeams");  // teams that work in a project
        QTest::addColumn<QString>("agentsTab");
        QTest::addColumn<QString>("chatTab");

        const QString sales = QStringLiteral(R"("agent_group":"Sales")");
        // The ending is compared without regard to case: "Bob-Sales" belongs to the slug "sales"
        // just as "ann-sales" does.
        QTest::newRow("a team when every member name ends in -slug, any case")
            << QStringList{agent("s1", "ann-sales", sales), agent("s2", "Bob-Sales", sales), agent("e1", "Eve")}
            << QStringList{} << QStringList{} << "__teams[team:sales]|__employees[e1]|__workflow[]" << "";
        // One name outside the pattern dissolves the whole group, so the two members whose names
        // do fit also move to Employees.
        QTest::newRow("one member without the ending: no team, all loose")
            << QStringList{agent("s1", "ann-sales", sales), agent("s2", "Bob-Sales", sales), agent("s3", "Carol", sales)}
            << QStringList{} << QStringList{} << "__teams[]|__employees[s1,s2,s3]|__workflow[]" << "";
        // The label "  Growth   Team " becomes "Growth Team" and then the slug "growth-team". The
        // member's name must end in that whole slug, not just in "-team".
        QTest::newRow("blanks in a label are cleaned before the slug")
            << QStringList{agent("g1", "ann-growth-team", R"("agent_group":"  Growth   Team ")")} << QStringList{}
            << QStringList{} << "__teams[team:growth-team]|__employees[]|__workflow[]" << "";
        const QString longLabel = QString(QLatin1Char('x')).repeated(85);
        // The label has 85 characters and the member's name ends in 80 of them. If the label were
        // not cut, the slug would be five characters longer, the name would not match, and the
        // agent would be listed as a loose employee.
        QTest::newRow("a label is cut to 80 characters before the slug")
            << QStringList{agent("l1", QStringLiteral("ann-") + longLabel.left(80),
                                 QStringLiteral(R"("agent_group":"%1")").arg(longLabel))}
            << QStringList{} << QStringList{} << QStringLiteral("__teams[team:%1]|__employees[]|__workflow[]").arg(longLabel.left(80))
            << "";
        // By label Alpha would come before Beta; the pinned member moves its team ahead.
        QTest::newRow("a team of pinned members comes first")
            << QStringList{agent("a1", "ann-alpha", R"("agent_group":"Alpha")"),
                           agent("b1", "bob-beta", R"("agent_group":"Beta","pinned":true)")}
            << QStringList{} << QStringList{} << "__teams[team:beta,team:alpha]|__employees[]|__workflow[]" << "";
        // The roster names the team without listing its members. So s1 is kept out of Employees
        // because of the team it belongs to, not because its own id is in a project.
        QTest::newRow("a team in a project leaves Teams, its members stay out of Employees")
            << QStringList{agent("s1", "ann-sales", sales), agent("e1", "Eve")} << QStringList{}
            << QStringList{QStringLiteral("sales")} << "__teams[]|__employees[e1]|__workflow[]" << "";
        QTest::newRow("project members are hidden from the agents tab")
            << QStringList{agent("e1", "Eve"), agent("e2", "Finn"), agent("w1", "digest", R"("agent_type":"worker")")}
            << QStringList{QStringLiteral("e2")} << QStringList{} << "__teams[]|__employees[e1]|__workflow[w1]" << "";
        // Here s1 is in the project as a person and its team is not named, and still nothing is
        // left: the expected text is empty rather than three empty brackets.
        QTest::newRow("everyone in a project: no section at all, not even Teams")
            << QStringList{agent("s1", "ann-sales", sales), agent("e1", "Eve")} << QStringList{QStringLiteral("e1"), QStringLiteral("s1")}
            << QStringList{} << "" << "";
        // Team membership is decided before the worker type: w1 has both and appears once, under
        // its team.
        QTest::newRow("a worker in a team shows only in its team; a loose worker under Workflow")
            << QStringList{agent("w1", "scan-sales", R"("agent_group":"Sales","agent_type":"worker")"),
                           agent("w2", "digest", R"("agent_type":"worker")")}
            << QStringList{} << QStringList{} << "__teams[team:sales]|__employees[]|__workflow[w2]" << "";
        // A status that is null hides the agent just as "draft" does. The orchestrator's name fits
        // the Sales ending, yet the team consists of s1 and would exist without it.
        QTest::newRow("drafts show nowhere, orchestrators in no section")
            << QStringList{agent("d1", "Iris", R"("status":"draft")"), agent("n1", "Nobody", R"("status":null)"),
                           agent("o1", "Lead-sales", R"("agent_group":"Sales","is_orchestrator":true)"),
                           agent("s1", "ann-sales", sales)}
            << QStringList{} << QStringList{} << "__teams[team:sales]|__employees[]|__workflow[]" << "";
        // Either mark is enough: c1 has the preset kind while its agent type says employee, and c2
        // has the agent type alone.
        QTest::newRow("model chats only in the chat tab, by preset kind or agent type")
            << QStringList{agent("c1", "Ask", R"("preset_kind":"model_chat","agent_type":"employee")"),
                           agent("c2", "Draft a post", R"("agent_type":"model_chat")"), agent("e1", "Eve")}
            << QStringList{} << QStringList{} << "__teams[]|__employees[e1]|__workflow[]" << "__chats[c1,c2]";
        QTest::newRow("only model chats: the agents tab has no section")
            << QStringList{agent("c1", "Ask", R"("preset_kind":"model_chat")")} << QStringList{} << QStringList{} << ""
            << "__chats[c1]";
        QTest::newRow("no agents at all") << QStringList{} << QStringList{} << QStringList{} << "" << "";
    }
    void sections()
    {
        QFETCH(QStringList, agents);
        QFETCH(QStringList, projectAgents);
        QFETCH(QStringList, projectTeams);
        QFETCH(QString, agentsTab);
        QFETCH(QString, chatTab);
        auto vm = makeDirectory();
        QList<ProjectMember> roster;
        for (const QString& id : projectAgents)
            roster.append(agentMember(id));
        for (const QString& slug : projectTeams)
            roster.append(teamMember(slug, {}));
        // Set before the agents arrive, so the reply has to take an existing project membership
        // into account when it builds the sections. An empty roster is not stored, which leaves
        // those rows without any project.
        if (!roster.isEmpty())
            vm->directory().setProjectRoster(QStringLiteral("shop"), roster);
        vm->directory().applyPrefetched(reply(agents));

        // The directory's own sections are checked first, before a tab is chosen; the Agents tab
        // must then show the same, and the Chat tab its separate list.
        QCOMPARE(render(vm->directory().sections()), agentsTab);
        vm->navigation().setTab(SidebarTab::Agents);
        QCOMPARE(render(vm->tabbedSections()), agentsTab);
        vm->navigation().setTab(SidebarTab::Chat);
        // The Chat tab has no section at all when there is no model chat, unlike the Agents tab,
        // which can show empty sections next to a filled one.
        QCOMPARE(render(vm->tabbedSections()), chatTab);
        // Teams in projects are still team items.
        for (const QString& slug : projectTeams)
            QVERIFY(std::any_of(vm->directory().allTeamItems().cbegin(), vm->directory().allTeamItems().cend(),
                                [&slug](const SidebarItem& i) { return i.team() && i.team()->slug == slug; })
                    || agents.isEmpty());
    }

    // The projects are added as b and then a, and shown in that order, so this tab does not sort
    // by name as the agent list does.
    void projectsTabListsProjectsInListOrder()
    {
        auto vm = makeDirectory();
        vm->navigation().setTab(SidebarTab::Projects);
        // Without projects the tab has no section, not an empty one.
        QCOMPARE(render(vm->tabbedSections()), QString());
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson(QStringLiteral("b"), 1).toUtf8())));
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson(QStringLiteral("a"), 1).toUtf8())));
        QCOMPARE(render(vm->tabbedSections()), QStringLiteral("__projects[project:b,project:a]"));
    }

    // A chat made on this installation stays a chat, also across launches, after a reply
    // that no longer marks it.
    void rememberedModelChatsSurviveRepliesAndRestarts()
    {
        // Neither this reply nor the list below carries a model chat mark. What makes c9 a chat is
        // that this view model created it.
        f->server.script("POST", "/api/v2/custom-agents", {201, agent("c9", "Hello there").toStdString()});
        f->server.script("GET", "/api/v2/custom-agents",
                         {200, listJson({agent("c9", "Hello there"), agent("e1", "Eve")}).toStdString()});
        auto vm = makeDirectory();
        runTask(vm->navigation().createModelChat(std::nullopt, QStringLiteral("Hello there")));
        // The task of createModelChat() ends before the list reload it starts, so the test waits
        // for the request to have been made and for loading to be over.
        QVERIFY(QTest::qWaitFor([&] { return count("GET", "/api/v2/custom-agents") == 1 && !vm->directory().isLoading(); }, 5000));
        vm->navigation().setTab(SidebarTab::Chat);
        QCOMPARE(render(vm->tabbedSections()), QStringLiteral("__chats[c9]"));
        // The same agent must not appear twice: being remembered as a chat also takes c9 out of
        // Employees, though the reply describes it like an ordinary agent.
        QCOMPARE(render(vm->directory().sections()), QStringLiteral("__teams[]|__employees[e1]|__workflow[]"));

        // A second view model reads the ids that the first one stored in the settings. They are
        // checked before it has received any reply, so they can have come from nowhere else.
        auto restarted = makeDirectory();
        QCOMPARE(restarted->directory().localModelChatIds(), QSet<QString>{QStringLiteral("c9")});
        restarted->directory().applyPrefetched(reply({agent("c9", "Hello there"), agent("e1", "Eve")}));
        restarted->navigation().setTab(SidebarTab::Chat);
        QCOMPARE(render(restarted->tabbedSections()), QStringLiteral("__chats[c9]"));
    }

    // ---- Agent order -------------------------------------------------------------------------

    void agentOrder_data()
    {
        QTest::addColumn<QStringList>("agents");
        QTest::addColumn<QStringList>("order");
        // The three names count as equal, and equal names must keep their places, which requires a
        // stable sort.
        QTest::newRow("names differing only in case keep the reply's order")
            << QStringList{agent("1", "ada"), agent("2", "Ada"), agent("3", "ADA")} << QStringList{"ada", "Ada", "ADA"};
        QTest::newRow("case does not decide: a lower-case a before an upper-case B")
            << QStringList{agent("1", "Bob"), agent("2", "alice")} << QStringList{"alice", "Bob"};
        // By code point É comes after Z, so a plain string comparison would put Émile last. The
        // expected order depends on the default locale set in initTestCase().
        QTest::newRow("the user's locale decides, not code points")
            << QStringList{agent("1", "Frank"), agent("2", QStringLiteral("Émile")), agent("3", "Zoe")}
            << QStringList{QStringLiteral("Émile"), "Frank", "Zoe"};
        QTest::newRow("pinned before unpinned whatever the names")
            << QStringList{agent("1", "Abe"), agent("2", "Zed", R"("pinned":true)")} << QStringList{"Zed", "Abe"};
        // The ranks are tested in order: orchestrator first, then pinned, then the name. Zed wins
        // on the first although Abe wins on both of the others.
        QTest::newRow("an orchestrator before a pinned employee")
            << QStringList{agent("1", "Abe", R"("pinned":true)"), agent("2", "Zed", R"("is_orchestrator":true)")}
            << QStringList{"Zed", "Abe"};
        // Digits are compared as characters and not as numbers, so "Mia 10" precedes "Mia 2"
        // because 1 sorts before 2. The shorter "Mia" comes ahead of both.
        QTest::newRow("numbers and blanks inside names")
            << QStringList{agent("1", "Mia 2"), agent("2", "Mia"), agent("3", "Mia 10")} << QStringList{"Mia", "Mia 10", "Mia 2"};
    }
    void agentOrder()
    {
        QFETCH(QStringList, agents);
        QFETCH(QStringList, order);
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply(agents));
        QCOMPARE(names(vm->directory().agents()), order);
    }

    // ---- Unread counts -----------------------------------------------------------------------

    void badgesAndClearing()
    {
        auto vm = makeDirectory();
        // The team counts hold two keys on purpose, "sales" with 3 and "team:sales" with 9. The
        // badge must read the one under the bare slug, so the expected value is 3.
        vm->directory().applyPrefetched(reply({agent("s1", "ann-sales", R"("agent_group":"Sales")"), agent("a1", "Ann")},
                                  R"("unread":{"a1":4},"orchestratorUnread":{"sales":3,"team:sales":9})"));
        // Taken as a copy, because the same item is used for a badge lookup again after the counts
        // have changed.
        const SidebarItem team = vm->directory().sections().first().items.first();
        QCOMPARE(vm->unread(team), qint64(3));
        QCOMPARE(vm->unread(SidebarItem::agent(vm->directory().agents().first())), qint64(4));

        // Made after the reply was applied, so the changes caused by that reply are not counted.
        QSignalSpy teamSpy(&vm.get()->directory(), &AgentDirectory::teamUnreadChanged);
        // The prefixed id selects the team counts, although the stored key is the slug without the
        // prefix.
        vm->directory().clearUnread(QStringLiteral("team:sales"));
        QCOMPARE(vm->unread(team), qint64(0));
        vm->directory().clearUnread(QStringLiteral("team:sales"));
        QCOMPARE(teamSpy.count(), 2); // every call notifies
        vm->directory().clearUnread(QStringLiteral("nobody"));
        // The fallback of -1 separates "no entry" from "entry with 0": clearing an unknown id
        // leaves a zero behind for it.
        QCOMPARE(vm->directory().unread().value(QStringLiteral("nobody"), -1), qint64(0));

        // A reply without any unread fields replaces the earlier counts with nothing; it does not
        // leave the old numbers standing.
        vm->directory().applyPrefetched(reply({agent("a1", "Ann")}));
        QVERIFY(vm->directory().unread().isEmpty());
        QVERIFY(vm->directory().teamUnread().isEmpty());
    }

    // ---- Routing ----------------------------------------------------------------------------

    void defaultBackend_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("agents");
        QTest::addColumn<QStringList>("projectAgents");
        QTest::addColumn<QString>("expected"); // "" for none
        // One agent of each sort, so each tab has something tempting to pick. The expected choice
        // shows which of them the tab takes into account.
        const QStringList mixed{agent("o1", "Lead", R"("is_orchestrator":true)"),
                                agent("c1", "Ask", R"("preset_kind":"model_chat")"),
                                agent("s1", "ann-sales", QStringLiteral("\"agent_group\":\"Sales\",\"avatar_url\":\"https:/\u002Fimg/ann.png\"")),
                                agent("e1", "Eve")};
        QTest::newRow("agents: the first team") << "agents" << mixed << QStringList{} << "team:sales";
        // The reply lists Zed first; the default is e1 because Eve sorts ahead in the section.
        QTest::newRow("agents: empty Teams, the first employee")
            << "agents" << QStringList{agent("e2", "Zed"), agent("e1", "Eve")} << QStringList{} << "e1";
        QTest::newRow("agents: a worker when nothing else")
            << "agents" << QStringList{agent("w1", "digest", R"("agent_type":"worker")")} << QStringList{} << "w1";
        // The two agents exist, but one is an orchestrator and the other works in a project, so no
        // section offers anything and the result is empty.
        QTest::newRow("agents: no section, never a project member or an orchestrator")
            << "agents" << QStringList{agent("o1", "Lead", R"("is_orchestrator":true)"), agent("e1", "Eve")}
            << QStringList{QStringLiteral("e1")} << "";
        QTest::newRow("chat: the first model chat") << "chat" << mixed << QStringList{} << "c1";
        QTest::newRow("chat: no model chat") << "chat" << QStringList{agent("e1", "Eve")} << QStringList{} << "";
        QTest::newRow("projects: never") << "projects" << mixed << QStringList{} << "";
    }
    void defaultBackend()
    {
        QFETCH(QString, tab);
        QFETCH(QStringList, agents);
        QFETCH(QStringList, projectAgents);
        QFETCH(QString, expected);
        auto vm = makeDirectory();
        QList<ProjectMember> roster;
        for (const QString& id : projectAgents)
            roster.append(agentMember(id));
        if (!roster.isEmpty())
            vm->directory().setProjectRoster(QStringLiteral("shop"), roster);
        vm->directory().applyPrefetched(reply(agents));
        // The raw value must be one of the known tab names, as the returned optional is read
        // without a check. The three strings used in the table are "agents", "chat" and
        // "projects".
        vm->navigation().setTab(*SidebarTabs::fromRawValue(tab));
        // Navigation computes this from the tab and the sections at the moment of the call, so the
        // tab has to be set after or before the reply but in any case before this line.
        const auto backend = vm->navigation().defaultBackend();
        QCOMPARE(backend ? backend->id() : QString(), expected);
        // Runs in the row that yields the team. Its avatar is the one given for ann-sales, the
        // team's single member.
        if (backend && backend->team())
            QCOMPARE(backend->team()->avatar, std::optional<QString>(QStringLiteral("https://img/ann.png")));
    }

    void selectedBackendResolvesTeamsAndAgents()
    {
        auto vm = makeDirectory();
        // The first agent's id itself begins with the team prefix, which forces a decision on how
        // such an id is read.
        vm->directory().applyPrefetched(reply({agent("team:x", "Odd"), agent("s1", "ann-sales", R"("agent_group":"Sales")"),
                                   agent("d1", "Iris", R"("status":"draft")")}));
        vm->navigation().setSelectedId(QStringLiteral("team:x"));
        QVERIFY(!vm->navigation().selectedBackend()); // a team prefix names a team, never an agent
        vm->navigation().setSelectedId(QStringLiteral("team:sales"));
        QCOMPARE(vm->navigation().selectedBackend()->team()->label, QStringLiteral("Sales"));
        vm->navigation().setSelectedId(QStringLiteral("d1"));
        // A draft is in no section, so this lookup goes through the full agent list and not
        // through what is displayed.
        QCOMPARE(vm->navigation().selectedBackend()->id(), QStringLiteral("d1")); // any agent, visible or not
        vm->navigation().setSelectedId(QStringLiteral("project:shop"));
        QVERIFY(!vm->navigation().selectedBackend());
    }

    // What the detail area shows, first match wins.
    void detailPrecedence_data()
    {
        QTest::addColumn<QStringList>("state");
        QTest::addColumn<int>("screen");
        using D = DirectoryNavigation::DetailScreen;
        // Listed from strongest to weakest. Each row drops one more from the front with mid(), so
        // the screen expected is that of the first state still present while all the weaker ones
        // remain set.
        const QStringList all{"creatingProject", "project", "creatingAgent", "composing", "marketplace", "selected"};
        QTest::newRow("project creation over everything") << all << int(D::CreateProject);
        QTest::newRow("then the selected project") << all.mid(1) << int(D::Project);
        QTest::newRow("then employee creation") << all.mid(2) << int(D::CreateAgent);
        QTest::newRow("then the composer") << all.mid(3) << int(D::NewChat);
        QTest::newRow("then the marketplace") << all.mid(4) << int(D::Marketplace);
        QTest::newRow("then the selected conversation") << all.mid(5) << int(D::Conversation);
        // No selection is made in this row; there are agents, though, and the first of them
        // becomes the default conversation.
        QTest::newRow("then the default conversation") << QStringList{"fallback"} << int(D::Conversation);
        QTest::newRow("nothing to show") << QStringList{} << int(D::None);
    }
    void detailPrecedence()
    {
        QFETCH(QStringList, state);
        QFETCH(int, screen);
        auto vm = makeDirectory();
        // Agents are loaded for these two states alone. In the other rows there is no default
        // conversation to hide behind, which makes the last row end in None.
        if (state.contains(QLatin1String("fallback")) || state.contains(QLatin1String("selected")))
            vm->directory().applyPrefetched(reply({agent("e1", "Eve"), agent("e2", "Finn")}));
        // The selection is set before the flags, because changing it closes the marketplace and
        // would undo a flag set earlier. The explicit nullopt is needed too: applying the reply
        // has already selected an agent.
        if (state.contains(QLatin1String("selected")))
            vm->navigation().setSelectedId(QStringLiteral("e2"));
        else
            vm->navigation().setSelectedId(std::nullopt);
        // The flags are written in both directions, not just switched on, because a new view model
        // starts with employee creation open.
        vm->navigation().setCreatingAgent(state.contains(QLatin1String("creatingAgent")));
        vm->navigation().setCreatingProject(state.contains(QLatin1String("creatingProject")));
        vm->navigation().setComposingNewChat(state.contains(QLatin1String("composing")));
        vm->navigation().setShowingMarketplace(state.contains(QLatin1String("marketplace")));
        if (state.contains(QLatin1String("project")))
            vm->navigation().setSelectedProjectSlug(QStringLiteral("shop"));
        QCOMPARE(int(vm->navigation().detailScreen()), screen);
        // Both ways of reaching a conversation show the same screen, so the agent behind it tells
        // them apart: e2 was selected, e1 is the default.
        if (screen == int(DirectoryNavigation::DetailScreen::Conversation))
            QCOMPARE(vm->navigation().detailBackend()->id(), state.contains(QLatin1String("selected")) ? QStringLiteral("e2")
                                                                                          : QStringLiteral("e1"));
    }

    // Setting the selection to the value it already has is no change and leaves the marketplace
    // open; clearing it is a change and closes it.
    void selectionChangeClosesTheMarketplace()
    {
        auto vm = makeDirectory();
        vm->navigation().setSelectedId(QStringLiteral("a1"));
        vm->navigation().setShowingMarketplace(true);
        vm->navigation().setSelectedId(QStringLiteral("a1"));
        QVERIFY(vm->navigation().showingMarketplace());
        vm->navigation().setSelectedId(std::nullopt);
        QVERIFY(!vm->navigation().showingMarketplace());
    }

    // Each tab opens its own "new" screen; a creation under way keeps its kind and project.
    void tabsAndCreationEntry()
    {
        auto vm = makeDirectory();
        // The starting state of a new view model, before any tab has been chosen.
        QVERIFY(vm->navigation().creatingAgent());
        vm->navigation().setSelectedProjectSlug(QStringLiteral("shop"));
        vm->navigation().setShowingMarketplace(true);
        // Other tests use setTab(), which is enough to switch the list. Here selectTab() also
        // opens the tab's own creation screen and closes whatever else was showing, the selected
        // project included.
        vm->navigation().selectTab(SidebarTab::Chat);
        QVERIFY(vm->navigation().composingNewChat() && !vm->navigation().creatingAgent() && !vm->navigation().showingMarketplace());
        QVERIFY(!vm->navigation().selectedProjectSlug());
        vm->navigation().selectTab(SidebarTab::Projects);
        QVERIFY(vm->navigation().creatingProject() && !vm->navigation().composingNewChat());

        vm->navigation().startCreateAgentForProject(QStringLiteral("a"), QStringLiteral("Alpha"));
        QCOMPARE(vm->navigation().createFlow().projectSlug(), std::optional<QString>(QStringLiteral("a")));
        // Generating stands for a creation that is under way. From here to the step Done, new
        // starts must not disturb the flow.
        vm->navigation().createFlow().setStep(CreateAgentViewModel::Step::Generating);
        vm->navigation().startCreateAgentForProject(QStringLiteral("b"), QStringLiteral("Beta"));
        // The label is enclosed in the Unicode characters for an isolated run of text, so a label
        // in a right-to-left script cannot reorder the sentence around it. The message is a
        // project error in the directory, although navigation refused the start.
        QCOMPARE(vm->directory().projectActionError(),
                 std::optional<QString>(QStringLiteral("Finish the current employee creation before starting one for \u2068Beta\u2069.")));
        // The refused start left the running flow on project a.
        QCOMPARE(vm->navigation().createFlow().projectSlug(), std::optional<QString>(QStringLiteral("a")));
        vm->directory().setProjectActionError(std::nullopt);
        // Asking again for the project the flow already belongs to is no conflict and returns
        // without a message. The error was cleared just before, so an error seen now could come
        // from this call alone.
        vm->navigation().startCreateAgentForProject(QStringLiteral("a"), QStringLiteral("Alpha"));
        QVERIFY(!vm->directory().projectActionError());
        vm->navigation().startCreateAgent(CreateAgentViewModel::Kind::Team);
        // The request for a team is ignored while the flow is busy, so the kind stays as it was.
        QCOMPARE(vm->navigation().createFlow().kind(), CreateAgentViewModel::Kind::Solo);
        vm->navigation().closeCreateAgent();
        QCOMPARE(vm->navigation().pendingCreateProject()->slug, QStringLiteral("a")); // a running creation keeps its project

        // A finished flow may be replaced. The next start returns to the first step, takes the new
        // kind and forgets project a in both places that held it.
        vm->navigation().createFlow().setStep(CreateAgentViewModel::Step::Done);
        vm->navigation().startCreateAgent(CreateAgentViewModel::Kind::Team);
        QCOMPARE(vm->navigation().createFlow().step(), CreateAgentViewModel::Step::Describe);
        QCOMPARE(vm->navigation().createFlow().kind(), CreateAgentViewModel::Kind::Team);
        QVERIFY(!vm->navigation().createFlow().projectSlug());
        QVERIFY(!vm->navigation().pendingCreateProject());
        QVERIFY(vm->navigation().creatingAgent() && !vm->navigation().creatingProject());
    }

    // ---- Hiring into a team ------------------------------------------------------------------

    void attachHiredAgent_data()
    {
        QTest::addColumn<QString>("hired");
        QTest::addColumn<QString>("sentBody"); // "" when nothing is sent
        QTest::addColumn<QString>("error");
        // The ending comes from the target's slug "sales", while the group sent is its label
        // "Sales Team". The name is put into lower case before the ending is added.
        QTest::newRow("a plain name gets the team ending")
            << agent("h1", "Mia") << R"({"agent_group":"Sales Team","name":"mia-sales"})" << QString();
        QTest::newRow("a handle that already ends in the team is kept")
            << agent("h1", "mia-sales") << R"({"agent_group":"Sales Team","name":"mia-sales"})" << QString();
        // "sales" equals the slug but has nothing before it, so it does not count as already
        // having the ending and becomes "sales-sales".
        QTest::newRow("the bare ending is not a handle")
            << agent("h1", "sales") << R"({"agent_group":"Sales Team","name":"sales-sales"})" << QString();
        // The label "  sales " is cleaned and reduced to the slug "sales", which is the target's,
        // so there is nothing to change and no message either.
        QTest::newRow("already in this team under another spelling")
            << agent("h1", "mia", R"("agent_group":"  sales ")") << QString() << QString();
        // The message shows the handle "mia-growth" in readable form as "Mia Growth", and names
        // the team by its label.
        QTest::newRow("in another team: a message, nothing sent")
            << agent("h1", "mia-growth", R"("agent_group":"Growth")") << QString()
            << QStringLiteral("Mia Growth already works in Growth \u2014 move it out of that team first.");
    }
    void attachHiredAgent()
    {
        QFETCH(QString, hired);
        QFETCH(QString, sentBody);
        QFETCH(QString, error);
        // No reply has been applied beforehand, so the operation must learn about h1 from this
        // list.
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson({hired}).toStdString()});
        f->server.script("PATCH", "/api/v2/custom-agents/h1", {200, "{}"});
        auto vm = makeDirectory();
        runTask(vm->directory().attachHiredAgent(QStringLiteral("h1"), {QStringLiteral("sales"), QStringLiteral("Sales Team")}));
        const auto patches = f->server.requests("PATCH", "/api/v2/custom-agents/h1");
        if (sentBody.isEmpty()) {
            QCOMPARE(patches.size(), std::size_t(0));
            // One list request remains even when nothing is sent, as the current team of the agent
            // has to be known before the decision.
            QCOMPARE(count("GET", "/api/v2/custom-agents"), std::size_t(1));
        } else {
            QCOMPARE(patches.size(), std::size_t(1));
            // Compared as parsed JSON, so the order of the two keys in the body does not matter.
            QCOMPARE(QJsonDocument::fromJson(QByteArray::fromStdString(patches.front().body)),
                     QJsonDocument::fromJson(sentBody.toUtf8()));
            // The list is fetched once to look the agent up and once more after the change.
            QCOMPARE(count("GET", "/api/v2/custom-agents"), std::size_t(2));
        }
        QCOMPARE(vm->directory().error().value_or(QString()), error);
    }

    // ---- Agent and chat operations -----------------------------------------------------------

    void chatTitle_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString l48 = QString(QLatin1Char('a')).repeated(48);
        // Empty lines in front are skipped; contrast the row below in which the first line
        // consists of blanks.
        QTest::newRow("leading line breaks") << "\n\nHello there" << "Hello there";
        QTest::newRow("only blanks and breaks") << " \n \r\n\t " << "New chat";
        // The first line is chosen before it is trimmed. Three blanks make it a line of its own,
        // which then trims to nothing, so the default title is used and the second line is not
        // looked at.
        QTest::newRow("a first line of blanks wins over later text") << "   \nPlan the launch" << "New chat";
        QTest::newRow("48 characters stay") << l48 << l48;
        // 49 characters become 48 and the ellipsis, so a cut title is 49 characters long in the
        // end.
        QTest::newRow("49 characters are cut to 48 and an ellipsis") << l48 + QLatin1Char('b') << l48 + QChar(0x2026);
        // The first 48 characters are 46 letters and two blanks. The blanks are removed before the
        // ellipsis is added, which leaves 46 letters and the ellipsis.
        QTest::newRow("blanks before the cut are dropped")
            << QString(QLatin1Char('a')).repeated(46) + QStringLiteral("   tail") << QString(QLatin1Char('a')).repeated(46) + QChar(0x2026);
        QTest::newRow("a tab is trimmed") << "\tHi\nmore" << "Hi";
        QTest::newRow("a line separator breaks the line") << QStringLiteral("One\u2028Two") << "One";
        // Each of these characters takes two UTF-16 units, 96 in all. Counting units would cut the
        // title at half its length, and a cut at an odd unit would split a character.
        QTest::newRow("characters, not code units")
            << QString(QStringLiteral("\U0001F600")).repeated(48) << QString(QStringLiteral("\U0001F600")).repeated(48);
    }
    void chatTitle()
    {
        QFETCH(QString, message);
        QFETCH(QString, title);
        QCOMPARE(AgentDirectory::chatTitle(message), title);
    }

    void creatingAModelChatOpensIt()
    {
        f->server.script("POST", "/api/v2/custom-agents", {201, agent("c9", "Plan").toStdString()});
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson({agent("c9", "Plan")}).toStdString()});
        auto vm = makeDirectory();
        vm->navigation().setComposingNewChat(true);
        // Serves two checks: the title is the trimmed first line, "Plan", while the pending
        // message must keep the tab and the second line exactly as typed.
        const QString message = QStringLiteral("\tPlan\nthe launch");
        runTask(vm->navigation().createModelChat(BrainModel{QStringLiteral("openai:gpt-4o"), QStringLiteral("openai"),
                                               QStringLiteral("gpt-4o"), QStringLiteral("GPT-4o")},
                                    message));
        const auto posts = f->server.requests("POST", "/api/v2/custom-agents");
        QCOMPARE(posts.size(), std::size_t(1));
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(posts.front().body)).object();
        QCOMPARE(body.value(QLatin1String("name")).toString(), QStringLiteral("Plan"));
        // The request carries the bare model name, not the identifier with the provider in front
        // of it.
        QCOMPARE(body.value(QLatin1String("llm_model")).toString(), QStringLiteral("gpt-4o"));
        QCOMPARE(vm->navigation().pendingFirstMessage(), std::optional<QString>(message));
        QCOMPARE(vm->navigation().selectedId(), std::optional<QString>(QStringLiteral("c9")));
        QCOMPARE(vm->navigation().tab(), SidebarTab::Chat);
        QVERIFY(!vm->navigation().composingNewChat());
        // Written by the time the creation task ends, before the list reload has been waited for,
        // so the chat is remembered even if that reload brings nothing.
        QCOMPARE(QSettings().value(AgentDirectory::modelChatIdsKey).toStringList(), QStringList{QStringLiteral("c9")});
        // The reload runs on its own.
        QVERIFY(QTest::qWaitFor([&] { return count("GET", "/api/v2/custom-agents") == 1 && !vm->directory().isLoading(); }, 5000));
    }

    void aFailedModelChatKeepsTheComposer()
    {
        // The text expected below differs from the one in this body: for status 402 a fixed
        // sentence is shown in place of the server's wording.
        f->server.script("POST", "/api/v2/custom-agents", {402, R"({"error":"Payment required"})"});
        auto vm = makeDirectory();
        vm->navigation().setComposingNewChat(true);
        runTask(vm->navigation().createModelChat(std::nullopt, QStringLiteral("Hello")));
        QCOMPARE(vm->directory().error(), std::optional<QString>(QStringLiteral("Payment required to run this agent.")));
        // The composer stays open and no id or first message is recorded, so a failed attempt
        // leaves nothing of a chat that was not created.
        QVERIFY(vm->navigation().composingNewChat());
        QVERIFY(vm->directory().localModelChatIds().isEmpty());
        QVERIFY(!vm->navigation().pendingFirstMessage());
    }

    // Renaming a team member so that its name loses the team's ending dissolves the team at
    // once; the notification goes out before the request.
    void renameRebuildsTheSections()
    {
        f->server.script("PATCH", "/api/v2/custom-agents/s2", {200, "{}"});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("s1", "ann-sales", R"("agent_group":"Sales")"),
                                   agent("s2", "bob-sales", R"("agent_group":"Sales")")}));
        QCOMPARE(render(vm->directory().sections()), QStringLiteral("__teams[team:sales]|__employees[]|__workflow[]"));
        // Starts at -1, which no real count can be. If the notification did not come at all, the
        // comparison with 0 would fail rather than pass by chance.
        int requestsAtNotice = -1;
        QString noticeName;
        // The callback runs during rename() and looks at the server's record at that moment. The
        // locals it refers to outlive that call, and the hub is discarded in cleanup().
        hub->subscribe(NotificationNames::orvnAgentRenamed, this, [&](const QVariantMap& payload) {
            requestsAtNotice = int(count("PATCH", "/api/v2/custom-agents/s2"));
            noticeName = payload.value(NotificationNames::nameKey).toString();
            QCOMPARE(NotificationHub::objectText(payload), std::optional<QString>(QStringLiteral("s2")));
        });
        // The surrounding blanks and the line break are removed before the name is used, so the
        // notification carries "Bob".
        runTask(vm->directory().rename(QStringLiteral("s2"), QStringLiteral("  Bob \n")));
        QCOMPARE(requestsAtNotice, 0);
        QCOMPARE(noticeName, QStringLiteral("Bob"));
        // Both former members are now loose employees: s1 still has the team's ending, but a team
        // needs it from every member.
        QCOMPARE(render(vm->directory().sections()), QStringLiteral("__teams[]|__employees[s1,s2]|__workflow[]"));
        QCOMPARE(count("GET", "/api/v2/custom-agents"), std::size_t(0)); // no reload after success

        // After trimming, "Bob " equals the current name and three blanks leave no name, so
        // neither call sends anything and the count stays at the one request from before.
        runTask(vm->directory().rename(QStringLiteral("s2"), QStringLiteral("Bob ")));
        runTask(vm->directory().rename(QStringLiteral("s2"), QStringLiteral("   ")));
        QCOMPARE(count("PATCH", "/api/v2/custom-agents/s2"), std::size_t(1));
    }

    // A renamed agent moves to where its new name belongs, in the list and in its section,
    // without a reload.
    void renameMovesTheAgentToItsPlace_data()
    {
        QTest::addColumn<QStringList>("agents");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("sections");
        const QStringList three{agent("a", "Ann"), agent("c", "Cem"), agent("e", "Eva")};
        // Ann becomes Zed and moves behind Cem and Eva, so the ids read c, e, a.
        QTest::newRow("first to last") << three << "a" << "Zed" << "__teams[]|__employees[c,e,a]|__workflow[]";
        QTest::newRow("last to first") << three << "e" << "Abe" << "__teams[]|__employees[e,a,c]|__workflow[]";
        QTest::newRow("to the middle") << three << "a" << "Dan" << "__teams[]|__employees[c,a,e]|__workflow[]";
        // Zac would come between Ann and Zoe by name, but the pinned rank is compared first and
        // keeps p in front.
        QTest::newRow("a pinned agent stays among the pinned")
            << QStringList{agent("a", "Ann"), agent("p", "Pia", R"("pinned":true)"), agent("z", "Zoe")} << "p" << "Zac"
            << "__teams[]|__employees[p,a,z]|__workflow[]";
    }
    void renameMovesTheAgentToItsPlace()
    {
        QFETCH(QStringList, agents);
        QFETCH(QString, id);
        QFETCH(QString, newName);
        QFETCH(QString, sections);
        f->server.script("PATCH", "/api/v2/custom-agents/" + id.toStdString(), {200, "{}"});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply(agents));
        runTask(vm->directory().rename(id, newName));
        QCOMPARE(render(vm->directory().sections()), sections);
        QStringList ids;
        for (const Agent& a : vm->directory().agents())
            ids.append(a.id);
        // Builds the same text from the flat agent list, which checks that list and section were
        // both reordered. This works because each agent in the table is a loose employee.
        QCOMPARE(QStringLiteral("__teams[]|__employees[%1]|__workflow[]").arg(ids.join(u',')), sections);
        QCOMPARE(count("GET", "/api/v2/custom-agents"), std::size_t(0));
    }

    // A refused rename or chat deletion reloads what the service holds and still tells
    // why: the reload (which clears the text when it starts) does not swallow the reason.
    void aRefusedChangeReloadsAndKeepsItsReason_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("reloadBody"); // empty: the reload fails with its own text
        QTest::addColumn<QString>("error");
        // The service still holds Eve, so a successful reload has to bring back her name after a
        // refused rename and the chat itself after a refused deletion.
        const QString list = QString::fromUtf8(listJson({agent("e1", "Eve", R"("preset_kind":"model_chat")")}));
        QTest::newRow("rename") << "rename" << list << "Name taken";
        QTest::newRow("chat deletion") << "delete" << list << "Name taken";
        QTest::newRow("a failed reload shows its own text") << "rename" << QString() << "The directory is resting.";
    }
    void aRefusedChangeReloadsAndKeepsItsReason()
    {
        QFETCH(QString, operation);
        QFETCH(QString, reloadBody);
        QFETCH(QString, error);
        // One script covers both operations, because deleting a chat is also a PATCH on the agent:
        // it sets the status to archived.
        f->server.script("PATCH", "/api/v2/custom-agents/e1", {500, R"({"error":"Name taken"})"});
        if (reloadBody.isEmpty())
            f->server.script("GET", "/api/v2/custom-agents", {503, R"({"error":"The directory is resting."})"});
        else
            f->server.script("GET", "/api/v2/custom-agents", {200, reloadBody.toStdString()});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("e1", "Eve", R"("preset_kind":"model_chat")")}));
        // The rename to "Eva" takes effect locally before the server answers, so the old name
        // after the reload comes from the service and not from an untouched list.
        if (operation == QLatin1String("rename"))
            runTask(vm->directory().rename(QStringLiteral("e1"), QStringLiteral("Eva")));
        else
            runTask(vm->directory().deleteChat(QStringLiteral("e1")));
        QCOMPARE(count("GET", "/api/v2/custom-agents"), std::size_t(1));
        if (!reloadBody.isEmpty())
            QCOMPARE(names(vm->directory().agents()), QStringList{QStringLiteral("Eve")}); // as the service holds it
        // With a good reload the refusal's own text must be left standing. In the last row the
        // newer failure replaces it.
        QCOMPARE(vm->directory().error(), std::optional<QString>(error));
    }

    // Adding a generated teammate: the list is reloaded and the other screens told in
    // every case but an expired session; a failure's text stays in `error`.
    void addTeamMember_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<bool>("reloaded");
        QTest::newRow("added") << 200 << QString() << 0 << true;
        QTest::newRow("refused: the reason shows") << 500 << "Generation failed" << 0 << true;
        QTest::newRow("expired session: the sign-in path") << 401 << QString() << 1 << false;
    }
    void addTeamMember()
    {
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(int, signOuts);
        QFETCH(bool, reloaded);
        // One body per outcome, chosen by the status, since the status alone does not supply the
        // reason shown to the user.
        f->server.script("POST", "/api/v2/teams/sales/members",
                         {status, status == 200 ? R"({"ok":true,"member":{"id":"n1"}})" : (status == 401 ? R"({"error":"Unauthorized"})"
                                                                                     : R"({"error":"Generation failed"})")});
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson({agent("e1", "Eve")}).toStdString()});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("e1", "Eve")}));
        int calls = 0;
        vm->directory().setOnUnauthorized([&calls] { ++calls; });
        // Counts notifications instead of noting that one came, so a second one for the same
        // change would be caught as well.
        int changed = 0;
        hub->subscribe(NotificationNames::orvnAgentsChanged, this, [&changed](const QVariantMap&) { ++changed; });
        runTask(vm->directory().addTeamMember(QStringLiteral("sales"), QStringLiteral("Writes the blog")));
        const auto posts = f->server.requests("POST", "/api/v2/teams/sales/members");
        QCOMPARE(posts.size(), std::size_t(1));
        // Compared byte for byte, which is possible because the body has a single key.
        QCOMPARE(QByteArray::fromStdString(posts.front().body), QByteArray(R"({"brief":"Writes the blog"})"));
        QCOMPARE(calls, signOuts);
        // The list is reloaded after the refusal too, not just after success. The expired session
        // is the exception: it signs out and sends nothing further.
        QCOMPARE(count("GET", "/api/v2/custom-agents"), std::size_t(reloaded ? 1 : 0));
        QCOMPARE(changed, reloaded ? 1 : 0);
        QCOMPARE(vm->directory().error().value_or(QString()), error);
    }

    // ---- Deletion keeps the selection consistent ---------------------------------------------

    void deletionMovesTheSelection_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("after");
        // With t1 gone the team Solo has no members and disappears, so team:solo would point at
        // nothing. The first remaining team is Sales.
        QTest::newRow("the last member of the selected team: the default conversation")
            << "team:solo" << "t1" << "team:sales";
        QTest::newRow("the selected employee: the default conversation") << "e1" << "e1" << "team:sales";
        QTest::newRow("another employee: the selection stays") << "e1" << "s1" << "e1";
        // Bob is left and his name fits the ending, so the team continues with one member.
        QTest::newRow("a member of a team that keeps others: the team stays") << "team:sales" << "s1" << "team:sales";
    }
    void deletionMovesTheSelection()
    {
        QFETCH(QString, selected);
        QFETCH(QString, deleted);
        QFETCH(QString, after);
        const QStringList before{agent("t1", "tom-solo", R"("agent_group":"Solo")"),
                                 agent("s1", "ann-sales", R"("agent_group":"Sales")"),
                                 agent("s2", "bob-sales", R"("agent_group":"Sales")"), agent("e1", "Eve")};
        QStringList remaining;
        // Filters the server's next list by searching each agent's JSON for the exact id field;
        // what is left is what the reload returns.
        for (const QString& a : before)
            if (!a.contains(QStringLiteral(R"("id":"%1")").arg(deleted)))
                remaining.append(a);
        f->server.script("DELETE", "/api/v2/custom-agents/" + deleted.toStdString(), {200, R"({"ok":true})"});
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson(remaining).toStdString()});
        auto vm = makeDirectory();
        // The agent to be deleted gets an unread count, so that its removal can be seen
        // afterwards.
        vm->directory().applyPrefetched(reply(before, QStringLiteral(R"("unread":{"%1":2})").arg(deleted)));
        vm->navigation().setSelectedId(selected);

        QList<std::optional<QString>> selections;
        // Connected after the starting selection was made. It records every step in between, which
        // the final value alone would not show.
        connect(&vm.get()->navigation(), &DirectoryNavigation::selectedIdChanged, this,
                [&] { selections.append(vm->navigation().selectedId()); });
        // The call runs up to its first suspension at once, so the id being deleted is already
        // visible on the next line, before the server has answered.
        auto running = vm->directory().deleteAgent(deleted);
        QCOMPARE(vm->directory().deletingAgentId(), std::optional<QString>(deleted));
        runTask(std::move(running));
        QCOMPARE(vm->navigation().selectedId(), std::optional<QString>(after));
        QVERIFY(!vm->directory().unread().contains(deleted));
        // The mark must be gone at the end, or the agent would go on being shown as in deletion.
        QVERIFY(!vm->directory().deletingAgentId());
        // Never left pointing at the deleted employee or a vanished team on the way.
        for (const auto& s : selections)
            QVERIFY(s != deleted && s != QStringLiteral("team:solo"));
    }

    void deletingAnEmployeeOfTwoProjectsReloadsBothRostersFirst()
    {
        f->server.script("DELETE", "/api/v2/custom-agents/e1", {200, R"({"ok":true})"});
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson({agent("e2", "Finn")}).toStdString()});
        f->server.script("GET", "/api/v2/projects/a/members", {200, membersReply({})});
        f->server.script("GET", "/api/v2/projects/b/members", {200, membersReply({})});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("e1", "Eve"), agent("e2", "Finn")}));
        vm->directory().setProjectRoster(QStringLiteral("a"), {agentMember(QStringLiteral("e1"))});
        // In project b the agent is present only as a member of a team, so finding the affected
        // projects has to look inside team entries as well.
        vm->directory().setProjectRoster(QStringLiteral("b"), {teamMember(QStringLiteral("t"), {QStringLiteral("e1")})});
        // Project c does not contain e1 and is the control: its roster must not be requested.
        vm->directory().setProjectRoster(QStringLiteral("c"), {agentMember(QStringLiteral("e2"))});
        std::size_t rosterRequestsAtNotice = 0;
        // Records how many roster requests had been made when the other screens were told. Two
        // means that both rosters were asked for before the notification went out.
        hub->subscribe(NotificationNames::orvnAgentsChanged, this, [&](const QVariantMap&) {
            rosterRequestsAtNotice = count("GET", "/api/v2/projects/a/members") + count("GET", "/api/v2/projects/b/members");
        });
        runTask(vm->directory().deleteAgent(QStringLiteral("e1")));
        QCOMPARE(rosterRequestsAtNotice, std::size_t(2));
        QCOMPARE(count("GET", "/api/v2/projects/c/members"), std::size_t(0));
        QVERIFY(vm->directory().projectRosters().value(QStringLiteral("a")).isEmpty());
    }

    void deletionGuards()
    {
        f->server.script("DELETE", "/api/v2/custom-agents/e1", {500, R"({"error":"Busy"})"});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("o1", "Lead", R"("is_orchestrator":true)"), agent("e1", "Eve")}));
        vm->directory().setAgentActionError(QStringLiteral("earlier"));
        // An orchestrator cannot be deleted and an unknown id has nothing to delete. Both calls
        // return without a request and also leave the earlier error text untouched.
        runTask(vm->directory().deleteAgent(QStringLiteral("o1")));
        runTask(vm->directory().deleteAgent(QStringLiteral("nobody")));
        // Counts requests of every kind, so a stray reload would be noticed too.
        QCOMPARE(f->server.requests().size(), std::size_t(0));
        QCOMPARE(vm->directory().agentActionError(), std::optional<QString>(QStringLiteral("earlier")));

        vm->navigation().setSelectedId(QStringLiteral("e1"));
        runTask(vm->directory().deleteAgent(QStringLiteral("e1")));
        // A refused deletion reports through the agent action error and replaces the earlier text.
        // The list and the selection remain as they were, and the deletion mark is cleared.
        QCOMPARE(vm->directory().agentActionError(), std::optional<QString>(QStringLiteral("Busy")));
        QCOMPARE(vm->directory().agents().size(), 2);
        QCOMPARE(vm->navigation().selectedId(), std::optional<QString>(QStringLiteral("e1")));
        QVERIFY(!vm->directory().deletingAgentId());
    }

    void deletingTheSelectedChatSelectsTheOrchestrator()
    {
        f->server.script("PATCH", "/api/v2/custom-agents/c1", {200, "{}"});
        f->server.script("GET", "/api/v2/custom-agents",
                         {200, listJson({agent("o1", "Lead", R"("is_orchestrator":true)")}).toStdString()});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("o1", "Lead", R"("is_orchestrator":true)"),
                                   agent("c1", "Ask", R"("preset_kind":"model_chat")")}));
        // Selecting the chat first matters, as the move to the orchestrator is made for the
        // conversation that is open.
        vm->navigation().setSelectedId(QStringLiteral("c1"));
        runTask(vm->directory().deleteChat(QStringLiteral("c1")));
        // The orchestrator is in no section, yet it is chosen as the place to go when the open
        // chat disappears.
        QCOMPARE(vm->navigation().selectedId(), std::optional<QString>(QStringLiteral("o1")));
        const auto patches = f->server.requests("PATCH", "/api/v2/custom-agents/c1");
        QCOMPARE(QByteArray::fromStdString(patches.front().body), QByteArray(R"({"status":"archived"})"));
    }

    // ---- Projects ----------------------------------------------------------------------------

    // Count 0 needs no request; the others are asked for together; the membership index
    // (and with it the sections) is rebuilt once, after the last reply.
    void preloadAsksInParallelAndRebuildsOnce()
    {
        // Three cases of a member count: unknown for p1, zero for p2, five for p3. Unknown is not
        // zero, so p1 is requested like p3.
        f->server.script("GET", "/api/v2/projects",
                         {200, projectsReply({projectJson("p1", std::nullopt), projectJson("p2", 0),
                                              projectJson("p3", 5)})});
        Gate gate;
        f->server.handle("GET", "/api/v2/projects/p1/members", [&](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content(membersReply({QStringLiteral("e1")}), "application/json");
        });
        f->server.handle("GET", "/api/v2/projects/p3/members", [&](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content(membersReply({QStringLiteral("e2"), QStringLiteral("e3")}), "application/json");
        });
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("e1", "Eve"), agent("e2", "Finn"), agent("e4", "Gus")}));
        // Attached after the agents were applied, so the one signal expected below belongs to the
        // project load.
        QSignalSpy rebuilds(&vm.get()->directory(), &AgentDirectory::sectionsChanged);

        auto loading = vm->directory().loadProjects(false);
        // Both handlers are blocked at the same moment. Requests sent one after the other would
        // stop at one waiting, and this check would run out of time.
        QVERIFY(QTest::qWaitFor([&] { return gate.waiting() == 2; }, 5000));
        QVERIFY(vm->directory().projectsLoading());
        QCOMPARE(vm->directory().projectRosters().value(QStringLiteral("p2")).size(), 0);
        // value() returns an empty roster for a missing key as well, so the size check above
        // cannot show that p2 was stored; this one does.
        QVERIFY(vm->directory().projectRosters().contains(QStringLiteral("p2")));
        QCOMPARE(vm->directory().projectRosterLoading(), (QSet<QString>{QStringLiteral("p1"), QStringLiteral("p3")}));
        gate.release();
        runTask(std::move(loading));

        QCOMPARE(gate.maxWaiting(), 2);
        QCOMPARE(count("GET", "/api/v2/projects/p2/members"), std::size_t(0));
        QVERIFY(!vm->directory().projectsLoading());
        QVERIFY(vm->directory().projectRosterLoading().isEmpty());
        QCOMPARE(rebuilds.count(), 1);
        // The index holds e3 although no such agent is in the list: it is built from the rosters
        // alone.
        QCOMPARE(vm->directory().projectMemberAgentIDs(),
                 (QSet<QString>{QStringLiteral("e1"), QStringLiteral("e2"), QStringLiteral("e3")}));
        QCOMPARE(render(vm->directory().sections()), QStringLiteral("__teams[]|__employees[e4]|__workflow[]"));
        // The list said 5 for p3 and its roster has two entries, so the stored count becomes 2.
        QCOMPARE(vm->directory().projects().at(2).membersCount, std::optional<qint64>(2)); // the roster's count wins

        // Loaded: without force nothing is asked; with force every project not known empty.
        f->server.clearRequests();
        // A second unforced call finds the projects loaded and returns without asking even for the
        // list.
        runTask(vm->directory().loadProjects(false));
        QCOMPARE(f->server.requests().size(), std::size_t(0));
        gate.release();
        runTask(vm->directory().loadProjects(true));
        QCOMPARE(count("GET", "/api/v2/projects/p1/members"), std::size_t(1));
        QCOMPARE(count("GET", "/api/v2/projects/p3/members"), std::size_t(1));
        // The reloaded list again gives p2 a count of 0, so force does not lead to a request for
        // it.
        QCOMPARE(count("GET", "/api/v2/projects/p2/members"), std::size_t(0));
    }

    // A forced load asked for while a preload runs is queued, and its caller returns with
    // the newer list.
    void aForcedLoadDuringAPreloadIsQueued()
    {
        std::atomic<int> lists{0};
        f->server.handle("GET", "/api/v2/projects", [&](const httplib::Request&, httplib::Response& res) {
            // The first list has p1 alone, and the later ones add the project "new". Whoever sees
            // "new" must have received a list from after the forced request. Its count of 0 keeps
            // it from needing a roster reply.
            const int n = ++lists;
            res.set_content(n == 1 ? projectsReply({projectJson("p1", 1)})
                                   : projectsReply({projectJson("p1", 1), projectJson("new", 0)}),
                            "application/json");
        });
        Gate gate;
        f->server.handle("GET", "/api/v2/projects/p1/members", [&](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content(membersReply({}), "application/json");
        });
        auto vm = makeDirectory();
        auto first = vm->directory().loadProjects(false);
        QVERIFY(QTest::qWaitFor([&] { return gate.waiting() == 1; }, 5000));
        QStringList sawAfterForced;
        // The slugs are copied directly after the await, so they show the state at the moment the
        // forced caller resumes and not the state at the end of the test.
        auto forcedCaller = [&vm, &sawAfterForced]() -> QCoro::Task<void> {
            co_await vm->directory().loadProjects(true);
            for (const Project& p : vm->directory().projects())
                sawAfterForced.append(p.slug);
        };
        auto forced = forcedCaller();
        auto plain = vm->directory().loadProjects(false); // returns at once
        // An unforced call during a running load does not wait: its task is finished as soon as it
        // returns.
        QVERIFY(plain.isReady());
        gate.release();
        runTask(std::move(first));
        runTask(std::move(forced));
        // One list for the preload and one for the queued reload; the unforced call added none.
        QCOMPARE(lists.load(), 2);
        QCOMPARE(sawAfterForced, (QStringList{QStringLiteral("p1"), QStringLiteral("new")}));
        QVERIFY(!vm->directory().projectsLoading());
    }

    void aFailedListIsSilentAndRetried()
    {
        f->server.script("GET", "/api/v2/projects", {401, R"({"error":"Unauthorized"})"});
        auto vm = makeDirectory();
        int signOuts = 0;
        vm->directory().setOnUnauthorized([&signOuts] { ++signOuts; });
        runTask(vm->directory().loadProjects(false));
        QVERIFY(!vm->directory().projectsLoaded());
        QVERIFY(!vm->directory().projectsLoading());
        QVERIFY(vm->directory().projects().isEmpty());
        // The agent list signs out on the same status. The project list does neither that nor show
        // a message; it just stays unloaded.
        QCOMPARE(signOuts, 0);
        QVERIFY(!vm->directory().projectActionError());
        // A failed list is not "loaded": the next showing asks again, and a success sticks.
        f->server.script("GET", "/api/v2/projects", {200, R"({"projects":[]})"});
        runTask(vm->directory().loadProjects(false));
        QCOMPARE(count("GET", "/api/v2/projects"), std::size_t(2));
        QVERIFY(vm->directory().projectsLoaded());
        runTask(vm->directory().loadProjects(false));
        QCOMPARE(count("GET", "/api/v2/projects"), std::size_t(2));
    }

    void aReplyForARemovedProjectIsDropped()
    {
        Gate gate;
        // Set on the server's thread and polled by the test thread, hence atomic.
        std::atomic<bool> answered{false};
        f->server.handle("GET", "/api/v2/projects/shop/members", [&](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content(membersReply({QStringLiteral("e1")}), "application/json");
            answered = true;
        });
        auto vm = makeDirectory();
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson("shop", 1).toUtf8())));
        // Expanding a project whose roster is not there yet starts the request in the background,
        // without a task to wait on. The gate's count is how the test knows that it has arrived.
        vm->navigation().toggleProject(QStringLiteral("shop"));
        QVERIFY(QTest::qWaitFor([&] { return gate.waiting() == 1; }, 5000));
        vm->navigation().toggleProject(QStringLiteral("shop"));
        vm->navigation().toggleProject(QStringLiteral("shop")); // expanding again while it loads asks nothing more
        // Happens while the request is still held, so the reply comes for a project that the
        // directory no longer has.
        vm->directory().removeProjectLocally(QStringLiteral("shop"));
        gate.release();
        // The flag tells that the handler has finished, not that the client has processed the
        // reply, so a short wait for the event loop follows.
        QVERIFY(QTest::qWaitFor([&] { return answered.load(); }, 5000));
        QTest::qWait(200); // let the reply reach the directory
        QCOMPARE(f->server.requests().size(), std::size_t(1));
        // Neither a roster nor an error may be stored under the removed slug. Otherwise e1 would
        // count as a project member and vanish from Employees.
        QVERIFY(!vm->directory().projectRosters().contains(QStringLiteral("shop")));
        QVERIFY(!vm->directory().projectRosterErrors().contains(QStringLiteral("shop")));
        QVERIFY(vm->directory().projectMemberAgentIDs().isEmpty());
    }

    void rosterFailuresAndIndex()
    {
        f->server.script("GET", "/api/v2/projects/shop/members", {500, R"({"error":"Roster unavailable"})"});
        auto vm = makeDirectory();
        // One agent entered directly and one team with two members: the index must take in the
        // team's slug and the ids of the people inside it.
        vm->directory().setProjectRoster(QStringLiteral("shop"), {agentMember(QStringLiteral("e1")),
                                                      teamMember(QStringLiteral("growth"), {QStringLiteral("g1"), QStringLiteral("g2")})});
        QCOMPARE(vm->directory().projectMemberTeamSlugs(), QSet<QString>{QStringLiteral("growth")});
        QCOMPARE(vm->directory().projectMemberAgentIDs(),
                 (QSet<QString>{QStringLiteral("e1"), QStringLiteral("g1"), QStringLiteral("g2")}));
        // The roster is already there, so the request is forced.
        runTask(vm->directory().loadProjectRoster(QStringLiteral("shop"), true));
        QCOMPARE(vm->directory().projectRosterErrors().value(QStringLiteral("shop")), QStringLiteral("Roster unavailable"));
        QCOMPARE(vm->directory().projectRosters().value(QStringLiteral("shop")).size(), 2); // the earlier roster stays

        f->server.script("GET", "/api/v2/projects/shop/members", {200, membersReply({})});
        runTask(vm->directory().loadProjectRoster(QStringLiteral("shop"), true));
        // A successful reply removes the error left by the failed one, and its empty list replaces
        // the roster and empties the index.
        QVERIFY(!vm->directory().projectRosterErrors().contains(QStringLiteral("shop")));
        QVERIFY(vm->directory().projectMemberAgentIDs().isEmpty());

        ProjectMember capital = agentMember(QStringLiteral("x1"));
        // The kind is compared exactly. "Agent" with a capital letter is not the known "agent", so
        // the entry does not reach the index even though its agent reference is filled.
        capital.memberKind = QStringLiteral("Agent");
        vm->directory().setProjectRoster(QStringLiteral("shop"), {capital});
        QVERIFY(vm->directory().projectMemberAgentIDs().isEmpty());
    }

    void setProjectKeepsTheRosterCount()
    {
        auto vm = makeDirectory();
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson("shop", 1).toUtf8())));
        vm->directory().setProjectRoster(QStringLiteral("shop"), {agentMember(QStringLiteral("a")), agentMember(QStringLiteral("b")),
                                                      agentMember(QStringLiteral("c")), agentMember(QStringLiteral("d"))});
        // The project came with a count of 1; storing a roster of four changes it to 4.
        QCOMPARE(vm->directory().projects().first().membersCount, std::optional<qint64>(4));
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson("shop", 9, "Shop").toUtf8())));
        // The newer project data says 9, but a known roster outranks it. The label is taken over
        // from the same data, so the update itself was not ignored.
        QCOMPARE(vm->directory().projects().first().membersCount, std::optional<qint64>(4));
        QCOMPARE(vm->directory().projects().first().label, QStringLiteral("Shop"));
    }

    void renameProject_data()
    {
        QTest::addColumn<QString>("newLabel");
        QTest::addColumn<QString>("replySlug"); // "" when no request is expected
        QTest::addColumn<QString>("label");     // the listed label afterwards
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("listLoads");
        // The padding is removed before sending, and the label changes without a new project list.
        QTest::newRow("same slug: renamed in place") << " Atelier " << "shop" << "Atelier" << QString() << 0;
        // The reply describes the slug "atelier" where "shop" was renamed. The new label is not
        // kept locally; the forced reload shows what the service lists, which is still "Shop".
        QTest::newRow("another slug: a message and a forced reload")
            << "Atelier" << "atelier" << "Shop" << QStringLiteral("The project was renamed, but its identifier changed unexpectedly.") << 1;
        QTest::newRow("the same label padded: nothing sent") << "  Shop  " << "" << "Shop" << QString() << 0;
        QTest::newRow("blanks only: nothing sent, no message") << " \n " << "" << "Shop" << QString() << 0;
    }
    void renameProject()
    {
        QFETCH(QString, newLabel);
        QFETCH(QString, replySlug);
        QFETCH(QString, label);
        QFETCH(QString, error);
        QFETCH(int, listLoads);
        // The count of 7 in this reply must not reach the list. In the rows with an empty slug
        // this script is there but is not requested.
        f->server.script("PATCH", "/api/v2/projects/shop",
                         {200, QStringLiteral(R"({"ok":true,"project":%1})")
                                   .arg(projectJson(replySlug, 7, QStringLiteral("Atelier")))
                                   .toStdString()});
        // A count of 0 lets the first load finish without a roster request; the roster is then set
        // by hand to one member.
        f->server.script("GET", "/api/v2/projects", {200, projectsReply({projectJson("shop", 0, "Shop")})});
        auto vm = makeDirectory();
        runTask(vm->directory().loadProjects(false));
        vm->directory().setProjectRoster(QStringLiteral("shop"), {agentMember(QStringLiteral("e1"))});
        runTask(vm->directory().renameProject(QStringLiteral("shop"), newLabel));
        const auto patches = f->server.requests("PATCH", "/api/v2/projects/shop");
        QCOMPARE(patches.size(), std::size_t(replySlug.isEmpty() ? 0 : 1));
        if (!patches.empty())
            QCOMPARE(QByteArray::fromStdString(patches.front().body), QByteArray(R"({"label":"Atelier"})"));
        QCOMPARE(vm->directory().projects().first().label, label);
        // Two different sources: after a rename in place the count is the roster's 1, and after
        // the forced reload it is the 0 that the list gives.
        QCOMPARE(vm->directory().projects().first().membersCount, std::optional<qint64>(listLoads ? 0 : 1));
        QCOMPARE(vm->directory().projectActionError().value_or(QString()), error);
        // The first load accounts for one list request in each row, and the reload after a changed
        // slug for the second.
        QCOMPARE(count("GET", "/api/v2/projects"), std::size_t(1 + listLoads));
    }

    void deletingTheSelectedProjectCleansUp()
    {
        f->server.script("DELETE", "/api/v2/projects/shop", {204, ""});
        f->server.script("GET", "/api/v2/projects", {200, projectsReply({projectJson("other", 0)})});
        auto vm = makeDirectory();
        vm->directory().applyPrefetched(reply({agent("e1", "Eve"), agent("e2", "Finn")}));
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson("shop", 1).toUtf8())));
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson("other", 0).toUtf8())));
        // Puts e1 into the project, which hides it from Employees until the project is gone.
        vm->directory().setProjectRoster(QStringLiteral("shop"), {agentMember(QStringLiteral("e1"))});
        // Together with the next four lines this makes each piece of state that can refer to the
        // project: expansion, the creation flow and its pending project, the pending hire, and the
        // selected slug. An unrelated agent is selected as well.
        vm->navigation().toggleProject(QStringLiteral("shop"));
        vm->navigation().startCreateAgentForProject(QStringLiteral("shop"), QStringLiteral("Shop"));
        vm->navigation().setPendingHireProject(AgentDirectory::Target{QStringLiteral("shop"), QStringLiteral("Shop")});
        vm->navigation().setSelectedProjectSlug(QStringLiteral("shop"));
        vm->navigation().setSelectedId(QStringLiteral("e2"));
        QCOMPARE(render(vm->directory().sections()), QStringLiteral("__teams[]|__employees[e2]|__workflow[]"));

        // The task yields a bool that tells whether the deletion succeeded; the counterpart test
        // expects false.
        QVERIFY(runTask(vm->directory().deleteProject(QStringLiteral("shop"))));
        QVERIFY(!vm->navigation().selectedProjectSlug());
        QVERIFY(!vm->navigation().expandedProjects().contains(QStringLiteral("shop")));
        QVERIFY(!vm->directory().projectRosters().contains(QStringLiteral("shop")));
        QVERIFY(!vm->navigation().pendingCreateProject());
        QVERIFY(!vm->navigation().pendingHireProject());
        QVERIFY(!vm->navigation().createFlow().projectSlug());
        // The selected agent has nothing to do with the deleted project, so the cleanup must leave
        // it alone.
        QCOMPARE(vm->navigation().selectedId(), std::optional<QString>(QStringLiteral("e2")));
        // e1 is back in Employees, which shows that the membership index and the sections were
        // rebuilt when the roster was dropped.
        QCOMPARE(render(vm->directory().sections()), QStringLiteral("__teams[]|__employees[e1,e2]|__workflow[]"));
        // The project list is reloaded after the task has ended, so the test waits for it before
        // the server is taken down.
        QVERIFY(QTest::qWaitFor([&] { return count("GET", "/api/v2/projects") == 1 && !vm->directory().projectsLoading(); }, 5000));
    }

    void aFailedProjectDeletion_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<QString>("error");
        // The server sends the same text in both rows. With status 401 it is not shown, and the
        // sign-out callback runs instead.
        QTest::newRow("expired session") << 401 << 1 << QString();
        QTest::newRow("refused") << 409 << 0 << QStringLiteral("Project has running tasks");
    }
    void aFailedProjectDeletion()
    {
        QFETCH(int, status);
        QFETCH(int, signOuts);
        QFETCH(QString, error);
        f->server.script("DELETE", "/api/v2/projects/shop", {status, R"({"error":"Project has running tasks"})"});
        auto vm = makeDirectory();
        int calls = 0;
        vm->directory().setOnUnauthorized([&calls] { ++calls; });
        vm->directory().setProject(JsonDecode<Project>::decode(Json::parseDocument(projectJson("shop", 1).toUtf8())));
        vm->navigation().setSelectedProjectSlug(QStringLiteral("shop"));
        QVERIFY(!runTask(vm->directory().deleteProject(QStringLiteral("shop"))));
        QCOMPARE(calls, signOuts);
        QCOMPARE(vm->directory().projectActionError().value_or(QString()), error);
        // The project stays listed and selected, so it is removed after the server has agreed and
        // not before.
        QCOMPARE(vm->directory().projects().size(), 1);
        QCOMPARE(vm->navigation().selectedProjectSlug(), std::optional<QString>(QStringLiteral("shop")));
    }

    void refreshingAProjectOpensIt()
    {
        f->server.script("GET", "/api/v2/projects", {200, projectsReply({projectJson("shop", 1)})});
        f->server.script("GET", "/api/v2/projects/shop/members", {200, membersReply({QStringLiteral("e1")})});
        auto vm = makeDirectory();
        // The opposite of the expected result is set up first: an agent is selected and the
        // creation screen is open, and both have to give way to the project.
        vm->navigation().setSelectedId(QStringLiteral("e1"));
        vm->navigation().setCreatingAgent(true);
        runTask(vm->navigation().refreshProjectMembership(QStringLiteral("shop"), true));
        QCOMPARE(vm->navigation().tab(), SidebarTab::Projects);
        QVERIFY(!vm->navigation().selectedId());
        QCOMPARE(vm->navigation().selectedProjectSlug(), std::optional<QString>(QStringLiteral("shop")));
        QVERIFY(vm->navigation().expandedProjects().contains(QStringLiteral("shop")));
        QVERIFY(!vm->navigation().creatingAgent());
        // The roster was fetched as part of the refresh, since no other call in this test loads
        // it.
        QVERIFY(vm->directory().projectMemberAgentIDs().contains(QStringLiteral("e1")));
    }

    // Expanding shows a project open and, unlike the toggle, never closes one that is.
    void expandingAProjectNeverClosesIt()
    {
        auto vm = makeDirectory();
        QSignalSpy changed(&vm.get()->navigation(), &DirectoryNavigation::expandedProjectsChanged);
        vm->navigation().expandProject(QStringLiteral("shop"));
        vm->navigation().expandProject(QStringLiteral("shop"));
        QCOMPARE(vm->navigation().expandedProjects(), QSet<QString>{QStringLiteral("shop")});
        // The second call changes nothing and therefore sends no signal.
        QCOMPARE(changed.size(), 1);
    }

    void memberCandidatesLeaveOutLocalModelChats()
    {
        f->server.script("POST", "/api/v2/custom-agents", {201, agent("c9", "Plan").toStdString()});
        f->server.script("GET", "/api/v2/custom-agents", {200, listJson({agent("c9", "Plan"), agent("e1", "Eve")}).toStdString()});
        auto vm = makeDirectory();
        // Makes c9 a chat known to this installation alone, as the replies describe it as an
        // ordinary active agent.
        runTask(vm->navigation().createModelChat(std::nullopt, QStringLiteral("Plan")));
        QVERIFY(QTest::qWaitFor([&] { return vm->directory().agents().size() == 2 && !vm->directory().isLoading(); }, 5000));
        const auto result = vm->directory().memberCandidates(QStringLiteral("shop"));
        // Two agents are listed and one is offered: the remembered chat is left out even though
        // the reply does not mark it.
        QCOMPARE(result.agents.size(), 1);
        // A candidate's id carries the prefix "agent:" in front of the agent's own id.
        QCOMPARE(result.agents.first().id(), QStringLiteral("agent:e1"));
    }
};

// Supplies a main() with a QCoreApplication, which gives the tests an event loop without needing a
// display. The generated moc file is included after it because the class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAgentListViewModel)
#include "tst_AgentListViewModel.moc"
