// The chat screen's own state: what it builds for an employee, a worker and a team, the
// order in which the chat starts and stops as the screen comes and goes, the
// notifications it takes (only its own), the roster of the header, and where links and
// artifacts open.

#include "Net/Http/APIClient.h"
#include "App/Shell/SidePanelWiring.h"
#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "Services/Foundation/NotificationNames.h"
#include "Services/Voice/VoiceCapabilityCache.h"
#include "ViewModels/ChatScreen/AgentLiveBrowserModel.h"
#include "ViewModels/ChatScreen/ChatScreenModel.h"
#include "ViewModels/SidePanel/SidePanelModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ChatTest;

namespace {

// The agent has id a1, and the arguments vary just its type and its orchestrator flag. The type
// goes to setAgentType exactly as given, which is what the row with a capital "Worker" relies on.
// An absent flag stays unset rather than false.
ChatBackend worker(const QString& type = QStringLiteral("worker"), std::optional<bool> orchestrator = std::nullopt)
{
    Agent agent;
    agent.id = QStringLiteral("a1");
    agent.name = QStringLiteral("Mira");
    agent.setAgentType(type);
    agent.setIsOrchestrator(orchestrator);
    return ChatBackend::agent(agent);
}

// The identifier doubles as the name. With no avatar the avatar_url key is left out altogether
// instead of being sent as an empty text, so the roster entry is expected to hold std::nullopt
// there.
QJsonObject member(const QString& id, const QString& handle, const QString& avatar = {})
{
    QJsonObject m{{QStringLiteral("id"), id}, {QStringLiteral("name"), id}, {QStringLiteral("handle"), handle}};
    if (!avatar.isEmpty())
        m.insert(QStringLiteral("avatar_url"), avatar);
    return m;
}

// A computer whose browser shows one live session of employee a1.
QByteArray liveState()
{
    // The agent_id a1 must stay equal to the employee's id in the chat under test, because the
    // screen shows the session as that employee's own.
    return QByteArrayLiteral("{\"ok\": true, \"computer\": {\"status\": \"running\", \"provider\": \"cloud\", "
                             "\"providers\": [], \"agent_sessions\": [{\"agent_id\": \"a1\", \"session_id\": \"s1\", "
                             "\"live_view_url\": \"https://live.example/vnc.html\"}]}}");
}

} // namespace

// Every slot builds its screen through open() after preparing the server, the stored settings or
// the clock, since the screen may read them as soon as it is built or shown. Qt Test runs init()
// and cleanup() around each data row too, so rows share no screen, hub or server script.
class tst_ChatScreenModel : public QObject {
    Q_OBJECT
    ChatBench bench;
    // Declared before the screen: members are destroyed in reverse order, so the screen still goes
    // before the hub and the bench it was built on.
    std::unique_ptr<NotificationHub> hub;
    std::unique_ptr<ChatScreenModel> screen;
    QTemporaryDir settingsDir;

    // The screen is built on a reference to bench.model, so the model comes first and has to
    // outlive it. Call this once per test: a second call would replace the model while the earlier
    // screen still stands on it.
    ChatScreenModel& open(ChatBackend backend)
    {
        bench.model = makeModel(*bench.f, *bench.cache, bench.time, std::move(backend));
        screen = std::make_unique<ChatScreenModel>(*bench.model, chatScreenServices(*bench.f->client, hub.get()));
        return *screen;
    }

private Q_SLOTS:
    void initTestCase() { useScratchSettings(settingsDir.path(), QStringLiteral("tst_ChatScreenModel")); }
    void init()
    {
        // The last known voice answer is kept between screens, so without this the row "nothing
        // known" could find the answer an earlier row stored.
        QSettings().clear();
        bench.setUp();
        hub = std::make_unique<NotificationHub>();
    }
    void cleanup()
    {
        // The order matters: the screen refers to the chat model that the bench holds, and both
        // were built with the hub at hand. So the screen goes first, then the bench, and the hub
        // last.
        screen.reset();
        bench.tearDown();
        hub.reset();
    }

    // The Call pill: shown from the last known answer, then from this appearance's check
    // of an employee chat (a failed check reads as unavailable); never in a team chat, and
    // only what is offered can be asked for.
    void callOffer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("stored"); // -1: nothing known
        QTest::addColumn<int>("status"); // the check's reply
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        // Nothing is stored, so the pill starts hidden. The check then answers 200 with available
        // true, and the pill appears.
        QTest::newRow("nothing known, available") << "employee" << -1 << 200 << false << true;
        // Here 201 is a mark for the test and not a status that is sent: the server answers 200
        // with available false. The stored true shows the pill until that answer arrives.
        QTest::newRow("known available, now not") << "employee" << 1 << 201 << true << false;
        // The server sends status 500 with a body that still says available true, so this row
        // passes only if the status decides and the body is ignored.
        QTest::newRow("known available, check fails") << "employee" << 1 << 500 << true << false;
        // Both the stored answer and the check would allow a call, which leaves the kind of chat
        // as the one reason for the pill to stay away.
        QTest::newRow("team") << "team" << 1 << 200 << false << false;
    }
    void callOffer()
    {
        QFETCH(QString, kind);
        QFETCH(int, stored);
        QFETCH(int, status);
        QFETCH(bool, before);
        QFETCH(bool, after);
        if (stored >= 0)
            VoiceCapabilityCache::store(stored == 1);
        // Turns the mark 201 into the refusing body; the 200 and 500 rows share the accepting one.
        const QByteArray body = status == 201 ? R"({"available": false, "reason": "no_key"})" : R"({"available": true})";
        bench.f->server.script("GET", "/api/v2/voice/capability", {status == 201 ? 200 : status, body.toStdString()});
        ChatScreenModel& s = open(kind == QLatin1String("team") ? team() : employee());
        // Read before appear(), so this value can come from the stored answer alone.
        QCOMPARE(s.offersCall(), before);
        s.appear();
        QTRY_COMPARE(s.offersCall(), after);
        // Asking for the call is refused silently when it is not offered: showCall() then stays
        // false, as the next line checks.
        s.setShowCall(true);
        QCOMPARE(s.showCall(), after);
        s.disappear();
    }

    void construction_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("runControl");
        QTest::addColumn<bool>("teamMenu");
        QTest::addColumn<int>("renderWindow");
        QTest::newRow("employee") << QStringLiteral("employee") << false << false << 24;
        QTest::newRow("worker") << QStringLiteral("worker") << true << false << 24;
        // The type is "worker" as in the row above, but the orchestrator flag takes the run
        // control away.
        QTest::newRow("worker that orchestrates") << QStringLiteral("orchestrator") << false << false << 24;
        // The type is compared with regard to case: "Worker" is not "worker", so the chat gets no
        // run control and otherwise looks like an employee's.
        QTest::newRow("\"Worker\" in capitals") << QStringLiteral("Worker") << false << false << 24;
        // A team chat differs from the others in two ways: it has a team menu, and its render
        // window is 12 rather than 24.
        QTest::newRow("team") << QStringLiteral("team") << false << true << 12;
    }
    void construction()
    {
        QFETCH(QString, kind);
        QFETCH(bool, runControl);
        QFETCH(bool, teamMenu);
        QFETCH(int, renderWindow);
        // The last branch passes the row's kind on as the agent type, which covers both "worker"
        // and "Worker". A new kind without a branch of its own would end up there as well.
        ChatBackend backend = kind == QLatin1String("team")           ? team()
                              : kind == QLatin1String("employee")     ? employee()
                              : kind == QLatin1String("orchestrator") ? worker(QStringLiteral("worker"), true)
                                                                      : worker(kind);
        ChatScreenModel& s = open(backend);
        QCOMPARE(s.workerRun() != nullptr, runControl);
        QCOMPARE(s.teamMenu() != nullptr, teamMenu);
        QCOMPARE(s.renderWindow(), renderWindow);
    }

    // The callbacks and the run control are in place before the chat asks for anything;
    // going away ends the stream and the polling.
    void appearAndDisappearOrder()
    {
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        ChatScreenModel& s = open(worker());
        WorkerRunViewModel& run = *s.workerRun();
        QStringList seen;
        // The lambda runs inside the signal, so it records how things stand at that very moment:
        // whether the run control polls yet, and how many times the chat has been asked for.
        // Looking after appear() has returned could not show the order.
        connect(bench.model.get(), &ChatViewModel::onReadChanged, this, [&] {
            seen.append(QStringLiteral("onRead polling=%1 asked=%2")
                            .arg(run.isPolling())
                            .arg(requestCount(bench.f->server, "GET", bench.chat->base() + "/chat")));
        });
        s.appear();
        // Read as a trace: the read callback was set once, when polling was still off and no chat
        // request had reached the server. Starting either one earlier would turn a 0 into a 1.
        QCOMPARE(seen, QStringList{QStringLiteral("onRead polling=0 asked=0")});
        // Polling is on by the time appear() returns, so this needs no waiting. The history and
        // the event stream below depend on replies and are waited for.
        QVERIFY(run.isPolling());
        QTRY_VERIFY(bench.model->history().historyLoaded());
        QTRY_VERIFY(bench.model->eventStream().isRunning());
        s.appear(); // shown again without going away: nothing starts twice
        QCOMPARE(seen.size(), 1);

        s.disappear();
        // Checked without waiting: disappear() must have stopped the stream and the polling before
        // it returns.
        QVERIFY(!bench.model->eventStream().isRunning());
        QVERIFY(!run.isPolling());
        // Shown again, the same objects start again.
        s.appear();
        QVERIFY(run.isPolling());
        QTRY_VERIFY(bench.model->eventStream().isRunning());
        s.disappear();
    }

    // The chat's read report goes out as "orvn.chatRead" with the chat's identifier.
    void readIsAnnounced()
    {
        ChatScreenModel& s = open(employee());
        QStringList reads;
        // A post without a text object would be recorded as an empty entry instead of being
        // dropped, so it would break the comparison below rather than pass unseen.
        hub->subscribe(NotificationNames::orvnChatRead, this,
                       [&](const QVariantMap& p) { reads.append(NotificationHub::objectText(p).value_or(QString())); });
        s.appear();
        // The whole list is compared, so a read report sent twice before the check, or under
        // another identifier, does not match.
        QTRY_COMPARE(reads, QStringList{QStringLiteral("a1")});
        s.disappear();
    }

    // Each row gives one notification and its two possible effects: whether the chat now awaits a
    // background run, and the title it shows afterwards. A row that should be ignored expects
    // false and the unchanged title.
    void notifications_data()
    {
        QTest::addColumn<bool>("teamChat");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariantMap>("payload");
        QTest::addColumn<bool>("expectsRun");
        QTest::addColumn<QString>("title");
        const QString run = NotificationNames::orvnWorkerRunStarted;
        const QString renamed = NotificationNames::orvnAgentRenamed;
        const QString object = NotificationNames::objectKey;
        const QString name = NotificationNames::nameKey;
        QTest::newRow("run of this employee") << false << run << QVariantMap{{object, QStringLiteral("a1")}} << true
                                              << QStringLiteral("Mira");
        QTest::newRow("run of another") << false << run << QVariantMap{{object, QStringLiteral("a2")}} << false
                                        << QStringLiteral("Mira");
        QTest::newRow("run without object") << false << run << QVariantMap{} << false << QStringLiteral("Mira");
        // The number 1 stands where an identifier is expected. It must be ignored and not
        // converted to text.
        QTest::newRow("run, object not text") << false << run << QVariantMap{{object, 1}} << false
                                              << QStringLiteral("Mira");
        // The object is the team chat's own identifier, so the run is refused for the kind of chat
        // and not because the identifier differs.
        QTest::newRow("run in a team chat") << true << run << QVariantMap{{object, QStringLiteral("team:growth")}}
                                            << false << QStringLiteral("Growth");
        // A rename changes the title alone; no run is expected from it.
        QTest::newRow("rename of this employee")
            << false << renamed << QVariantMap{{object, QStringLiteral("a1")}, {name, QStringLiteral("Mira Vale")}}
            << false << QStringLiteral("Mira Vale");
        QTest::newRow("rename of another")
            << false << renamed << QVariantMap{{object, QStringLiteral("a2")}, {name, QStringLiteral("Leo")}} << false
            << QStringLiteral("Mira");
        QTest::newRow("rename without name") << false << renamed << QVariantMap{{object, QStringLiteral("a1")}} << false
                                             << QStringLiteral("Mira");
        // The name 7 is not text, so the title stays "Mira" and does not become "7".
        QTest::newRow("rename, name not text")
            << false << renamed << QVariantMap{{object, QStringLiteral("a1")}, {name, 7}} << false
            << QStringLiteral("Mira");
    }
    void notifications()
    {
        QFETCH(bool, teamChat);
        QFETCH(QString, name);
        QFETCH(QVariantMap, payload);
        QFETCH(bool, expectsRun);
        QFETCH(QString, title);
        ChatScreenModel& s = open(teamChat ? team() : employee());
        // Taken before the post, so the time left measured from here is 900 s plus whatever passed
        // until the post was handled. That explains the range from 900 up to, but not including,
        // 901.
        const auto before = ChatViewModel::Clock::now();
        // The screen was never shown in this test, so it must listen from its construction on. The
        // effects are checked right after the post, which therefore has to be handled before
        // post() returns.
        hub->post(name, payload);
        QCOMPARE(bench.model->isAwaitingBackgroundRun(), expectsRun);
        if (expectsRun) { // held for 900 s
            const auto left = bench.model->backgroundRun()->expiresAt - before;
            QVERIFY(left >= std::chrono::seconds(900) && left < std::chrono::seconds(901));
        }
        QCOMPARE(s.displayName(), title);
    }

    // An expired live view asks the live session's watcher, when one is installed, to look
    // again; a team chat has no live session and asks nothing.
    // An employee chat watches its employee's live session: once after the chat starts, again
    // when a live view expired (only while shown); a team chat has no watcher.
    void liveWatcher_data()
    {
        QTest::addColumn<bool>("teamChat");
        QTest::newRow("employee") << false;
        QTest::newRow("team") << true;
    }
    void liveWatcher()
    {
        QFETCH(bool, teamChat);
        bench.time.hold(AgentLiveBrowserModel::pollInterval); // the loop waits while this looks
        // Scripted for the team row as well, so a request from there would be counted and not
        // merely fail.
        bench.f->server.script("GET", "/api/v2/user/computer", {200, liveState().toStdString()});
        ChatScreenModel& s = open(teamChat ? team() : employee());
        QCOMPARE(s.liveModel() != nullptr, !teamChat);
        QSignalSpy pill(&s, &ChatScreenModel::liveSessionChanged);
        hub->post(NotificationNames::orvnLiveViewExpired); // not shown: nothing to look at
        // Gives a request that should not exist the chance to go out before the count is taken;
        // without it the zero would prove little.
        drainEvents();
        QCOMPARE(bench.f->server.requests("GET", "/api/v2/user/computer").size(), size_t(0));
        s.appear();
        if (teamChat) {
            drainEvents();
            QVERIFY(!s.hasLiveSession());
            QCOMPARE(bench.f->server.requests("GET", "/api/v2/user/computer").size(), size_t(0));
            return;
        }
        QTRY_VERIFY(s.hasLiveSession());
        // Finding the session announces the pill once, not once for each step of the look.
        QCOMPARE(pill.count(), 1);
        const auto asked = bench.f->server.requests("GET", "/api/v2/user/computer");
        QCOMPARE(asked.size(), size_t(1));
        // The look names the employee and limits the scope to that agent, so the reply concerns
        // this chat's session.
        QCOMPARE(QString::fromStdString(asked.front().rawQuery()), QStringLiteral("agent_id=a1&workspace_scope=agent"));
        QVERIFY(s.liveModel()->isPolling());
        hub->post(NotificationNames::orvnLiveViewExpired); // at once after a look: none again yet
        *bench.time.offset += std::chrono::seconds(4);
        // The test clock has moved on by four seconds, which is enough for an expired view to be
        // looked at again. The total of two is the look after appear() and this one.
        hub->post(NotificationNames::orvnLiveViewExpired);
        QTRY_COMPARE(bench.f->server.requests("GET", "/api/v2/user/computer").size(), size_t(2));
        s.disappear();
        QVERIFY(!s.liveModel()->isPolling());
    }

    // The chat's pending reply is the watcher's active turn, and browser activity in what
    // arrives kicks it.
    void liveWatcherFollowsTheChat()
    {
        // The screen is not shown here, so the polling seen at the end comes from the browser
        // activity and not from appear().
        ChatScreenModel& s = open(employee());
        AgentLiveBrowserModel* live = s.liveModel();
        QVERIFY(live);
        QVERIFY(bench.model->onBrowserActivity());
        // The first pair of parentheses fetches the stored callback, the second one calls it.
        bench.model->onBrowserActivity()();
        QVERIFY(live->isPolling());
    }

    // A session that is current reaches the side panel, which switches a live view already
    // shown to it; the ended ones join the panel's; a viewer address that is not http or https
    // never reaches the panel, and the Live pill opens the session there.
    void livePanel_data()
    {
        // The address decides just whether the panel may show the session. The pill and the ended
        // sessions are expected to behave the same in all four rows.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << QStringLiteral("http://live.example/vnc.html") << true;
        QTest::newRow("https") << QStringLiteral("https://live.example/view") << true;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    }
    void livePanel()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        ChatScreenModel& s = open(employee());
        s.setSidePanel(&panel);
        // Shared between the test and the loader below: what the test puts in the list is what the
        // next refresh() finds, with no server involved.
        auto state = std::make_shared<QList<AgentBrowserSession>>();
        auto live = std::make_unique<AgentLiveBrowserModel>(
            QStringLiteral("a1"), [state](QString, CancellationToken) -> QCoro::Task<ComputerState> {
                ComputerState computer;
                computer.agentSessions = *state;
                co_return computer;
            });
        // Taken before the move, since the unique_ptr is empty afterwards. The screen owns the
        // watcher from then on, and this pointer serves to drive it.
        AgentLiveBrowserModel* watcher = live.get();
        s.setLiveModel(std::move(live));
        s.openLivePanel(); // nothing current: nothing opens
        QVERIFY(!panel.content());
        AgentBrowserSession first;
        first.agentId = QStringLiteral("a1");
        first.sessionId = QStringLiteral("s1");
        first.liveViewUrl = address;
        *state = {first};
        runTask(watcher->refresh());
        // Holds for the refused addresses too: the session counts as live although its viewer
        // address must not reach the panel.
        QVERIFY(s.hasLiveSession());
        QVERIFY(!panel.content()); // a closed panel stays closed
        s.openLivePanel();
        QCOMPARE(panel.content().has_value(), opens);
        if (opens) {
            QCOMPARE(panel.content()->live()->sessionId, QStringLiteral("s1"));
            // The first session carries no agent name, so the panel shows the chat's own, "Mira".
            // The second one brings a name, and that name wins.
            QCOMPARE(panel.content()->live()->agentName, std::optional<QString>(QStringLiteral("Mira")));
        }
        // The same agent and address under a new session id. As s1 is missing from the new list,
        // it counts as ended.
        AgentBrowserSession second = first;
        second.sessionId = QStringLiteral("s2");
        second.agentName = QStringLiteral("Mira (cloud)");
        *state = {second};
        runTask(watcher->refresh());
        // The ended session is passed on even in the rows where the panel never showed it.
        QCOMPARE(panel.endedLiveSessionIds(), QSet<QString>{QStringLiteral("s1")});
        if (opens) {
            // No second openLivePanel() was needed: a panel that already shows a live view follows
            // the current session from s1 to s2.
            QCOMPARE(panel.content()->live()->sessionId, QStringLiteral("s2"));
            QCOMPARE(panel.content()->live()->agentName, std::optional<QString>(QStringLiteral("Mira (cloud)")));
        }
        state->clear();
        runTask(watcher->refresh());
        QVERIFY(!s.hasLiveSession());
        // Ended ids add up: s1, from the earlier refresh, is still there next to s2.
        QCOMPARE(panel.endedLiveSessionIds(), (QSet<QString>{QStringLiteral("s1"), QStringLiteral("s2")}));
        QCOMPARE(panel.content().has_value(), opens); // the panel keeps what it shows
    }

    // Handles in ascending order whatever order the service gave; a member without an
    // identifier for its handle is left out.
    void rosterEntries()
    {
        // Has to be in place before the chat starts, because start() is what loads the roster.
        bench.teamService = std::make_unique<FakeTeamChat>(bench.f->server, "growth");
        // Given out of order on purpose. C3 has an empty handle and must drop out. "Nora" comes
        // back as "nora", which puts it between bo and zed; with its capital it would sort before
        // bo in a plain character comparison.
        bench.teamService->setMembers(QJsonArray{member(QStringLiteral("Z9"), QStringLiteral("zed")),
                                                 member(QStringLiteral("A1"), QStringLiteral("Nora"),
                                                        QStringLiteral("https://x/nora.png")),
                                                 member(QStringLiteral("C3"), QString()),
                                                 member(QStringLiteral("B2"), QStringLiteral("bo"))});
        ChatScreenModel& s = open(team());
        runTask(bench.model->start());
        using Entry = ChatScreenModel::RosterEntry;
        QCOMPARE(s.rosterEntries(),
                 (QList<Entry>{{QStringLiteral("bo"), std::nullopt, QStringLiteral("B2")},
                               {QStringLiteral("nora"), QStringLiteral("https://x/nora.png"), QStringLiteral("A1")},
                               {QStringLiteral("zed"), std::nullopt, QStringLiteral("Z9")}}));
    }

    void webLinks_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<QString>("where"); // "panel", "preview" or ""
        // QUrl puts the scheme in lower case while parsing, so capitals make no difference to
        // where the link opens.
        QTest::newRow("https in capitals") << QStringLiteral("HTTPS://example.com/page") << true << QStringLiteral("panel");
        // A link to a document is still a page for the panel; just images go to the preview.
        QTest::newRow("http") << QStringLiteral("http://example.com/a.pdf") << true << QStringLiteral("panel");
        // The extension counts whatever its case, while the name shown keeps the capitals, as the
        // preview's name "chart.PNG" checks below.
        QTest::newRow("an image") << QStringLiteral("https://example.com/shots/chart.PNG") << true
                                  << QStringLiteral("preview");
        // False leaves the link to the caller, and neither the panel nor the preview may have
        // opened.
        QTest::newRow("mail address") << QStringLiteral("mailto:me@example.com") << false << QString();
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false << QString();
        // Without a scheme QUrl reads the whole text as a relative path, so there is no web
        // address to open.
        QTest::newRow("no scheme") << QStringLiteral("example.com/page") << false << QString();
    }
    void webLinks()
    {
        QFETCH(QString, url);
        QFETCH(bool, handled);
        QFETCH(QString, where);
        ChatScreenModel& s = open(employee());
        SidePanelModel panel(sidePanelServices(APIClient::shared()));
        s.setSidePanel(&panel);
        std::optional<ChatArtifactReference> previewed;
        s.setImagePreview([&previewed](const ChatArtifactReference& image) { previewed = image; });
        QCOMPARE(s.openWebLink(QUrl(url)), handled);
        // The panel and the preview are checked in every row, so an image that also opened the
        // panel would fail.
        QCOMPARE(panel.content().has_value(), where == QLatin1String("panel"));
        QCOMPARE(previewed.has_value(), where == QLatin1String("preview"));
        if (where == QLatin1String("preview")) {
            QCOMPARE(previewed->type, QStringLiteral("image"));
            QCOMPARE(previewed->name, QStringLiteral("chart.PNG"));
            QCOMPARE(previewed->url, std::optional(QUrl(url)));
        }
    }

    // The browser toggle opens the panel on its last address, else the service's, and
    // closes it when open, keeping its expansion.
    void browserToggle()
    {
        ChatScreenModel& s = open(employee());
        // Built on the bench's client and not the shared one, because the address expected below
        // for an empty panel is that client's base address.
        SidePanelModel panel(sidePanelServices(*bench.f->client.get()));
        s.setSidePanel(&panel);
        s.toggleBrowser();
        QCOMPARE(panel.content()->web()->url, std::optional<QUrl>(bench.f->baseURL()));
        // Expanded while open; closing and opening again below must not reset it.
        panel.toggleExpanded();
        s.toggleBrowser();
        QVERIFY(!panel.content());
        QVERIFY(panel.isExpanded());
        s.toggleBrowser();
        QVERIFY(panel.content());
        QVERIFY(panel.isExpanded());
        s.toggleBrowser();
        QVERIFY(!panel.content());
        // Opened and closed without the toggle, to show that the panel's last address counts
        // however it was reached, and that it comes before the service's.
        panel.openWeb(QUrl(QStringLiteral("https://example.com/last")));
        panel.close();
        s.toggleBrowser();
        QCOMPARE(panel.content()->id(), QStringLiteral("web|https://example.com/last"));
    }
};

// The class with Q_OBJECT stands in this source file and not in a header, so its moc output is
// included right after this line.
QTEST_MAIN(tst_ChatScreenModel)
#include "tst_ChatScreenModel.moc"
