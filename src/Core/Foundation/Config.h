#pragma once

#include <QString>
#include <QUrl>

// Built-in configuration: the service's web address and the brand words.
// Nothing else in the application reads an address.
struct Config {
    // Scheme and host (and port), no path and no trailing slash.
    static const QUrl& baseURL();
    // The same text as baseURL, sent as the "Origin" header.
    static QString origin();
    // The favicon service's address template (its query is replaced by the host's).
    static QUrl faviconServiceURL();
    // The brand-icon service's base address, without a trailing slash; an icon is
    // "<base>/<icon name>/<RRGGBB>".
    static QUrl brandIconServiceURL();
    // The web search that the browser's address field sends a typed text to that is no
    // address: a query address ending in "q=", the text's encoding follows.
    static QUrl webSearchURL();
    // The domain of the employees' managed mailboxes on the service.
    static QString mailDomain();
    // The voice vendor's browser client that the call page runs (a relative address is on
    // the service's own), and the integrity digest ("sha384-…") its content must match.
    static QUrl voiceClientURL();
    static QString voiceClientIntegrity();

    // The application's name inside the system: the scope of its stored settings and files.
    // User texts never show it.
    static inline const QString appName = QStringLiteral("Orvane");
    // The name every user text gives the service and the application that belongs to it
    // (window title, menus, About, update messages, version tooltips).
    static inline const QString serviceName = QStringLiteral("Varnel");
};
