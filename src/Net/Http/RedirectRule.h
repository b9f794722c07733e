#pragma once

#include <QNetworkRequest>
#include <QString>
#include <QUrl>

// Where a request may be redirected. A request to the service (the API and the event
// stream) stays on the origin it was sent to: the same scheme, host and port. A picture or a
// document may move to another http or https address, but never from https down to http.
// Either way a request follows at most maxHops redirects; anything else fails with
// untrustedText.
struct RedirectRule {
    enum class Reach {
        // Only within the origin of the first address (the default of every request).
        SameOrigin,
        // To any http(s) address, never from https to http (pictures and documents).
        Web,
    };

    static constexpr int maxHops = 5;
    static inline const QString untrustedText =
        QStringLiteral("The service redirected to an address the app does not trust.");

    // True when a request first sent to `first`, now at `current`, may follow a redirect to
    // `next` (already resolved against `current`).
    static bool allows(Reach reach, const QUrl& first, const QUrl& current, const QUrl& next);

    // The reach a request carries (SameOrigin unless set).
    static void setReach(QNetworkRequest& request, Reach reach);
    static Reach reach(const QNetworkRequest& request);
};
