// The apps model over a loopback service: the searches, the account names and the actions'
// texts, one action at a time, one load per employee and one request at a time, only the
// employee picked last written, and what a failed or unreadable read leaves.

#include "HeldReply.h"
#include "TestSupport.h"

#include "ViewModels/Settings/AppsSettingsModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <map>
#include <mutex>

namespace {

// The name is the id in upper case, so "ada" is named "ADA". The two never coincide, and a request
// that carried the name where the id belongs would fail the agent_id checks.
Agent agent(const QString& id)
{
    Agent a;
    a.id = id;
    a.name = id.toUpper();
    return a;
}

// U+2068 and U+2069 are Unicode's first-strong isolate and its closing mark. They keep a
// right-to-left name from reordering the sentence around it, and the expected texts have to
// contain them, since QCOMPARE sees these invisible characters too.
QString isolated(const QString& name)
{
    return QStringLiteral("\u2068") + name + QStringLiteral("\u2069");
}

// Reading and disconnecting accounts share this path and differ only in method, which is why
// replies and gates are keyed by method and path together.
const std::string accountsPath = "/api/v2/connected-accounts";
const std::string connectPath = "/api/v2/connected-accounts/nango-api-key";
const std::string connectorsPath = "/api/v2/connectors";
const std::string payoutsPath = "/api/v2/user/payment-accounts";
const std::string keysPath = "/api/v2/user/external-api-keys";
const std::string catalogPath = "/api/v2/user/external-api-keys/catalog";

// Tests pick from this list by position: at(0) is Gmail and at(1) is Pipedrive. The uneven entries
// are deliberate input: the category is "CRM" in one and "crm" in another, Zendesk has none, and
// its slug holds a word its name lacks. Reordering or evening them out changes what the search
// rows prove.
const char* connectors = R"({"connectors": [
    {"id": "c1", "name": "Gmail", "slug": "gmail", "category": "email", "auth_type": "OAUTH2"},
    {"id": "c2", "name": "Pipedrive", "slug": "pipedrive", "category": "CRM", "nango_auth_type": "API_KEY"},
    {"id": "c3", "name": "Zendesk", "slug": "zendesk-support", "nango_auth_type": "BASIC"},
    {"id": "c4", "name": "HubSpot", "slug": "HUBSPOT", "category": "crm"}]})";
// OpenWeather has to stay first, because the key actions use apiCatalog().at(0) and expect its
// label in the texts. SerpApi is the entry hidden by the key the bench stores.
const char* catalog = R"({"entries": [
    {"slug": "openweather", "label": "OpenWeather", "summary": "Forecasts", "category": "climate"},
    {"slug": "serpapi", "label": "SerpApi", "summary": "Search results"},
    {"slug": "airtable", "label": "Airtable"}]})";

// Replies by method and path (the query left out), each held back while the test holds it.
struct Gates {
    // Guards the four maps below. The handlers run on the server's threads while the test thread
    // changes replies and adds gates.
    std::mutex mutex;
    // An entry is made by hold() and never removed, so a later request with the same key meets the
    // same gate again. Tests release their own copy of a gate, which therefore has to share its
    // state with the one stored here.
    std::map<std::pair<std::string, std::string>, HeldReply> held;
    // Looked up with operator[], so a key that was never answered yields status 0 and an empty
    // body. The Bench constructor fills in a reply for every route it registers.
    std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> replies;
    // Replies for the accounts by the employee asked for.
    std::map<std::string, std::pair<int, std::string>> accounts;
    // Keyed by the agent_id of the request. Holding one employee's accounts leaves another's free
    // to arrive, which the tests of overlapping loads depend on.
    std::map<std::string, HeldReply> heldAccounts;
};

// Member order matters. The model is built from the fixture's client and address, so it comes
// after the fixture, and members are destroyed in reverse, so the model goes before the client and
// server it was built on. The gates are shared because the handlers keep their own reference,
// which stays valid while the server shuts down after this member is gone.
struct Bench {
    LoopbackFixture f;
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
    // Held by pointer so that a test can destroy the model while the server and a pending request
    // live on.
    std::unique_ptr<AppsSettingsModel> model = std::make_unique<AppsSettingsModel>(
        AppsSettingsModel::Services{GovernanceService(*f.client), ExternalKeysService(*f.client), f.client->baseURL()});

    Bench()
    {
        for (const auto& [method, path] : std::initializer_list<std::pair<std::string, std::string>>{
                 {"GET", accountsPath}, {"POST", connectPath}, {"DELETE", accountsPath}, {"GET", connectorsPath},
                 {"GET", payoutsPath}, {"GET", keysPath}, {"POST", keysPath}, {"GET", catalogPath}})
            route(method, path);
        f.server.route("DELETE", keysPath + "/.*", [gates = gates](const httplib::Request&, httplib::Response& res) {
            reply(*gates, {"DELETE", keysPath + "/*"}, res);
        });
        // These defaults give the sizes the later tests count on: no accounts, one payout account,
        // one key, four connectors and three catalogue entries. The stored key's slug is upper
        // case while the catalogue's is lower case, so hiding SerpApi only works if case is
        // ignored.
        answer("GET", accountsPath, 200, R"({"connected_accounts": []})");
        answer("GET", connectorsPath, 200, connectors);
        answer("GET", payoutsPath, 200, R"({"payment_accounts": [{"id": "p1", "provider": "paddle"}]})");
        answer("GET", keysPath, 200, R"({"external_api_keys": [{"id": "k1", "slug": "SERPAPI"}]})");
        answer("GET", catalogPath, 200, catalog);
        for (const auto& write : {std::pair<std::string, std::string>{"POST", connectPath}, {"DELETE", accountsPath},
                                  {"POST", keysPath}, {"DELETE", keysPath + "/*"}})
            answer(write.first, write.second, 200, "{}");
    }
    // Picks the answer under the lock, then waits outside it. The body is therefore fixed when the
    // request arrives, and calling answer() while a reply is held changes only later requests.
    static void reply(Gates& gates, const std::pair<std::string, std::string>& key, httplib::Response& res,
                      const std::string& agentId = {})
    {
        HeldReply gate;
        bool held = false;
        std::pair<int, std::string> answer;
        {
            std::lock_guard lock(gates.mutex);
            answer = gates.replies[key];
            // Only the GET looks at the employee. A DELETE on the same path falls through to the
            // general reply, so accountsOf() never alters how a disconnect ends. An employee
            // without an entry also gets the general reply.
            if (key == std::pair<std::string, std::string>{"GET", accountsPath}) {
                if (auto a = gates.accounts.find(agentId); a != gates.accounts.end())
                    answer = a->second;
                if (auto g = gates.heldAccounts.find(agentId); g != gates.heldAccounts.end()) {
                    gate = g->second;
                    held = true;
                }
            }
            // Checked after the employee's gate and overrides it: if both exist, the request waits
            // only for this one.
            if (auto g = gates.held.find(key); g != gates.held.end()) {
                gate = g->second;
                held = true;
            }
        }
        // Waiting with the mutex held would stall every other handler and the test's own calls to
        // answer() or hold(). With A's accounts held, B's load could then never finish and the
        // test would hang before it reached release().
        if (held)
            gate.wait();
        res.status = answer.first;
        res.set_content(answer.second, "application/json");
    }
    void route(const std::string& method, const std::string& path)
    {
        // Method, path and gates are captured by value because the handler runs long after this
        // call has returned. A request without agent_id gives an empty string, which matches no
        // employee the tests set up and so gets the general reply.
        f.server.handle(method, path, [gates = gates, method, path](const httplib::Request& req, httplib::Response& res) {
            reply(*gates, {method, path}, res, req.get_param_value("agent_id"));
        });
    }
    void answer(const std::string& method, const std::string& path, int status, std::string body)
    {
        std::lock_guard lock(gates->mutex);
        gates->replies[{method, path}] = {status, std::move(body)};
    }
    void accountsOf(const std::string& agentId, int status, std::string body)
    {
        std::lock_guard lock(gates->mutex);
        gates->accounts[agentId] = {status, std::move(body)};
    }
    // Has to be called before the request it should catch, since a handler looks for a gate once,
    // on arrival. operator[] creates the gate on the first call, and a second call for the same
    // key returns the same one.
    HeldReply hold(const std::string& method, const std::string& path)
    {
        std::lock_guard lock(gates->mutex);
        return gates->held[{method, path}];
    }
    HeldReply holdAccountsOf(const std::string& agentId)
    {
        std::lock_guard lock(gates->mutex);
        return gates->heldAccounts[agentId];
    }
    // "GET /api/v2/connectors", in the order received.
    QStringList asked() const
    {
        QStringList out;
        for (const RecordedRequest& r : f.server.requests())
            out << QString::fromStdString(r.method + " " + r.path);
        return out;
    }
    // Does nothing further when Ada is already loaded, which some tests use to show that no
    // request follows. A failing QVERIFY in here marks the test as failed but returns only from
    // this helper, so the caller carries on.
    void loadAda()
    {
        runTask(model->load(agent(QStringLiteral("ada"))));
        QVERIFY(!model->isLoading());
    }
};

// Each part may be absent or present but empty, and the model treats the two differently: an
// absent provider gives "Connection", an empty one gives an empty name.
ConnectedAccount account(std::optional<QString> displayName, std::optional<QString> slug,
                         std::optional<QString> provider)
{
    ConnectedAccount a;
    a.id = QStringLiteral("a1");
    a.displayName = std::move(displayName);
    a.connectorSlug = std::move(slug);
    a.provider = std::move(provider);
    return a;
}

// Keeps the model's order, so comparing the result checks the order as well as which connectors
// are shown.
QStringList names(const QList<Connector>& list)
{
    QStringList out;
    for (const Connector& c : list)
        out << c.name;
    return out;
}

QStringList labels(const QList<ExternalApiCatalogEntry>& list)
{
    QStringList out;
    for (const ExternalApiCatalogEntry& e : list)
        out << e.label;
    return out;
}

} // namespace

// Every test that needs a model builds its own Bench, with its own server, so replies, gates and
// recorded requests never carry over from one test or data row to the next.
class TestAppsSettingsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the two searches keep, with Gmail connected and a key stored for SerpApi.
    void search_data()
    {
        // Column names and types have to match the QFETCH lines in the test exactly; a mismatch
        // shows only when the test runs, not when it compiles.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("connectors");
        QTest::addColumn<QStringList>("apis");
        QTest::newRow("empty: all but the connected")
            << QString() << QStringList{"Pipedrive", "Zendesk", "HubSpot"} << QStringList{"OpenWeather", "Airtable"};
        QTest::newRow("only spaces and tabs") << QStringLiteral("  \t ") << QStringList{"Pipedrive", "Zendesk", "HubSpot"}
                                              << QStringList{"OpenWeather", "Airtable"};
        // Pipedrive has "CRM" and HubSpot "crm", and neither name contains the word, so both are
        // found through the category alone with case ignored.
        QTest::newRow("crm by category, any case") << QStringLiteral("crm") << QStringList{"Pipedrive", "HubSpot"}
                                                   << QStringList();
        // The query shrinks to "zen", which is found inside "zendesk". Without the trimming, the
        // space and tab would keep it from matching anything.
        QTest::newRow("trimmed, lower-cased name") << QStringLiteral(" \tZEN ") << QStringList{"Zendesk"} << QStringList();
        // "support" occurs only in the slug "zendesk-support", so an empty result shows that
        // connector slugs are left out of the search.
        QTest::newRow("a connector's slug does not match") << QStringLiteral("support") << QStringList() << QStringList();
        QTest::newRow("an API by its slug, not summary or category")
            << QStringLiteral("openw") << QStringList() << QStringList{"OpenWeather"};
        QTest::newRow("an API's summary does not match") << QStringLiteral("forecast") << QStringList() << QStringList();
        QTest::newRow("an API's category does not match") << QStringLiteral("climate") << QStringList() << QStringList();
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, connectors);
        QFETCH(QStringList, apis);
        Bench b;
        // "GMAIL" has to hide the connector whose slug is "gmail". The second account has no slug
        // and must hide nothing, rather than match by accident or break the filter.
        b.accountsOf("ada", 200, R"({"connected_accounts": [{"id": "a1", "connector_slug": "GMAIL"}, {"id": "a2"}]})");
        b.loadAda();
        b.model->setConnectorQuery(query);
        b.model->setApiQuery(query);
        QCOMPARE(names(b.model->visibleConnectors()), connectors);
        QCOMPARE(labels(b.model->visibleApiEntries()), apis);
    }

    void mailFindsGmail()
    {
        // No accounts are set for Ada here, so Gmail is not connected and can appear in the list.
        // The query becomes "mail", which is part of both Gmail's name and its category "email".
        Bench b;
        b.loadAda();
        b.model->setConnectorQuery(QStringLiteral(" Mail "));
        QCOMPARE(names(b.model->visibleConnectors()), QStringList{QStringLiteral("Gmail")});
    }

    void accountName_data()
    {
        // The rows follow the order of choice: a non-empty display name, then a non-empty slug,
        // then the provider if there is one, then the fixed word. An empty text is skipped in the
        // first two places but not in the third.
        QTest::addColumn<std::optional<QString>>("displayName");
        QTest::addColumn<std::optional<QString>>("slug");
        QTest::addColumn<std::optional<QString>>("provider");
        QTest::addColumn<QString>("name");
        const std::optional<QString> none;
        const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
        QTest::newRow("display name") << text("help@shop.example") << text("gmail") << text("google")
                                      << QStringLiteral("help@shop.example");
        // "google-drive" becomes "Google Drive": the hyphen turns into a space and each word gets
        // a capital.
        QTest::newRow("empty display name: the slug, spaced and capitalised")
            << text("") << text("google-drive") << text("google") << QStringLiteral("Google Drive");
        QTest::newRow("slug lower-cased after the first letter") << none << text("GOOGLE-SHEETS") << none
                                                                 << QStringLiteral("Google Sheets");
        // The provider is shown exactly as it came, so "zendesk" keeps its small z, unlike a name
        // made from a slug.
        QTest::newRow("empty slug: the provider") << none << text("") << text("zendesk") << QStringLiteral("zendesk");
        QTest::newRow("an empty provider stays") << none << none << text("") << QString();
        QTest::newRow("nothing") << none << none << none << QStringLiteral("Connection");
    }
    void accountName()
    {
        QFETCH(std::optional<QString>, displayName);
        QFETCH(std::optional<QString>, slug);
        QFETCH(std::optional<QString>, provider);
        QFETCH(QString, name);
        QCOMPARE(AppsSettingsModel::accountName(account(displayName, slug, provider)), name);
    }

    // Each action's text on success and on failure; the failure's message is the service's.
    void actionTexts_data()
    {
        // In each row exactly one of notice and error is filled in. The test checks both, so an
        // action that set its own text but left a stray one in the other place would fail.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("error");
        const QString why = QStringLiteral("Nope.");
        QTest::newRow("connect") << "connect" << 200 << isolated("Gmail") + " connected." << QString();
        QTest::newRow("connect fails") << "connect" << 422 << QString()
                                       << "Could not connect " + isolated("Gmail") + " \u2014 " + why;
        // The test passes an account with an empty display name and the slug "google-drive", so
        // the text also proves that disconnect names the account the way accountName() does.
        QTest::newRow("disconnect by slug") << "disconnect" << 200 << isolated("Google Drive") + " disconnected."
                                            << QString();
        QTest::newRow("disconnect fails") << "disconnect" << 500 << QString()
                                          << "Could not disconnect " + isolated("Google Drive") + " \u2014 " + why;
        QTest::newRow("add key") << "connectApi" << 200 << isolated("OpenWeather") + " connected." << QString();
        QTest::newRow("add key fails") << "connectApi" << 409 << QString()
                                       << "Could not connect " + isolated("OpenWeather") + " \u2014 " + why;
        QTest::newRow("remove key without label: its slug") << "disconnectApi" << 200
                                                            << isolated("serpapi") + " disconnected." << QString();
        // Unlike the other three failures, this one has no "Could not" sentence in front: the
        // service's own message is the whole error.
        QTest::newRow("remove key fails: the message alone") << "disconnectApi" << 404 << QString() << why;
    }
    void actionTexts()
    {
        QFETCH(QString, action);
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(QString, error);
        Bench b;
        // The load has to come first, because connect and connectApi take their argument from the
        // loaded lists and at(0) on an empty list would assert.
        b.loadAda();
        const std::string failed = R"({"error": "Nope."})";
        const int sent = status;
        // All four writes get the same reply, so the branch below needs to choose only the action.
        // At 200 the body is an empty object; at any other status it carries the message expected
        // in the error.
        for (const auto& write : {std::pair<std::string, std::string>{"POST", connectPath}, {"DELETE", accountsPath},
                                  {"POST", keysPath}, {"DELETE", keysPath + "/*"}})
            b.answer(write.first, write.second, sent, sent == 200 ? "{}" : failed);
        // The payouts serve as the marker for a fresh read of the lists. Loading Ada has already
        // read them once, so a success brings the total to two and the difference to one, while a
        // refusal leaves the difference at zero.
        const qsizetype readsBefore = b.f.server.requests("GET", payoutsPath).size();
        if (action == u"connect")
            runTask(b.model->connect(b.model->connectors().at(0), QStringLiteral("key"), std::nullopt, std::nullopt));
        else if (action == u"disconnect")
            runTask(b.model->disconnect(account(QString(), QStringLiteral("google-drive"), std::nullopt)));
        else if (action == u"connectApi")
            runTask(b.model->connectApi(b.model->apiCatalog().at(0), QStringLiteral("key")));
        else {
            // The label is left unset, which is what makes the notice fall back to the slug
            // "serpapi".
            ExternalApiKey key;
            key.id = QStringLiteral("k1");
            key.slug = QStringLiteral("serpapi");
            runTask(b.model->disconnectApi(key));
        }
        QCOMPARE(b.model->notice(), notice);
        QCOMPARE(b.model->error().value_or(QString()), error);
        // value_or above would let an error that is present but empty pass as none, so presence is
        // checked separately.
        QCOMPARE(b.model->error().has_value(), !error.isEmpty());
        QVERIFY(!b.model->busy());
        // Only a success reads the lists again.
        QCOMPARE(qsizetype(b.f.server.requests("GET", payoutsPath).size()) - readsBefore, status == 200 ? 1 : 0);
    }

    // A labelled key is named by its label, even an empty one.
    void keyNamedByLabel()
    {
        // Here an empty label is used as it is, leaving the two isolate marks with nothing between
        // them. This differs from accounts, where an empty display name gives way to the slug.
        Bench b;
        b.loadAda();
        ExternalApiKey key;
        key.id = QStringLiteral("k1");
        key.slug = QStringLiteral("serpapi");
        key.label = QString();
        runTask(b.model->disconnectApi(key));
        QCOMPARE(b.model->notice(), isolated(QString()) + QStringLiteral(" disconnected."));
    }

    // While one action runs the other three send nothing.
    void oneActionAtATime()
    {
        Bench b;
        b.loadAda();
        HeldReply held = b.hold("POST", connectPath);
        // The action starts when called, and its task is kept so that it can be finished later.
        // Waiting until the server has received the POST makes sure it is really in flight before
        // the others are tried.
        auto first = b.model->connect(b.model->connectors().at(1), QStringLiteral("key"), std::nullopt, std::nullopt);
        QTRY_COMPARE(b.f.server.requests("POST", connectPath).size(), size_t(1));
        QVERIFY(b.model->busy());
        // Each of these calls has to finish at once although the first is still held. If the model
        // queued them instead of dropping them, runTask would wait for a release that comes only
        // further down.
        runTask(b.model->disconnect(account(QStringLiteral("x"), std::nullopt, std::nullopt)));
        runTask(b.model->connectApi(b.model->apiCatalog().at(0), QStringLiteral("key")));
        ExternalApiKey key;
        key.id = QStringLiteral("k1");
        key.slug = QStringLiteral("serpapi");
        runTask(b.model->disconnectApi(key));
        runTask(b.model->connect(b.model->connectors().at(1), QStringLiteral("key"), std::nullopt, std::nullopt));
        QCOMPARE(b.f.server.requests("POST", connectPath).size(), size_t(1));
        QCOMPARE(b.f.server.requests("DELETE", accountsPath).size(), size_t(0));
        QCOMPARE(b.f.server.requests("POST", keysPath).size(), size_t(0));
        held.release();
        runTask(std::move(first));
        QVERIFY(!b.model->busy());
        QCOMPARE(b.model->notice(), isolated("Pipedrive") + " connected.");
    }

    // A load reads one list after another; loading the same employee again sends nothing,
    // another employee reads only the accounts, payouts and keys; no employee asks without a filter.
    void loadsOnceInOrder()
    {
        Bench b;
        b.loadAda();
        // The first three reads depend on the employee and are repeated for each new one. The last
        // two are catalogues shared by all employees and are read only until they are held, which
        // is why mid(0, 3) is expected below.
        const QStringList order{"GET " + QString::fromStdString(accountsPath), "GET " + QString::fromStdString(payoutsPath),
                                "GET " + QString::fromStdString(keysPath), "GET " + QString::fromStdString(connectorsPath),
                                "GET " + QString::fromStdString(catalogPath)};
        QCOMPARE(b.asked(), order);
        b.loadAda();
        QCOMPARE(b.asked(), order);
        b.f.server.clearRequests();
        runTask(b.model->load(std::nullopt));
        QCOMPARE(b.asked(), order.mid(0, 3));
        // No employee means no query at all, not an agent_id with an empty value.
        QVERIFY(b.f.server.requests().front().rawQuery().empty());
        runTask(b.model->load(std::nullopt));
        QCOMPARE(b.asked(), order.mid(0, 3));
        b.f.server.clearRequests();
        // Only the employee loaded last counts as loaded, so returning to Ada after the load
        // without an employee sends requests again, and front() has one to look at.
        b.loadAda();
        QCOMPARE(b.f.server.requests().front().params.find("agent_id")->second, "ada");
    }

    // A second call while the same employee loads is dropped.
    void loadInFlightNotRepeated()
    {
        Bench b;
        HeldReply held = b.holdAccountsOf("ada");
        auto first = b.model->load(agent(QStringLiteral("ada")));
        QTRY_COMPARE(b.f.server.requests("GET", accountsPath).size(), size_t(1));
        QVERIFY(b.model->isLoading());
        // This returns while the first load is still held, so the repeated call is dropped rather
        // than made to wait for the other's result.
        runTask(b.model->load(agent(QStringLiteral("ada"))));
        held.release();
        runTask(std::move(first));
        QCOMPARE(b.f.server.requests("GET", accountsPath).size(), size_t(1));
        QVERIFY(!b.model->isLoading());
    }

    // B picked while A's accounts are on their way: B loads at once, A's reply changes
    // nothing, and picking A again reads A again (its load never finished).
    void laterPickWins()
    {
        Bench b;
        b.accountsOf("a", 200, R"({"connected_accounts": [{"id": "of-a"}]})");
        b.accountsOf("b", 200, R"({"connected_accounts": [{"id": "of-b"}]})");
        HeldReply held = b.holdAccountsOf("a");
        auto loadA = b.model->load(agent(QStringLiteral("a")));
        QTRY_COMPARE(b.f.server.requests("GET", accountsPath).size(), size_t(1));
        runTask(b.model->load(agent(QStringLiteral("b"))));
        QVERIFY(!b.model->isLoading());
        QCOMPARE(b.model->accounts().size(), 1);
        QCOMPARE(b.model->accounts().at(0).id, QStringLiteral("of-b"));
        held.release();
        // A's load has to run to its end here, because only then has its late reply been handled
        // and could have overwritten B's account.
        runTask(std::move(loadA));
        QCOMPARE(b.model->accounts().at(0).id, QStringLiteral("of-b"));
        QVERIFY(!b.model->isLoading());
        b.f.server.clearRequests();
        // This request meets the same gate as before, which lets it through because it has already
        // been released.
        runTask(b.model->load(agent(QStringLiteral("a"))));
        QCOMPARE(b.f.server.requests("GET", accountsPath).size(), size_t(1));
        QCOMPARE(b.model->accounts().at(0).id, QStringLiteral("of-a"));
    }

    // A failed accounts read for a newly picked employee shows none of the previous one's.
    void failedReadShowsNoOtherEmployeesAccounts()
    {
        Bench b;
        b.accountsOf("a", 200, R"({"connected_accounts": [{"id": "of-a"}]})");
        b.accountsOf("b", 500, R"({"error": "Accounts are resting."})");
        runTask(b.model->load(agent(QStringLiteral("a"))));
        QCOMPARE(b.model->accounts().size(), 1);
        runTask(b.model->load(agent(QStringLiteral("b"))));
        // The list is emptied rather than kept, since accounts belong to one employee and "of-a"
        // shown under B would be wrong. The other lists, tested further down, keep what they held.
        QVERIFY(b.model->accounts().isEmpty());
        QCOMPARE(b.model->error(), std::optional<QString>(QStringLiteral("Accounts are resting.")));
        // Not loaded: the next showing reads again, and a success clears the error.
        b.accountsOf("b", 200, R"({"connected_accounts": [{"id": "of-b"}]})");
        runTask(b.model->load(agent(QStringLiteral("b"))));
        QCOMPARE(b.model->accounts().at(0).id, QStringLiteral("of-b"));
        QVERIFY(!b.model->error());
    }

    // A failed or unreadable read of the payouts, keys or a catalogue keeps what the list
    // held and says so in the list's own line; the load is not done, and the next one, which
    // reads the list again, clears the line.
    void failedListsKeepWhatTheyHeld_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("payouts fail") << QString::fromStdString(payoutsPath) << 500
                                      << "Could not load payout accounts \u2014 Down.";
        // The status is 200 but the entry has no slug, so the read fails on its content. The text
        // is left empty because only the start of the message is compared for this row.
        QTest::newRow("keys unreadable") << QString::fromStdString(keysPath) << 200 << QString();
        QTest::newRow("connectors fail") << QString::fromStdString(connectorsPath) << 503
                                         << "Could not load connectors \u2014 Down.";
        QTest::newRow("API catalogue fails") << QString::fromStdString(catalogPath) << 500
                                             << "Could not load the API catalogue \u2014 Down.";
    }
    void failedListsKeepWhatTheyHeld()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, text);
        Bench b;
        const bool catalogue = path.toStdString() == connectorsPath || path.toStdString() == catalogPath;
        const auto listError = [&b, &path]() -> std::optional<QString> {
            const std::string p = path.toStdString();
            if (p == payoutsPath)
                return b.model->payoutsError();
            if (p == keysPath)
                return b.model->apiKeysError();
            if (p == connectorsPath)
                return b.model->connectorsError();
            return b.model->apiCatalogError();
        };
        // The order is payouts, keys, connectors, API catalogue, and the expected lists below
        // follow it.
        const auto sizes = [&b] {
            return QList<qsizetype>{b.model->payouts().size(), b.model->apiKeys().size(), b.model->connectors().size(),
                                    b.model->apiCatalog().size()};
        };
        const std::string body = status == 200 ? R"({"external_api_keys": [{"id": "k9"}]})" : R"({"error": "Down."})";
        if (catalogue) {
            // A catalogue is read only while none is held: the first load fails it.
            b.answer("GET", path.toStdString(), status, body);
            b.loadAda();
            // With the connectors failing this is 1, 1, 0, 3, and with the API catalogue failing
            // 1, 1, 4, 0. The list that failed stays empty and the others still fill, so one
            // failed read does not stop those after it.
            QCOMPARE(sizes(), (QList<qsizetype>{1, 1, path.toStdString() == connectorsPath ? 0 : 4,
                                                path.toStdString() == catalogPath ? 0 : 3}));
        } else {
            b.loadAda();
            // The reply changes only after a good load, so there is something to keep. refresh()
            // reads the list again although Ada is already loaded, where load() would send
            // nothing.
            b.answer("GET", path.toStdString(), status, body);
            runTask(b.model->refresh());
            QCOMPARE(sizes(), (QList<qsizetype>{1, 1, 4, 3}));
        }
        const std::optional<QString> shown = listError();
        QVERIFY(shown);
        if (!text.isEmpty())
            QCOMPARE(*shown, text);
        else
            QVERIFY(shown->startsWith(u"Could not load your API keys \u2014 "));
        // A list's failure belongs to its own line only; the general error is left for the
        // accounts and the actions.
        QVERIFY(!b.model->error());

        // Loading again reads the list again; its success clears the line.
        b.answer("GET", path.toStdString(), 200,
                 path.toStdString() == payoutsPath ? R"({"payment_accounts": []})"
                 : path.toStdString() == keysPath  ? R"({"external_api_keys": []})"
                 : path.toStdString() == connectorsPath ? connectors
                                                        : catalog);
        b.f.server.clearRequests();
        if (catalogue)
            b.loadAda(); // not done: the failed load is repeated
        else
            runTask(b.model->refresh());
        QCOMPARE(b.f.server.requests("GET", path.toStdString()).size(), size_t(1));
        QVERIFY(!listError());
        b.f.server.clearRequests();
        b.loadAda();
        if (catalogue)
            QVERIFY(b.f.server.requests().empty()); // now done
    }

    // The model goes while a connect is on its way: the request is not cancelled, and its
    // reply touches nothing.
    void actionOutlivesTheModel()
    {
        Bench b;
        b.loadAda();
        HeldReply held = b.hold("POST", connectPath);
        auto pending = b.model->connect(b.model->connectors().at(1), QStringLiteral("key"), std::nullopt, std::nullopt);
        QTRY_COMPARE(b.f.server.requests("POST", connectPath).size(), size_t(1));
        // The task outlives the model here, so after the reply arrives it has to notice that the
        // model is gone before using any of its members.
        b.model.reset();
        held.release();
        runTask(std::move(pending));
        // The reply arrived and was read, then dropped: no list read followed.
        QCOMPARE(b.f.server.requests("GET", payoutsPath).size(), size_t(1));
    }

    // An action that ends after another employee was picked still says how it went, and the
    // lists are read again for the employee shown; its refusal, arriving while that employee
    // loads, does not keep the load from counting as done.
    void actionOutcomeReachesTheLaterPick()
    {
        Bench b;
        b.accountsOf("nora", 200, R"({"connected_accounts": [{"id": "of-nora"}]})");
        b.loadAda();
        HeldReply held = b.hold("DELETE", accountsPath);
        auto pending = b.model->disconnect(account(QStringLiteral("Old"), std::nullopt, std::nullopt));
        QTRY_COMPARE(b.f.server.requests("DELETE", accountsPath).size(), size_t(1));
        // The gate on the DELETE does not hold this load's GET of the same path, so Nora is fully
        // loaded while Ada's disconnect is still waiting.
        runTask(b.model->load(agent(QStringLiteral("nora"))));
        b.f.server.clearRequests();
        held.release();
        runTask(std::move(pending));
        QCOMPARE(b.model->notice(), isolated("Old") + " disconnected.");
        QVERIFY(!b.model->busy());
        const auto reread = b.f.server.requests("GET", accountsPath);
        QCOMPARE(reread.size(), size_t(1));
        QCOMPARE(reread.front().params.find("agent_id")->second, "nora");
        QCOMPARE(b.model->accounts().at(0).id, QStringLiteral("of-nora"));

        // A refused key while Otto's accounts are on their way: the refusal shows, Otto loads
        // fully and is not read again.
        b.answer("POST", keysPath, 422, R"({"error": "Refused."})");
        HeldReply ottoHeld = b.holdAccountsOf("otto");
        auto loadOtto = b.model->load(agent(QStringLiteral("otto")));
        // The count was cleared before the disconnect was released, so the first of the two is the
        // fresh read for Nora and the second is Otto's. Reaching two means Otto's request has
        // arrived and is being held.
        QTRY_VERIFY(b.f.server.requests("GET", accountsPath).size() == 2);
        runTask(b.model->connectApi(b.model->apiCatalog().at(0), QStringLiteral("key")));
        QCOMPARE(b.model->error(), std::optional<QString>("Could not connect " + isolated("OpenWeather") + " \u2014 Refused."));
        ottoHeld.release();
        runTask(std::move(loadOtto));
        // Otto's load succeeds but must not wipe the refusal. A successful load clears an error
        // left by a failed read, not one an action has just reported.
        QCOMPARE(b.model->error(), std::optional<QString>("Could not connect " + isolated("OpenWeather") + " \u2014 Refused."));
        b.f.server.clearRequests();
        runTask(b.model->load(agent(QStringLiteral("otto"))));
        QVERIFY(b.f.server.requests().empty());
    }

    // The service's web page resolves against its address; only http and https open.
    void webAddress()
    {
        Bench b;
        // The path starts with a slash, so resolving it replaces whatever path the service's
        // address has and keeps the scheme, host and port.
        QCOMPARE(b.model->webAddress(AppsSettingsModel::dashboardPath),
                 b.f.baseURL().resolved(QUrl(QStringLiteral("/vesk-dashboard"))));
        // Only the host is given, without the port the test server listens on.
        QCOMPARE(b.model->serviceHost(), QStringLiteral("127.0.0.1"));
    }
};

// Runs the tests with a QCoreApplication, so there is an event loop for the replies but no display
// is needed. The moc include below is required because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestAppsSettingsModel)
#include "tst_AppsSettingsModel.moc"
