#include "StandInFixture.h"

#include "Core/Foundation/JSONValue.h"

#include <QJsonArray>

StandInFixture::StandInFixture(const QJsonObject& seed, StandInOptions options)
    : service(seed, std::move(options))
{
    service.install(server);
}

StandInFixture::StandInFixture(const std::string& seedPath, StandInOptions options)
    : service(seedPath, std::move(options))
{
    service.install(server);
}

void StandInFixture::signIn()
{
    const QJsonObject account = service.seed().value(QLatin1String("accounts")).toArray().first().toObject();
    JSONObject body;
    body.insert(QStringLiteral("email"), account.value(QLatin1String("email")).toString());
    body.insert(QStringLiteral("password"), account.value(QLatin1String("password")).toString());
    runTask(client->postJSONRaw(QStringLiteral("api/v2/auth/login"), body));
}
