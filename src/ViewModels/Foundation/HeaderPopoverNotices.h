#pragma once

#include <functional>

class NotificationHub;
class QObject;

// The announcements that something opens in the side panel ("orvn.openBrowser",
// "orvn.dismissHeaderPopovers"), on which every open header popover closes.
namespace HeaderPopoverNotices {

// Calls `close` for either, while `context` lives; on `hub`, the shared one when null.
void observe(NotificationHub* hub, const QObject* context, std::function<void()> close);

} // namespace HeaderPopoverNotices
