#include "GallerySamples.h"

#include "Net/APIClient.h"
#include "ViewModels/SessionViewModel.h"

#include <QDir>

namespace GallerySamples {

SessionViewModel* session(QObject* owner)
{
    auto* api = new APIClient(QUrl(QStringLiteral("http://127.0.0.1:9")),
                              QDir::temp().filePath(QStringLiteral("orvane-gallery-cookies")), owner);
    return new SessionViewModel(AuthService(*api), nullptr, std::nullopt, owner);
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
