#pragma once

#include "Core/Foundation/JSONValue.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QJsonArray>
#include <QTest>

// Signs the fixture's client in as the seeded account with this e-mail address.
inline void signInAs(StandInFixture& f, const QString& email)
{
    for (const auto& value : f.service.seed().value(QLatin1String("accounts")).toArray()) {
        const QJsonObject account = value.toObject();
        if (account.value(QLatin1String("email")).toString() != email)
            continue;
        JSONObject body;
        body.insert(QStringLiteral("email"), email);
        body.insert(QStringLiteral("password"), account.value(QLatin1String("password")).toString());
        runTask(f.client->postJSONRaw(QStringLiteral("api/v2/auth/login"), body));
        return;
    }
    QFAIL("no seeded account has this e-mail address");
}
