/*
 * Subscribes one callback to two notification names; both subscriptions hold their own copy of
 * `close`, so it runs once per announcement, long after observe() has returned.
 */
#include "ViewModels/Foundation/HeaderPopoverNotices.h"

#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"

namespace HeaderPopoverNotices {

void observe(NotificationHub* hub, const QObject* context, std::function<void()> close)
{
    NotificationHub& notifications = hub ? *hub : NotificationHub::shared();
    for (const QString& name : {NotificationNames::orvnOpenBrowser, NotificationNames::orvnDismissHeaderPopovers})
        notifications.subscribe(name, context, [close](const QVariantMap&) { close(); });
}

} // namespace HeaderPopoverNotices
