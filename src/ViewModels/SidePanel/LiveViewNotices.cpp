/*
 * Posts the live view's two reports on a notification hub. Each carries its subject under the
 * object key, the session's identifier or the host, so a listener can tell which one is meant; the
 * sign-in state adds its flag under a second key.
 */
#include "ViewModels/SidePanel/LiveViewNotices.h"

#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"

namespace LiveViewNotices {

void postExpired(NotificationHub* hub, const QString& sessionId)
{
    NotificationHub& notifications = hub ? *hub : NotificationHub::shared();
    notifications.post(NotificationNames::orvnLiveViewExpired, {{NotificationNames::objectKey, sessionId}});
}

void postAuthState(NotificationHub* hub, const QString& hostname, bool authenticated)
{
    NotificationHub& notifications = hub ? *hub : NotificationHub::shared();
    notifications.post(NotificationNames::orvnBrowserAuthState,
                       {{NotificationNames::objectKey, hostname}, {NotificationNames::authenticatedKey, authenticated}});
}

} // namespace LiveViewNotices
