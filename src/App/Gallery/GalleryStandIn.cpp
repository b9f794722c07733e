#include "GalleryStandIn.h"

#include "LocalServer.h"
#include "StandInService.h"

#include "Net/Http/APIClient.h"
#include "Net/Http/JSONValue.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonArray>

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
                                                QDir::temp().filePath(QStringLiteral("orvane-gallery-standin-cookies")));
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

} // namespace

APIClient& GalleryStandIn::client()
{
    return *standIn().client;
}

const QJsonObject& GalleryStandIn::account()
{
    return standIn().account;
}
