#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Net/Account/GoogleAuth.h"
#include "Net/Account/GoogleAuthError.h"
#include "Net/Account/GoogleAuthService.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class GoogleSignInAttempt;
class QNetworkAccessManager;
class QTcpSocket;

// Google sign-in in the user's default browser: Google's authorization-code flow for
// installed applications with a proof key (PKCE, "S256").
//
// The redirect comes back over the loopback interface, as Google documents for desktop
// applications: each sign-in listens on 127.0.0.1 at a port the system picks, sends
// "http://127.0.0.1:<port>/" as its redirect address, and the browser's request to it is
// answered with a short page and handed to handleCallback(). The code is then exchanged
// at Google's token endpoint for the ID token, which is returned unread.
//
// At most one sign-in is pending: a newer one ends it as cancelled, and so does a
// time-out (300 s) without a redirect. A redirect whose "state" is not the pending one
// ends the sign-in with "state mismatch". Main thread only. Nothing here logs the code,
// the verifier or a token.
class GoogleLoopbackAuthService : public QObject, public GoogleAuthService {
    Q_OBJECT
public:
    // Shows an address in the user's browser (QDesktopServices::openUrl in the app;
    // tests act as the browser themselves). Whether it opened is not examined.
    using BrowserOpener = std::function<void(const QUrl&)>;

    struct Settings {
        QString clientID = GoogleAuth::clientID();
        QString clientSecret = GoogleAuth::clientSecret();
        QUrl authorizationEndpoint = GoogleAuth::authorizationEndpoint();
        QUrl tokenEndpoint = GoogleAuth::tokenEndpoint();
        std::chrono::milliseconds timeout{300000};
    };

    static constexpr int verifierBytes = 64;
    static constexpr int stateBytes = 24;
    static constexpr int nonceBytes = 24;

    // `network`: where the token request goes (a private one when null; it must outlive
    // this service when given).
    // With the built-in settings.
    explicit GoogleLoopbackAuthService(BrowserOpener openBrowser, QObject* parent = nullptr);
    GoogleLoopbackAuthService(BrowserOpener openBrowser, Settings settings, QNetworkAccessManager* network = nullptr,
                              QObject* parent = nullptr);
    ~GoogleLoopbackAuthService() override;

    // The client identifier has Google's form for installed applications.
    bool isConfigured() const override;
    // Throws GoogleAuthError: notConfigured (before anything else), failed (the texts of
    // the redirect and the token exchange), cancelled (time-out, replaced by a newer one).
    QCoro::Task<QString> obtainIDToken() override;
    // Acts only on the pending sign-in's own redirect address; drops anything else.
    void handleCallback(const QUrl& url) override;

    bool isPending() const { return m_pending != nullptr; }
    // The redirect address of the pending sign-in.
    std::optional<QUrl> pendingRedirectURI() const;

    // `bytes` from the system's secure random source as unpadded Base64url.
    static QString randomURLSafe(int bytes);
    // Base64url (unpadded) of the SHA-256 of the verifier: the "S256" challenge.
    static QString codeChallenge(const QString& verifier);
    // The authorization endpoint with its nine query items in Google's order; nothing
    // when no usable http(s) address results.
    static std::optional<QUrl> authorizationURL(const QUrl& endpoint, const QString& clientID, const QString& redirectURI,
                                                const QString& challenge, const QString& state, const QString& nonce);

    // A browser's request line and headers fit easily; anything longer is not a redirect.
    static constexpr qsizetype largestRequest = 16 * 1024;
    // What the bytes received so far on the loopback listener hold. Any local process can
    // connect there, so they are read as any outside input.
    struct LoopbackRequest {
        enum class State {
            incomplete, // the request's head has not ended yet: read on
            refused,    // more than largestRequest without the head's end: drop the connection
            complete,   // the head ended: answer it
        };
        State state = State::incomplete;
        // The redirect: a "GET" of "/" (with its query) on `port`, as an address on
        // 127.0.0.1. Absent for any other request, which is answered "not found".
        std::optional<QUrl> redirect;
    };
    static LoopbackRequest readLoopbackRequest(QByteArrayView received, quint16 port);

private:
    void finish(std::optional<QString> code, std::optional<GoogleAuthError> error);
    void serve(QTcpSocket* socket);
    QCoro::Task<QString> exchange(QString code, QString verifier, QString redirectURI);

    BrowserOpener m_openBrowser;
    Settings m_settings;
    QPointer<QNetworkAccessManager> m_network;
    std::shared_ptr<GoogleSignInAttempt> m_pending;
    Lifetime m_lifetime;
};
