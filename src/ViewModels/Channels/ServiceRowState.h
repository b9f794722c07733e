#pragma once

#include "Models/Channels/BrowserConnectionState.h"
#include "Models/Channels/BrowserService.h"

#include <QString>

// What the row of one online service shows: the service (its id, name and symbol), its
// sign-in state with the line under its name (the host, "Browser open — sign-in not verified"
// or "Signed in"), whether its sign-in is being opened right now, its tool tip and its
// accessible name.
struct ServiceRowState {
    QString id;
    QString label;
    QString icon;
    BrowserConnectionState state = BrowserConnectionState::Disconnected;
    QString status;
    bool busy = false;
    QString toolTip;
    QString accessibleName;

    bool operator==(const ServiceRowState&) const = default;

    static inline const QString pendingText = QStringLiteral("Browser open \u2014 sign-in not verified");
    static inline const QString signedInText = QStringLiteral("Signed in");

    static ServiceRowState of(const BrowserService& service, BrowserConnectionState state, bool busy);
};
