#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>

// Google sign-in in the system browser, as the session uses it: obtainIDToken() yields
// the ID token of the account the user picked; handleCallback() receives every URL the
// application is asked to open.
//
// This class is the interface and its not-configured behaviour: obtainIDToken() throws
// GoogleAuthError::notConfigured and handleCallback() ignores every URL. The browser
// flow overrides both. The session holds one for the life of the process.
class GoogleAuthService {
public:
    GoogleAuthService() = default;
    virtual ~GoogleAuthService();
    GoogleAuthService(const GoogleAuthService&) = delete;
    GoogleAuthService& operator=(const GoogleAuthService&) = delete;

    // Whether a sign-in can be attempted: a redirect scheme derives from
    // GoogleAuth::clientID(). The session checks it before calling obtainIDToken().
    virtual bool isConfigured() const;

    // Throws GoogleAuthError (cancelled on time-out or when replaced by a newer sign-in)
    // or the transport failure of the token exchange.
    virtual QCoro::Task<QString> obtainIDToken();

    // Completes a pending sign-in when the URL is its redirect; ignores anything else.
    virtual void handleCallback(const QUrl& url);
};
