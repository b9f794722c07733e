#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// Built-in configuration of Google sign-in.
//
// The client identifier is a build setting (ORVANE_GOOGLE_CLIENT_ID), empty by
// default: empty means Google sign-in is not configured. Google's two endpoints are
// build settings too (ORVANE_GOOGLE_AUTH_URL, ORVANE_GOOGLE_TOKEN_URL), Google's
// published addresses by default.
struct GoogleAuth {
    // Google's form for installed applications: "<project id>.apps.googleusercontent.com".
    static QString clientID();
    // Google issues desktop clients a client secret that it documents as not confidential
    // and asks for at the token exchange (ORVANE_GOOGLE_CLIENT_SECRET). Empty by default,
    // and then not sent.
    static QString clientSecret();
    // The authorization endpoint the browser opens, and the token endpoint the code is
    // exchanged at.
    static QUrl authorizationEndpoint();
    static QUrl tokenEndpoint();

    // The reversed client identifier, Google's redirect scheme for installed
    // applications ("com.googleusercontent.apps.<project id>"); absent when the
    // identifier does not end with Google's client-identifier domain.
    static std::optional<QString> reversedScheme();
    // reversedScheme() + ":/oauth2redirect"; absent without a scheme.
    static std::optional<QString> redirectURI();

    // The same derivations for a given identifier.
    static std::optional<QString> reversedScheme(const QString& clientID);
    static std::optional<QString> redirectURI(const QString& clientID);

    static inline const QString clientIDDomain = QStringLiteral("apps.googleusercontent.com");
};
