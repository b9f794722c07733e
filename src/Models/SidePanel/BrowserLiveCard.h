#pragma once

#include "Models/SidePanel/LiveBrowserStatus.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

// What the chat's live browser card shows of one "browser_view" step, read against the
// card's own clock `now` (never the system's). The expiry is read once, when the card is
// made; a session counts as ended by the host's marker, or once `now` is more than
// `graceSeconds` past its expiry. Addresses are shown, embedded or opened only when they
// are http or https.
struct BrowserLiveCard {
    static constexpr int graceSeconds = 300;
    static constexpr int tickMs = 1000;

    QString liveURL;
    std::optional<QString> startURL;
    bool endedByMarker = false;
    std::optional<QDateTime> expiryDate;

    // `expiresAt` read as an ISO-8601 instant with or without a fraction; an empty,
    // absent or unreadable text gives no expiry.
    static BrowserLiveCard make(QString liveURL, std::optional<QString> startURL,
                                const std::optional<QString>& expiresAt, bool endedByMarker);

    bool ended(const QDateTime& now) const;
    // Seconds until the expiry, 0 once past; none without an expiry.
    std::optional<double> remaining(const QDateTime& now) const;
    // "ENDED"; "LIVE" without an expiry; else "LIVE · " and the clock of what remains.
    LiveBrowserStatus status(const QDateTime& now) const;
    // The clock after a tick at `tick`: an ended card keeps its time.
    QDateTime advanced(const QDateTime& now, const QDateTime& tick) const;

    // What "Open ↗" opens: the live address as the message gave it, else the start address.
    std::optional<QUrl> openTarget() const;
    // The picture's address: the embeddable form of the live address.
    std::optional<QUrl> embedURL() const;
    // The ended card's start address, shown as a button.
    std::optional<QUrl> startAddress() const;

    // Whole seconds as "%d:%02d" minutes and seconds; minutes are not capped.
    static QString clock(double seconds);

    bool operator==(const BrowserLiveCard&) const = default;
};
