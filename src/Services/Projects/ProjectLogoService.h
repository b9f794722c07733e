#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Net/Http/APIClient.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

// A project's logo and its profile on the service: upload a logo file, have the service draw
// one, remove it, and rebuild the profile every participant reads before acting. Holds its
// client and nothing else; every operation is one request under "api/v2/projects/<slug>" (the
// slug as one encoded segment) with the client's time-out, no retry, and throws what the
// client throws. None reads what the service answers beyond whether it succeeded.
class ProjectLogoService {
public:
    explicit ProjectLogoService(APIClient& api = APIClient::shared()) : m_api(&api) {}

    APIClient& api() const { return *m_api; }

    // POST ".../logo", a multipart form of one part "file" with the file's name, its type and
    // its bytes. The reply must be a JSON object whose "ok", when there, is a flag (whatever
    // its value); anything else fails as a reply that could not be read.
    QCoro::Task<void> upload(QString slug, QByteArray data, QString filename, QString mime,
                             CancellationToken cancel = {}) const;
    // POST ".../logo/generate" with generateBody(styleHint).
    QCoro::Task<void> generate(QString slug, QString styleHint, CancellationToken cancel = {}) const;
    // DELETE ".../logo", without a query.
    QCoro::Task<void> remove(QString slug, CancellationToken cancel = {}) const;
    // POST ".../admin-profile/regenerate" with {}.
    QCoro::Task<void> regenerateProfile(QString slug, CancellationToken cancel = {}) const;

    // {"style_hint": the hint without white space and line breaks at its ends}, or {} when
    // nothing is left of it.
    static JSONObject generateBody(const QString& styleHint);

private:
    APIClient* m_api;
};
