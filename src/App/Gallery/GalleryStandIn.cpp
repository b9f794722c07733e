/*
 * Runs one in-process service for the whole gallery and hands out clients bound to its address.
 * Each public function goes through standIn(), so whichever is called first starts the server and
 * signs the main client in. Clients for other accounts are made on demand and cached by e-mail.
 * The hold and script functions put handlers in front of the seeded routes, and these stay in
 * place for every later screen.
 */
#include "GalleryStandIn.h"

#include "LocalServer.h"
#include "StandInService.h"
#include "StandInState.h"

#include "Core/Foundation/JSONValue.h"
#include "Net/Http/APIClient.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>

#include <atomic>
#include <chrono>
#include <memory>
#include <map>

namespace {

struct StandIn {
    LocalServer server;
    StandInService service{std::string(ORVANE_SOURCE_DIR "/localservice/seed.json")};
    std::unique_ptr<APIClient> client;
    QJsonObject account;
    std::map<QString, std::unique_ptr<APIClient>> others; // by e-mail, "" for signed out
};

// Signs the client in as the seeded account, waiting for the answer.
void signIn(APIClient& client, const QJsonObject& account)
{
    JSONObject body;
    body.insert(QStringLiteral("email"), account.value(QLatin1String("email")).toString());
    body.insert(QStringLiteral("password"), account.value(QLatin1String("password")).toString());
    // The nested loop keeps this function, and so the locals the coroutine captures by reference,
    // alive until the login has ended.
    QEventLoop loop;
    auto request = [&]() -> QCoro::Task<void> {
        // An exception must not skip the quit() below, or exec() would not return; the outcome of
        // the login is not reported to the caller.
        try {
            auto login = client.postJSONRaw(QStringLiteral("api/v2/auth/login"), body);
            co_await login;
        } catch (...) {
        }
        loop.quit();
    };
    auto signingIn = request();
    loop.exec();
}

// Started once; it lives until the process ends.
StandIn& standIn()
{
    // A function-local static runs this block on the first call only. Routes are installed and the
    // server started before any client is built, because signIn() needs a server that answers.
    static StandIn* running = [] {
        auto* s = new StandIn;
        s->service.install(s->server);
        s->server.start();
        s->client = std::make_unique<APIClient>(QUrl(QString::fromStdString(s->server.baseURL())),
                                                QDir::temp().filePath(QStringLiteral("orvane-gallery-standin-cookies")));
        s->account = s->service.seed().value(QLatin1String("accounts")).toArray().first().toObject();
        signIn(*s->client, s->account);
        return s;
    }();
    return *running;
}

} // namespace

APIClient& GalleryStandIn::client()
{
    return *standIn().client;
}

APIClient& GalleryStandIn::clientFor(const QString& email)
{
    StandIn& s = standIn();
    // operator[] inserts an empty slot for a new address, and std::map keeps this reference valid
    // when other entries are added later.
    std::unique_ptr<APIClient>& made = s.others[email];
    if (!made) {
        // The new slot is already counted, so the first address gets the suffix 1 and the second
        // 2. Separate cookie files keep the sign-ins of different accounts apart.
        const QString cookies = QStringLiteral("orvane-gallery-standin-cookies-") + QString::number(s.others.size());
        made = std::make_unique<APIClient>(QUrl(QString::fromStdString(s.server.baseURL())), QDir::temp().filePath(cookies));
        // An empty address skips every account, and an address not in the seed matches none; both
        // leave the client without a login.
        for (const QJsonValue& value : s.service.seed().value(QLatin1String("accounts")).toArray())
            if (!email.isEmpty() && value.toObject().value(QLatin1String("email")).toString() == email)
                signIn(*made, value.toObject());
    }
    return *made;
}

const QJsonObject& GalleryStandIn::account()
{
    return standIn().account;
}

void GalleryStandIn::holdChangesOf(const QString& agentId)
{
    hold("PATCH", "/api/v2/custom-agents/" + agentId.toStdString());
}

void GalleryStandIn::hold(const std::string& method, const std::string& path)
{
    // The handler outlives this call, so it captures a pointer to the server, which is kept until
    // the process ends.
    LocalServer* server = &standIn().server;
    server->handle(method, path, [server](const httplib::Request& req, httplib::Response& res) {
        if (server->pause(std::chrono::minutes(10)))
            server->answerByRoutes(req, res);
    });
}

void GalleryStandIn::scriptImportsOf(const QString& agentId, int answered, bool failNext)
{
    LocalServer* server = &standIn().server;
    // The count is shared because the handler may be copied, and atomic because the HTTP library
    // serves requests on several threads.
    auto seen = std::make_shared<std::atomic<int>>(0);
    server->handle("POST", "/api/v2/custom-agents/" + agentId.toStdString() + "/contacts/import",
                   [server, seen, answered, failNext](const httplib::Request& req, httplib::Response& res) {
                       // With answered = 2 and failNext set, requests 1 and 2 go to the normal
                       // routes, 3 gets the 503 and 4 onwards are held; without failNext, 3 is
                       // held as well.
                       const int n = ++*seen;
                       if (n <= answered) {
                           server->answerByRoutes(req, res);
                       } else if (n == answered + 1 && failNext) {
                           StandInHttp::error(res, 503, "The contact store is busy. Try the rest of the file later.");
                       } else if (server->pause(std::chrono::minutes(10))) {
                           server->answerByRoutes(req, res);
                       }
                   });
}
