#pragma once

#include <QString>

class NotificationHub;

// What the live view of an employee's cloud browser announces of its viewer page's reports,
// on `hub` (the shared one when null): "orvn.liveViewExpired" with the session's identifier,
// "orvn.browserAuthState" with the host and whether the employee is signed in there.
namespace LiveViewNotices {

void postExpired(NotificationHub* hub, const QString& sessionId);
void postAuthState(NotificationHub* hub, const QString& hostname, bool authenticated);

} // namespace LiveViewNotices
