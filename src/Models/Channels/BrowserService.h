#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// One online service an employee can be signed in to inside its cloud browser; identified by
// `id`, which also names the sign-in while it is being opened. `host` is its main web host
// (searched, never matched); `hosts` are the hosts that identify it in sign-in reports and
// hand-over sites; `accountSlugs` (lower case) the connector slugs of connected accounts that
// count as a sign-in to it; `startURL` the page the cloud browser opens on for signing in.
struct BrowserService {
    QString id;
    QString label;
    QString host;
    QString icon;
    QUrl startURL;
    QStringList hosts;
    QStringList accountSlugs;

    bool operator==(const BrowserService&) const = default;
};
