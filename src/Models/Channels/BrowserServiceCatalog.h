#pragma once

#include "Models/Browser/BrowserHandoffSite.h"
#include "Models/Channels/BrowserConnectionState.h"
#include "Models/Channels/BrowserService.h"
#include "Models/Settings/ConnectedAccount.h"

#include <QHash>
#include <QList>
#include <QString>

// The eighteen online services the client offers sign-ins to, and the rule that tells, for one
// of them, whether the employee is signed in. Built once, on first use.
namespace BrowserServiceCatalog {

// The four shown first: Telegram Web, WhatsApp, LinkedIn, X.
const QList<BrowserService>& primary();
// The fourteen further ones, in the order they are listed and searched.
const QList<BrowserService>& more();

// A host as it is compared: lower-cased, every "www." taken out.
QString normalizedHost(const QString& host);
// Whether a normalised host is the normalised service host or a dot-separated subdomain of it.
bool hostMatches(const QString& host, const QString& serviceHost);

// In this order: a sign-in report of a matching host saying signed in gives Connected (one
// saying signed out falls through; where several reported hosts match, signed in wins); a
// healthy account whose connector slug, else provider, lower-cased, is one of the service's
// slugs gives Connected (never for "telegram-web"); a hand-over site on a matching host gives
// Pending; else Disconnected. `browserAuth` maps reported hosts to their flag.
BrowserConnectionState state(const BrowserService& service, const QList<ConnectedAccount>& accounts,
                             const QList<BrowserHandoffSite>& handoffSites, const QHash<QString, bool>& browserAuth);

} // namespace BrowserServiceCatalog
