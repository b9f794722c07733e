// The chat screen of an employee and of a team, holding the seeded conversations of the
// stand-in service, which runs inside the gallery's process on a loopback port and is
// signed in as its first seeded account.

#include "Gallery.h"

#include "LocalServer.h"
#include "StandInService.h"

#include "Models/Agent.h"
#include "Models/ChatBackend.h"
#include "Net/APIClient.h"
#include "Net/JSONValue.h"
#include "Views/ChatView.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonObject>

namespace {

struct StandIn {
    LocalServer server;
    StandInService service{std::string(ORVANE_SOURCE_DIR "/localservice/seed.json")};
    std::unique_ptr<APIClient> client;
    QJsonObject account;
};

// Started once; it lives until the process ends.
StandIn& standIn()
{
    static StandIn* running = [] {
        auto* s = new StandIn;
        s->service.install(s->server);
        s->server.start();
        s->client = std::make_unique<APIClient>(QUrl(QString::fromStdString(s->server.baseURL())),
                                                QDir::temp().filePath(QStringLiteral("orvane-gallery-chat-cookies")));
        s->account = s->service.seed().value(QLatin1String("accounts")).toArray().first().toObject();
        JSONObject body;
        body.insert(QStringLiteral("email"), s->account.value(QLatin1String("email")).toString());
        body.insert(QStringLiteral("password"), s->account.value(QLatin1String("password")).toString());
        QEventLoop loop;
        auto signIn = [&]() -> QCoro::Task<void> {
            try {
                auto request = s->client->postJSONRaw(QStringLiteral("api/v2/auth/login"), body);
                co_await request;
            } catch (...) {
            }
            loop.quit();
        };
        auto signingIn = signIn();
        loop.exec();
        return s;
    }();
    return *running;
}

ChatView* chatScreen(const ChatBackend& backend)
{
    ChatViewModel::Environment environment;
    environment.api = standIn().client.get();
    return new ChatView(backend, {}, environment);
}

ChatBackend seededEmployee(const QString& name)
{
    for (const QJsonValue& value : standIn().account.value(QLatin1String("agents")).toArray()) {
        const QJsonObject record = value.toObject();
        if (record.value(QLatin1String("name")).toString() == name)
            return ChatBackend::agent(Agent::fromJson(record));
    }
    return ChatBackend::agent(Agent{});
}

const Gallery::Registration employeeChat{QStringLiteral("chat-screen-employee"), {1100, 780},
                                         [] { return chatScreen(seededEmployee(QStringLiteral("Ada"))); }, 1500};

const Gallery::Registration teamChat{
    QStringLiteral("chat-screen-team"), {1100, 780},
    [] { return chatScreen(ChatBackend::team(QStringLiteral("growth"), QStringLiteral("Growth"), std::nullopt)); },
    1500};

} // namespace
