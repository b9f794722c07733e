/*
 * Builds the clients, sessions and user that gallery screens start from. Both session builders sit
 * on unansweredClient(), and signedInSession() also hands its session a startup service whose
 * loaders return fixed data. Both clients name the same cookie file in the temp folder, so they
 * are not isolated from each other on disk.
 */
#include "GallerySamples.h"

#include "Net/Http/APIClient.h"
#include "Services/Account/AppBootstrapService.h"
#include "ViewModels/Account/SessionViewModel.h"

#include <QDir>
#include <QTcpServer>

namespace GallerySamples {

APIClient* unansweredClient(QObject* owner)
{
    return new APIClient(QUrl(QStringLiteral("http://127.0.0.1:9")),
                         QDir::temp().filePath(QStringLiteral("orvane-gallery-cookies")), owner);
}

APIClient* waitingClient(QObject* owner)
{
    // Connections stay open, unread, until the owner goes.
    auto* silent = new QTcpServer(owner);
    // No port is given, so the system picks a free one; serverPort() is only meaningful after this
    // call, which is why the URL is built afterwards.
    silent->listen(QHostAddress::LocalHost);
    return new APIClient(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(silent->serverPort())),
                         QDir::temp().filePath(QStringLiteral("orvane-gallery-cookies")), owner);
}

SessionViewModel* session(QObject* owner)
{
    auto* api = unansweredClient(owner);
    return new SessionViewModel(AuthService(*api), nullptr, std::nullopt, owner);
}

SessionViewModel* signedInSession(QObject* owner)
{
    auto* api = unansweredClient(owner);
    // The first loader returns user() and the second an empty agents list, so the bootstrap below
    // needs nothing from `api`.
    AppBootstrapService startup(
        [](CancellationToken) -> QCoro::Task<User> { co_return user(); },
        [](CancellationToken) -> QCoro::Task<AgentsListResponse> { co_return AgentsListResponse{}; });
    auto* session = new SessionViewModel(AuthService(*api), nullptr, std::move(startup), owner);
    auto signingIn = session->bootstrap(); // answers without waiting: nothing here suspends
    Q_UNUSED(signingIn);
    return session;
}

User user()
{
    User u;
    u.id = QStringLiteral("usr_7f3a");
    u.email = QStringLiteral("maya@northwind.studio");
    u.fullName = QStringLiteral("Maya Lindqvist");
    u.emailVerified = true;
    u.authProvider = QStringLiteral("email");
    return u;
}

} // namespace GallerySamples
