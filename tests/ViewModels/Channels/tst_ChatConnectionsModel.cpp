// The connections model of one employee: the order in which a load applies its answers and the
// first failure it shows, the lists a failure leaves alone, the provider taken from the phone
// line, the one busy action, the phone form's fate, the sign-in's failures, and the channel
// lists that land late.

#include "HeldReply.h"
#include "IdsOf.h"
#include "TestSupport.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"

#include "Models/Channels/BrowserServiceCatalog.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/AddressOpener.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// The employee id in this path has to match the one init() gives the model, or the scripted
// replies are never reached.
const std::string channelsPath = "/api/v2/custom-agents/e1/channels";
const std::string accountsPath = "/api/v2/connected-accounts";
const std::string computerPath = "/api/v2/user/computer";
const std::string historyPath = "/api/v2/user/computer/history";
const std::string telnyxPath = "/api/v2/user/telnyx-channels";

// The engine name lands in the provider field, which decides whether a sign-in must switch engines
// first. The one hand-over site is what later makes Instagram read as pending.
std::string computerReply(const char* engine)
{
    // Joined as bytes: GCC 12 misreads the bounds of a joined std::string here.
    return (QByteArray(R"({"ok": true, "computer": {"status": "idle", "provider": ")") + engine
            + R"(", "providers": [], "handoff_sites": [{"hostname": "www.instagram.com"}]}})")
        .toStdString();
}

// The failed phone line stands before the connected one on purpose: code that simply took the
// first phone channel would pick p0, and the tests expect p1.
const char* mailboxAndPhone =
    R"({"channels": [{"id": "m1", "channel_type": "email", "metadata": {"address": "a@x"}},)"
    R"( {"id": "p0", "channel_type": "plivo_voice", "status": "failed"},)"
    R"( {"id": "p1", "channel_type": "agentphone_voice", "status": "connected"}]})";

// A reply held back until the test lets it go.
void holdReply(LocalServer& server, const char* method, const std::string& path, HeldReply held, std::string body)
{
    // The handler waits on the server's side, so the test's own thread stays free to look at the
    // model in the middle of a request. It captures a copy of the held reply, and the release
    // called on the test's copy reaches it.
    server.handle(method, path, [held, body](const httplib::Request&, httplib::Response& res) {
        held.wait();
        res.set_content(body, "application/json");
    });
}

// Taken by its place in the catalogue, so a change in the order of the first services changes what
// these tests open. The scripted account's slug has to name the same service.
BrowserService linkedin()
{
    return BrowserServiceCatalog::primary().at(2);
}

} // namespace

// Each test drives a real model over real services against a local server. Replies are scripted
// per method and path, and a later script or handler for the same path takes over from the earlier
// one. Tests that look at a state in between hold a reply back, check the model, release the reply
// and then run the task to its end.
class TestChatConnectionsModel : public QObject {
    Q_OBJECT
    std::unique_ptr<LoopbackFixture> f;
    // Declared after the fixture so that it is destroyed first, because its services are built on
    // the fixture's client.
    std::unique_ptr<ChatConnectionsModel> model;

    // Scripts the four replies of a load that works throughout. Tests call it first and then
    // replace the one reply they are about.
    void scriptAll()
    {
        f->server.script("GET", channelsPath, {200, mailboxAndPhone});
        f->server.script("GET", accountsPath, {200, R"({"connected_accounts": [{"id": "a1", "connector_slug": "linkedin"}]})"});
        f->server.script("GET", computerPath, {200, computerReply("selfhosted")});
        f->server.script("GET", historyPath, {200, "{\"history\": [{\"id\": \"h1\", \"url\": \"https://a.example\"}]}"});
    }
    // Runs a whole load to its end. A failed check in here returns from this helper alone, so the
    // calling test goes on to its next line.
    void loadNow()
    {
        runTask(model->load());
        QVERIFY(!model->isLoading());
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<LoopbackFixture>();
        model = std::make_unique<ChatConnectionsModel>(
            QStringLiteral("e1"), QStringLiteral("Ada"),
            ChatConnectionsModel::Services{ChannelService(*f->client), GovernanceService(*f->client),
                                           ComputerService(*f->client), EmailInboxService(*f->client)});
    }
    void cleanup()
    {
        // The model goes before the fixture whose client its services were made from.
        model.reset();
        f.reset();
    }

    // One load fills all the lists, and the phone provider follows from the line that was picked:
    // agentphone_voice gives agentphone.
    void loadAppliesEverything()
    {
        scriptAll();
        loadNow();
        QCOMPARE(idsOf(model->channels()), (QStringList{"m1", "p0", "p1"}));
        QCOMPARE(model->emailChannel()->id, QStringLiteral("m1"));
        QCOMPARE(model->phoneChannel()->id, QStringLiteral("p1")); // the failed line is passed over
        QCOMPARE(model->phoneProviderId(), QStringLiteral("agentphone"));
        QCOMPARE(model->accounts().size(), 1);
        QVERIFY(!model->requiresSelfHostedSwitch());
        QCOMPARE(model->browseHistory().size(), 1);
        QVERIFY(!model->error());
        // The accounts path names no employee, so the id has to travel as a query parameter.
        QCOMPARE(f->server.requests("GET", accountsPath).front().params.find("agent_id")->second, std::string("e1"));
    }

    // Every list that loads is applied; the error is the first failure in the fixed order; the
    // visited pages' failure empties them and says nothing; a failed list keeps what it held.
    void loadShowsTheFirstFailureAndKeepsFailedLists()
    {
        scriptAll();
        loadNow();
        // The status is 200 but the channel has no type, so the reply fails when it is read, not
        // when it is fetched. That counts as a failure like the others and yields the "Unexpected
        // response" text.
        f->server.script("GET", channelsPath, {200, R"({"channels": [{"id": "x"}]})"});
        f->server.script("GET", accountsPath, {500, R"({"error": "Accounts are down"})"});
        f->server.script("GET", computerPath, {503, R"({"error": "The computer is asleep"})"});
        f->server.script("GET", historyPath, {500, R"({"error": "History is down"})"});
        loadNow();
        // All four requests fail in this load. The channels come first in the order, so their
        // message wins over those of the accounts and the computer.
        QVERIFY(model->error()->startsWith(QStringLiteral("Unexpected response")));
        QCOMPARE(idsOf(model->channels()), (QStringList{"m1", "p0", "p1"}));
        QCOMPARE(model->accounts().size(), 1);
        QVERIFY(model->computer());
        QVERIFY(model->browseHistory().isEmpty());

        // An empty list that loads is still an answer: it replaces the three channels held so far.
        // With the channels working, the accounts' failure moves up to be the first one and hides
        // the computer's.
        f->server.script("GET", channelsPath, {200, R"({"channels": []})"});
        loadNow();
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Accounts are down")));
        QVERIFY(model->channels().isEmpty());

        scriptAll();
        loadNow();
        QVERIFY(!model->error()); // the failure went when the load next worked
    }

    // Each row gives the one channel the employee has and the provider expected after the load.
    // The model starts on plivo, so a row expecting plivo shows that the channel left the choice
    // alone.
    void providerFromTheLine_data()
    {
        QTest::addColumn<QByteArray>("channels");
        QTest::addColumn<QString>("provider");
        QTest::newRow("generic voice") << QByteArray(R"({"channels": [{"id": "p", "channel_type": "voice"}]})") << "twilio";
        QTest::newRow("telnyx") << QByteArray(R"({"channels": [{"id": "p", "channel_type": "telnyx_voice"}]})") << "telnyx";
        // The error message alone disqualifies the line, even though it has no failed status;
        // otherwise the provider would have become vonage.
        QTest::newRow("line with an error") << QByteArray(R"({"channels": [{"id": "p", "channel_type": "vonage_voice", "error_message": "x"}]})")
                                            << "plivo";
        // Channel types are matched by exact case, so the capital T keeps this from counting as a
        // phone line.
        QTest::newRow("not a line") << QByteArray(R"({"channels": [{"id": "p", "channel_type": "Telnyx_voice"}]})") << "plivo";
    }
    void providerFromTheLine()
    {
        QFETCH(QByteArray, channels);
        QFETCH(QString, provider);
        scriptAll();
        f->server.script("GET", channelsPath, {200, channels.toStdString()});
        // Set before the load to a provider that no row's channel stands for, so a kept value and
        // a newly taken one can be told apart.
        model->setPhoneProviderId(QStringLiteral("plivo"));
        loadNow();
        QCOMPARE(model->phoneProviderId(), provider);
    }

    void aSecondLoadWhileOneRunsDoesNothing()
    {
        scriptAll();
        HeldReply held;
        // Replaces the channel reply scripted just above, which keeps the first load open for as
        // long as the test needs.
        holdReply(f->server, "GET", channelsPath, held, mailboxAndPhone);
        auto first = model->load();
        QVERIFY(model->isLoading());
        // The second load must come back by itself while the first is still held. If it waited for
        // the first one or sent its own request, this line would hang or the count below would be
        // two.
        runTask(model->load());
        QTRY_COMPARE(f->server.requests("GET", channelsPath).size(), size_t(1));
        held.release();
        runTask(std::move(first));
        QCOMPARE(f->server.requests("GET", channelsPath).size(), size_t(1));
        QCOMPARE(model->channels().size(), 3);
    }

    // The chat leaving ends the load: nothing it brings is written, and the next showing loads.
    void leavingEndsTheLoadQuietly()
    {
        scriptAll();
        HeldReply held;
        holdReply(f->server, "GET", channelsPath, held, mailboxAndPhone);
        auto first = model->load();
        // Waits until the request has reached the server, so that leaving happens in the middle of
        // a load and not before it has begun.
        QTRY_COMPARE(f->server.requests("GET", channelsPath).size(), size_t(1));
        model->leave();
        // Loading ends at the moment of leaving, without waiting for the reply that is still held.
        // The reply is released afterwards to show that its three channels are not written.
        QVERIFY(!model->isLoading());
        held.release();
        runTask(std::move(first));
        QVERIFY(model->channels().isEmpty());
        QVERIFY(!model->error());
        // The held handler is replaced by a plain reply, so the next load runs through as a first
        // one would.
        f->server.script("GET", channelsPath, {200, mailboxAndPhone});
        loadNow();
        QCOMPARE(model->channels().size(), 3);
    }

    // One action at a time: while the phone connects, another action sends nothing; success
    // reloads the channels and empties the form.
    void phoneConnectsOneActionAtATime()
    {
        scriptAll();
        f->server.script("GET", channelsPath, {200, R"({"channels": []})"});
        loadNow();
        model->setPhoneProviderId(QStringLiteral("telnyx"));
        model->setPhoneField(QStringLiteral("api_key"), QStringLiteral("KEY1"));
        QVERIFY(!model->phoneFormComplete());
        // A number made of blanks does not count as filled in, so the form stays incomplete
        // although both fields have a value.
        model->setPhoneField(QStringLiteral("phone_number"), QStringLiteral("  "));
        QVERIFY(!model->phoneFormComplete());
        // Connecting with an incomplete form ends without a request; the model checks this itself
        // and does not leave it to the view.
        runTask(model->connectPhone());
        QVERIFY(f->server.requests("POST", telnyxPath).empty());
        model->setPhoneField(QStringLiteral("phone_number"), QStringLiteral("+14155550100"));
        QVERIFY(model->phoneFormComplete());

        HeldReply held;
        holdReply(f->server, "POST", telnyxPath, held, R"({"ok": true})");
        // Scripted before the connection starts, since the model asks for the channels again as
        // soon as the post succeeds. The reply must carry the new line for the check on t1 below.
        f->server.script("GET", channelsPath,
                         {200, R"({"channels": [{"id": "t1", "channel_type": "telnyx_voice", "metadata": {"phone_number": "+14155550100"}}]})"});
        auto connecting = model->connectPhone();
        QCOMPARE(model->busyAction(), std::optional<QString>(QStringLiteral("phone")));
        // These three actions are run to their end while the phone's post is held. Each returns at
        // once because another action is busy, and the sign-in gives back no selection.
        runTask(model->provisionEmail());
        runTask(model->removeChannel(AgentChannel{QStringLiteral("x"), QStringLiteral("email")}));
        QVERIFY(!runTask(model->openBrowserLogin(linkedin(), false)));
        QVERIFY(f->server.requests("POST", "/api/v2/user/email-channels").empty());
        QCOMPARE(f->server.requests("POST", computerPath).size(), size_t(0));
        held.release();
        runTask(std::move(connecting));
        // The busy action is cleared only after the reload, so by now the new line, the emptied
        // form and the free state are all in place together.
        QVERIFY(!model->busyAction());
        QCOMPARE(model->phoneChannel()->id, QStringLiteral("t1"));
        QVERIFY(model->phoneFields().isEmpty());
        QVERIFY(!model->error());
    }

    // Each answer is applied in its turn: the channels show while the accounts are still on
    // their way, and the history is asked for only once the browser's state is in.
    void answersLandInTheirTurn()
    {
        scriptAll();
        HeldReply held;
        // Holding the accounts splits the load in two: what comes before them must already show,
        // and what comes after them must not have been asked for.
        holdReply(f->server, "GET", accountsPath, held, R"({"connected_accounts": []})");
        auto loading = model->load();
        QTRY_COMPARE(model->channels().size(), 3);
        QVERIFY(model->isLoading());
        // The history request would be visible here if the load sent all its requests at the same
        // time.
        QVERIFY(f->server.requests("GET", historyPath).empty());
        held.release();
        runTask(std::move(loading));
        QCOMPARE(f->server.requests("GET", historyPath).size(), size_t(1));
        QVERIFY(!model->isLoading());
    }

    // The line was made but the list could not be read again: the credentials go all the same,
    // and the reload's failure is shown.
    void aMadeLineDropsTheFormEvenWhenTheReloadFails()
    {
        model->setPhoneProviderId(QStringLiteral("agentphone"));
        model->setPhoneField(QStringLiteral("api_key"), QStringLiteral("ap_secret"));
        f->server.script("POST", "/api/v2/user/agentphone-channels", {200, R"({"ok": true})"});
        // The post succeeds and the reload fails. Clearing the form must therefore hang on the
        // post's result and not on the reload's, or the key would stay in the model after it had
        // served its purpose.
        f->server.script("GET", channelsPath, {503, R"({"error": "Channels are busy"})"});
        runTask(model->connectPhone());
        QVERIFY(model->phoneFields().isEmpty());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Channels are busy")));
        QVERIFY(!model->busyAction());
    }

    // The counterpart of the made line: a refused post leaves the typed values in place so the
    // user can correct them, shows the service's own message and frees the busy action.
    void refusedPhoneKeepsTheForm()
    {
        model->setPhoneProviderId(QStringLiteral("agentphone"));
        model->setPhoneField(QStringLiteral("api_key"), QStringLiteral("ap_invalid"));
        // Which fields are required depends on the provider. Telnyx also needed a phone number
        // above, while agentphone is complete with its key.
        QVERIFY(model->phoneFormComplete()); // the key alone is required
        f->server.script("POST", "/api/v2/user/agentphone-channels",
                         {422, R"({"error": "AgentPhone did not accept these credentials."})"});
        runTask(model->connectPhone());
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("AgentPhone did not accept these credentials.")));
        QCOMPARE(model->phoneFields().value(QStringLiteral("api_key")), QStringLiteral("ap_invalid"));
        QVERIFY(!model->busyAction());
        QVERIFY(f->server.requests("GET", channelsPath).empty()); // no reload after a refusal
    }

    void removalNamesItsChannel()
    {
        // The deletion is held so that the busy action can be read while it runs; it would be gone
        // again once the task had ended.
        HeldReply held;
        holdReply(f->server, "DELETE", channelsPath + "/m1", held, R"({"ok": true})");
        f->server.script("GET", channelsPath, {200, R"({"channels": []})"});
        auto removing = model->removeChannel(AgentChannel{QStringLiteral("m1"), QStringLiteral("email")});
        // The action carries the channel's id, here remove-m1, so a view can tell which channel is
        // being removed.
        QCOMPARE(model->busyAction(), std::optional<QString>(QStringLiteral("remove-m1")));
        held.release();
        runTask(std::move(removing));
        QVERIFY(!model->busyAction());
    }

    void mailboxPrefixIsTrimmed()
    {
        f->server.script("POST", "/api/v2/user/email-channels", {200, R"({"ok": true})"});
        f->server.script("GET", channelsPath, {200, R"({"channels": []})"});
        // Three blanks trim down to nothing, and an empty prefix is left out of the request
        // altogether instead of being sent as an empty value.
        model->setEmailLocalPart(QStringLiteral("   "));
        runTask(model->provisionEmail());
        const auto sent = f->server.requests("POST", "/api/v2/user/email-channels");
        QCOMPARE(sent.size(), size_t(1));
        QVERIFY(sent.front().body.find("local_part") == std::string::npos);
    }

    // An older channel list that lands after a newer one is dropped: the removed mailbox does
    // not come back.
    void aLateListDoesNotBringARemovedMailboxBack()
    {
        scriptAll();
        HeldReply held;
        // The counter is shared between the test and the handler, and it is atomic because the
        // handler runs on the server's threads while the test reads it.
        auto calls = std::make_shared<std::atomic<int>>(0);
        // The load's list is held back; the removal's reload answers at once without the mailbox.
        f->server.handle("GET", channelsPath, [held, calls](const httplib::Request&, httplib::Response& res) {
            // The first request belongs to the load and gets the old list, late. Every later
            // request gets the list without the mailbox, at once.
            if (++*calls == 1) {
                held.wait();
                res.set_content(mailboxAndPhone, "application/json");
                return;
            }
            res.set_content(R"({"channels": [{"id": "p1", "channel_type": "agentphone_voice"}]})", "application/json");
        });
        f->server.script("DELETE", channelsPath + "/m1", {200, R"({"ok": true})"});
        auto loading = model->load();
        // The load's request has to be the first to arrive. Without this wait the removal's reload
        // could take its place in the count and be the one held back.
        QTRY_COMPARE(calls->load(), 1);
        runTask(model->removeChannel(AgentChannel{QStringLiteral("m1"), QStringLiteral("email")}));
        QCOMPARE(idsOf(model->channels()), QStringList{"p1"});
        // Now the older reply arrives, carrying m1. The list asked for later has already been
        // applied, so this one must be dropped and the channels stay at p1 alone.
        held.release();
        runTask(std::move(loading));
        QCOMPARE(idsOf(model->channels()), QStringList{"p1"});
        QVERIFY(!model->emailChannel());
        QCOMPARE(model->accounts().size(), 1); // the rest of the load still lands
    }

    // Each row is a successful reply to opening the browser, and the flag says whether it yields a
    // view to show. A reply can succeed and still be unusable.
    void signInFailures_data()
    {
        QTest::addColumn<QByteArray>("openReply");
        QTest::addColumn<bool>("selection");
        QTest::newRow("no live view") << QByteArray(R"({"ok": true, "session_id": "s1"})") << false;
        // An address is there, but its scheme is not one for a web page, so it is treated exactly
        // as if no live view had come.
        QTest::newRow("not a web address") << QByteArray("{\"ok\": true, \"live_view_url\": \"file:///etc/passwd\"}") << false;
        QTest::newRow("javascript") << QByteArray(R"json({"ok": true, "live_view_url": "javascript:alert(1)"})json") << false;
        QTest::newRow("viewer") << QByteArray("{\"ok\": true, \"live_view_url\": \"https://live.example/vnc.html\", \"session_id\": \"s1\"}")
                                << true;
    }
    // An unusable view gives no selection, sets the one fixed text and leaves the computer's state
    // alone. A usable one gives a selection and reloads that state.
    void signInFailures()
    {
        QFETCH(QByteArray, openReply);
        QFETCH(bool, selection);
        f->server.script("POST", computerPath, {200, openReply.toStdString()});
        f->server.script("GET", computerPath, {200, computerReply("selfhosted")});
        const BrowserService service = linkedin();
        const std::optional<LiveBrowserSelection> opened = runTask(model->openBrowserLogin(service, false));
        QCOMPARE(opened.has_value(), selection);
        QVERIFY(!model->busyAction());
        if (!selection) {
            QCOMPARE(model->error(), std::optional<QString>(ChatConnectionsModel::noLiveViewText));
            QVERIFY(f->server.requests("GET", computerPath).empty()); // not reloaded
            return;
        }
        QCOMPARE(opened->title, std::optional<QString>(QStringLiteral("Sign in to ") + service.label));
        QVERIFY(opened->isHandoff);
        QCOMPARE(opened->sessionId, QStringLiteral("s1"));
        // The scripted address has no such parameter, so it was added on the way from the reply to
        // the selection.
        QVERIFY(opened->url.toString().contains(QStringLiteral("autoconnect=true")));
        QCOMPARE(opened->agentName, std::optional<QString>(QStringLiteral("Ada")));
        // No load has run in this test; the computer's state is known because a successful opening
        // fetched it.
        QVERIFY(model->computer());
    }

    void aFailedSwitchOpensNothing()
    {
        // Refuses every post to this path. With the switch requested, the engine change goes
        // first, so its refusal must stop the opening from being sent at all.
        f->server.handle("POST", computerPath, [](const httplib::Request&, httplib::Response& res) {
            res.status = 400;
            res.set_content(R"({"error": "Unknown engine"})", "application/json");
        });
        QVERIFY(!runTask(model->openBrowserLogin(linkedin(), true)));
        QCOMPARE(model->error(), std::optional<QString>(QStringLiteral("Unknown engine")));
        // One post in total, and its body is the engine change. A second one would mean the
        // sign-in had been tried on the old engine.
        QCOMPARE(f->server.requests("POST", computerPath).size(), size_t(1));
        QVERIFY(f->server.requests("POST", computerPath).front().body.find("set-provider") != std::string::npos);
    }

    // The further services are searched by label or main host, trimmed and in any case; a
    // service's state follows the loaded accounts, the hand-over sites and the viewer's reports.
    void servicesSearchAndState()
    {
        const auto searched = [this](const QString& query) {
            model->setServiceQuery(query);
            QStringList out;
            for (const BrowserService& s : model->filteredMoreServices())
                out << s.id;
            return out;
        };
        QCOMPARE(searched(QStringLiteral("  GOOGLE \n")), (QStringList{"google", "google-maps", "google-ads"}));
        QCOMPARE(searched(QStringLiteral("sellercentral")), QStringList{"amazon"}); // the host alone
        QCOMPARE(searched(QString()).size(), 14);
        // An unknown engine counts as needing the switch, so a pick made before the first load
        // asks and does not assume.
        QVERIFY(model->requiresSelfHostedSwitch()); // nothing known of the browser yet

        scriptAll();
        loadNow();
        QVERIFY(!model->requiresSelfHostedSwitch());
        // Looks the service up by id in both catalogue lists, the first services and the further
        // ones, and reads its state from the model.
        const auto stateOf = [this](const QString& id) {
            for (const QList<BrowserService>* list : {&BrowserServiceCatalog::primary(), &BrowserServiceCatalog::more()})
                for (const BrowserService& s : *list)
                    if (s.id == id)
                        return model->serviceState(s);
            return BrowserConnectionState::Disconnected;
        };
        // Three sources in turn: Instagram is listed as a hand-over site, LinkedIn has a connected
        // account, and x appears in neither.
        QCOMPARE(stateOf(QStringLiteral("instagram")), BrowserConnectionState::Pending);
        QCOMPARE(stateOf(QStringLiteral("linkedin")), BrowserConnectionState::Connected);
        QCOMPARE(stateOf(QStringLiteral("x")), BrowserConnectionState::Disconnected);
        // The reported host differs in case and has a leading www, yet it must match the service
        // whose host is x.com.
        model->applyBrowserAuth(QStringLiteral("www.X.com"), true);
        QCOMPARE(stateOf(QStringLiteral("x")), BrowserConnectionState::Connected);
        model->clearBrowserAuth();
        QCOMPARE(stateOf(QStringLiteral("x")), BrowserConnectionState::Disconnected);
    }

    // Counts the change signals: the first report is one, the same host and value in another
    // spelling adds none, the flag turned to false makes two, the first clearing three, and the
    // second clearing nothing.
    void browserAuthIsNormalisedAndWrittenOnlyOnChange()
    {
        QSignalSpy changed(model.get(), &ChatConnectionsModel::changed);
        model->applyBrowserAuth(QStringLiteral("WWW.LinkedIn.com"), true);
        model->applyBrowserAuth(QStringLiteral("linkedin.com"), true);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model->browserAuth(), (QHash<QString, bool>{{QStringLiteral("linkedin.com"), true}}));
        model->applyBrowserAuth(QStringLiteral("www.linkedin.com"), false);
        // A report of not being signed in is stored as false under the same host; it does not
        // remove the entry.
        QCOMPARE(model->browserAuth().size(), 1);
        model->clearBrowserAuth();
        model->clearBrowserAuth();
        QCOMPARE(changed.size(), 3);
    }

    // The viewer's sign-in reports count only with a text object and a flag; the end of the
    // live view drops them all, and an empty map is not written again.
    void liveViewNotices_data()
    {
        QTest::addColumn<QVariantMap>("payload");
        QTest::addColumn<bool>("applied");
        const QString object = NotificationNames::objectKey;
        const QString flag = NotificationNames::authenticatedKey;
        QTest::newRow("host and flag") << QVariantMap{{object, QStringLiteral("x.com")}, {flag, true}} << true;
        QTest::newRow("object not text") << QVariantMap{{object, 42}, {flag, true}} << false;
        QTest::newRow("no flag") << QVariantMap{{object, QStringLiteral("x.com")}} << false;
        QTest::newRow("flag not a flag") << QVariantMap{{object, QStringLiteral("x.com")}, {flag, QStringLiteral("yes")}}
                                         << false;
    }
    // Posts to a hub the model observes. Expiry with nothing stored must raise no change, a usable
    // report raises one and the expiry after it another, so the total is two for the good row and
    // none for the others.
    void liveViewNotices()
    {
        QFETCH(QVariantMap, payload);
        QFETCH(bool, applied);
        NotificationHub hub;
        model->observeLiveView(&hub);
        QSignalSpy changed(model.get(), &ChatConnectionsModel::changed);
        // Posted before any report, so an expiry that always wrote the empty map would show up as
        // a change here.
        hub.post(NotificationNames::orvnLiveViewExpired); // empty already: nothing written
        QCOMPARE(changed.size(), 0);
        hub.post(NotificationNames::orvnBrowserAuthState, payload);
        QCOMPARE(model->browserAuth().size(), applied ? 1 : 0);
        QCOMPARE(changed.size(), applied ? 1 : 0);
        hub.post(NotificationNames::orvnLiveViewExpired);
        QVERIFY(model->browserAuth().isEmpty());
        QCOMPARE(changed.size(), applied ? 2 : 0);
    }

    // Without the self-hosted engine a pick waits for consent: refusing sends nothing and the
    // same pick asks again; consent switches first. With it, the sign-in opens at once.
    void signInAsksBeforeSwitching()
    {
        NotificationHub hub;
        int dismissed = 0;
        hub.subscribe(NotificationNames::orvnDismissHeaderPopovers, this, [&dismissed](const QVariantMap&) { ++dismissed; });
        QList<LiveBrowserSelection> shown;
        // The callback takes the place of the view that would show the sign-in, and the hub given
        // with it is where the model asks for the popovers to close.
        model->setSignInTarget([&shown](const LiveBrowserSelection& s) { shown.append(s); }, &hub);
        QSignalSpy asked(model.get(), &ChatConnectionsModel::providerSwitchAsked);
        // Shared with the handler so that the test can swap the reply to an opening later on
        // without installing a new handler.
        auto opened = std::make_shared<std::string>(
            "{\"ok\": true, \"live_view_url\": \"https://live.example/vnc.html\", \"session_id\": \"s1\"}");
        // Engine change and opening are posts to the same path and are told apart by the body, so
        // one handler has to answer both.
        f->server.handle("POST", computerPath, [opened](const httplib::Request& req, httplib::Response& res) {
            if (req.body.find("set-provider") != std::string::npos)
                res.set_content(R"({"ok": true})", "application/json");
            else
                res.set_content(*opened, "application/json");
        });
        // Read again once the sign-in has opened. It reports the self-hosted engine, and that is
        // why the next pick needs no consent.
        f->server.script("GET", computerPath, {200, computerReply("selfhosted")});

        model->requestLogin(linkedin());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(model->pendingProviderSwitch()->id, linkedin().id);
        model->cancelProviderSwitch();
        QVERIFY(!model->pendingProviderSwitch());
        // Confirming after a refusal must be harmless: with no service pending, there is nothing
        // to switch for and no action starts.
        model->confirmProviderSwitch(); // nothing waits any more
        QVERIFY(!model->busyAction());
        model->requestLogin(linkedin());
        QCOMPARE(asked.size(), 2);
        // Two picks, one refusal and one empty confirmation have passed, and the service has still
        // not been contacted.
        QVERIFY(f->server.requests("POST", computerPath).empty());

        model->confirmProviderSwitch();
        QVERIFY(!model->pendingProviderSwitch());
        // Confirming returns no task to run, so the test waits for the selection to arrive. By
        // then the popovers have been asked to close once.
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(dismissed, 1);
        const auto posts = f->server.requests("POST", computerPath);
        // Two posts from one consent: the engine change first, then the opening.
        QCOMPARE(posts.size(), size_t(2));
        QVERIFY(posts.front().body.find("set-provider") != std::string::npos);
        QCOMPARE(shown.front().sessionId, QStringLiteral("s1"));

        // The engine is self-hosted now: the next pick opens directly, without the switch.
        QVERIFY(!model->requiresSelfHostedSwitch());
        *opened = R"({"ok": true, "session_id": "s2"})"; // no live view
        model->requestLogin(linkedin());
        QCOMPARE(asked.size(), 2);
        QTRY_VERIFY(!model->busyAction());
        const auto again = f->server.requests("POST", computerPath);
        // Two posts from before and one from this pick. The last one is an opening, so the engine
        // was not changed a second time.
        QCOMPARE(again.size(), size_t(3));
        QVERIFY(again.back().body.find("set-provider") == std::string::npos);
        // A sign-in without a live view shows nothing and leaves the popovers open.
        QCOMPARE(shown.size(), 1);
        // Both counts stay at one: the popovers are dismissed for a sign-in that is really shown,
        // so the error remains visible where the pick was made.
        QCOMPARE(dismissed, 1);
        QCOMPARE(model->error(), std::optional<QString>(ChatConnectionsModel::noLiveViewText));
    }

    // The first four are never searched; the further fourteen by label or main host, the
    // text trimmed and in any case; nothing found is an empty list.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("found");
        // The order matters, because results are compared as lists: a search keeps the catalogue's
        // order, which is why google-ads follows google-maps even with entries between them in the
        // full list.
        const QStringList all{"google", "instagram", "facebook", "yelp", "amazon", "google-maps", "trustpilot",
                              "airbnb", "tripadvisor", "reddit", "snapchat", "shopify", "google-ads", "threads"};
        QTest::newRow("empty") << QString() << all;
        // Trimming leaves an empty query, which means no filter and so the full list, not a search
        // that finds nothing.
        QTest::newRow("only blanks") << QStringLiteral("  \t\n ") << all;
        QTest::newRow("google in capitals between blanks") << QStringLiteral("  GOOGLE  ")
                                                           << QStringList{"google", "google-maps", "google-ads"};
        QTest::newRow("a first service's name") << QStringLiteral("telegram") << QStringList();
        QTest::newRow("the host alone") << QStringLiteral("sellercentral") << QStringList{"amazon"};
        // A match may lie anywhere in the host, so a piece from its middle is enough.
        QTest::newRow("a host's part") << QStringLiteral("ads.google") << QStringList{"google-ads"};
        QTest::newRow("label in any case") << QStringLiteral("InStAgRaM") << QStringList{"instagram"};
        QTest::newRow("inside a label") << QStringLiteral("advis") << QStringList{"tripadvisor"};
        QTest::newRow("nothing") << QStringLiteral("myspace") << QStringList();
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, found);
        model->setServiceQuery(query);
        QCOMPARE(idsOf(model->filteredMoreServices()), found);
        // Trimming and the change of case apply to the comparison alone. Writing the trimmed text
        // back would alter the field while the user is typing.
        QCOMPARE(model->serviceQuery(), query); // kept as typed
    }

    // A row reads its service's state; only the service being opened shows the spinner.
    void serviceRows()
    {
        scriptAll();
        loadNow();
        // Picked by position in the catalogue; the texts checked below hold only while Instagram
        // and x stand at these places.
        const BrowserService& instagram = BrowserServiceCatalog::more().at(1);
        const BrowserService& x = BrowserServiceCatalog::primary().at(3);
        ServiceRowState pending = model->serviceRow(instagram);
        QCOMPARE(pending.state, BrowserConnectionState::Pending);
        QCOMPARE(pending.status, QStringLiteral("Browser open \u2014 sign-in not verified"));
        QCOMPARE(pending.toolTip, QStringLiteral("Open instagram.com in the employee browser"));
        QCOMPARE(pending.accessibleName, QStringLiteral("Instagram, Browser open \u2014 sign-in not verified"));
        QCOMPARE(model->serviceRow(linkedin()).status, QStringLiteral("Signed in"));
        // A service that is not connected shows its host as the status line, since there is no
        // state to report.
        QCOMPARE(model->serviceRow(x).status, QStringLiteral("x.com"));
        QVERIFY(!model->serviceRow(x).busy);

        HeldReply held;
        // Holding the opening keeps x busy long enough to read its row and to compare it with
        // another service's row in the same moment.
        holdReply(f->server, "POST", computerPath, held, R"({"ok": true})");
        auto opening = model->openBrowserLogin(x, false);
        QVERIFY(model->serviceRow(x).busy);
        QVERIFY(!model->serviceRow(linkedin()).busy);
        QCOMPARE(model->serviceRow(x).status, QStringLiteral("x.com")); // busy is not signed in
        held.release();
        // The reply has no live view, so the opening fails; the spinner has to go in that case
        // too.
        QTRY_VERIFY(!model->busyAction());
        QVERIFY(!model->serviceRow(x).busy);
    }

    // At most twelve pages, in the service's order, under the whole name in capitals.
    void trailIsCappedUnderTheName()
    {
        // Replaces the model from init() to get a name with two spaces in it. The heading must
        // keep both, so the name is put in capitals but not tidied or cut to its first word.
        model = std::make_unique<ChatConnectionsModel>(
            QStringLiteral("e1"), QStringLiteral("Ada  de Vries"),
            ChatConnectionsModel::Services{ChannelService(*f->client), GovernanceService(*f->client),
                                           ComputerService(*f->client), EmailInboxService(*f->client)});
        QCOMPARE(model->trailHeading(), QStringLiteral("WHERE ADA  DE VRIES HAS BEEN"));
        // Before any load there are no pages, and the trail is empty while the heading can already
        // be read.
        QVERIFY(model->browseTrail().isEmpty());
        scriptAll();
        QJsonArray pages;
        // Thirty pages are well past the limit of twelve. The model keeps all thirty and the cut
        // is made when the trail is asked for, so v0 to v11 are shown.
        for (int i = 0; i < 30; ++i)
            pages.append(QJsonObject{{"id", QStringLiteral("v%1").arg(i)},
                                     {"url", QStringLiteral("https://site%1.example/").arg(i)}});
        f->server.script("GET", historyPath,
                         {200, QJsonDocument(QJsonObject{{"history", pages}}).toJson().toStdString()});
        loadNow();
        QCOMPARE(model->browseHistory().size(), 30);
        const QList<BrowseTrailLine> trail = model->browseTrail();
        QCOMPARE(trail.size(), 12);
        QCOMPARE(trail.first().id, QStringLiteral("v0"));
        QCOMPARE(trail.last().id, QStringLiteral("v11"));
        // The scripted pages have no title, so the label falls back to the host.
        QCOMPARE(trail.last().label, QStringLiteral("site11.example"));
    }

    // Only a web address leaves for the user's browser.
    void trailOpenRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << QStringLiteral("https://www.example.com/a?b=1") << true;
        QTest::newRow("http") << QStringLiteral("http://example.org/") << true;
        QTest::newRow("scheme in capitals") << QStringLiteral("HTTPS://example.org/") << true;
        // The scheme is compared as a whole; a test for the first letters alone would let this
        // address through.
        QTest::newRow("begins with http only") << QStringLiteral("httpx://example.org/") << false;
        QTest::newRow("mail") << QStringLiteral("mailto:ada@example.com") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("no address") << QStringLiteral("not an address") << false;
        // The scheme is right but the host is empty, so there is no site to open and the address
        // is refused.
        QTest::newRow("no host") << QStringLiteral("https:///path") << false;
    }
    void trailOpenRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        QList<QUrl> handed;
        // A recorder takes the place of the real opener, so no browser starts and the test can see
        // exactly which addresses were handed over.
        AddressOpener::setOpener([&handed](const QUrl& address) { handed.append(address); });
        const bool result = ChatConnectionsModel::openTrailEntry(url);
        // The recorder refers to a local list, so it is taken out again before the first check. A
        // failing check returns from the test at once and would otherwise leave it installed.
        AddressOpener::setOpener({});
        QCOMPARE(result, opened);
        QCOMPARE(handed.size(), opened ? 1 : 0);
        if (opened)
            QCOMPARE(handed.front(), QUrl(url));
    }

    void switchMessageNamesTheService()
    {
        QCOMPARE(ChatConnectionsModel::switchMessage(),
                 QStringLiteral("Online sign-in uses Varnel\u2019s self-hosted browser. Switching browser engines clears "
                                "the current engine\u2019s saved profile and active session."));
    }
};

// Supplies a main without a graphical application, so these tests run where there is no display
// while the event loop their tasks need is still there.
QTEST_GUILESS_MAIN(TestChatConnectionsModel)
#include "tst_ChatConnectionsModel.moc"
