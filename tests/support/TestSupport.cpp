#include "TestSupport.h"

#include <QCoreApplication>
#include <QSettings>

LoopbackFixture::LoopbackFixture()
{
    server.start();
    client = makeClient();
}

std::unique_ptr<APIClient> LoopbackFixture::makeClient() const
{
    return std::make_unique<APIClient>(baseURL(), cookieFile());
}

QUrl LoopbackFixture::baseURL() const
{
    return QUrl(QString::fromStdString(server.baseURL()));
}

QCoro::Task<QByteArray> plainRequest(APIClient& client, const QString& method, const QString& path)
{
    if (method == QLatin1String("GET"))
        return client.getRaw(path);
    if (method == QLatin1String("PATCH"))
        return client.patchJSONRaw(path, {});
    if (method == QLatin1String("POST"))
        return client.postJSONRaw(path, {});
    return client.deleteRaw(path);
}

QString describe(const std::optional<APIError>& error)
{
    if (!error)
        return QStringLiteral("<no APIError>");
    return QStringLiteral("kind=%1 status=%2 message=%3")
        .arg(int(error->kind()))
        .arg(error->status())
        .arg(error->message().value_or(QStringLiteral("<none>")));
}

void useScratchSettings(const QString& folder, const QString& application, const QString& organization)
{
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
