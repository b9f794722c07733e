#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Account/User.h"
#include "Models/Agents/AgentsListResponse.h"
#include "Net/Account/GoogleAuthService.h"
#include "Services/Account/AppBootstrapService.h"
#include "Services/Account/AuthService.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The one session of the application: whether somebody is signed in, and as whom.
//
// It restores the session at start (bootstrap), signs in with e-mail, signs up, signs in
// with Google, signs out, re-confirms the session at most every 1800 s when asked
// (keepWarmIfNeeded), and drops to signed out when a request answers 401
// (handleUnauthorized). Main thread only. The asynchronous operations never throw; a
// failed sign-in lands in authError.
//
// Each property notifies only when its value changes (users compare field by field);
// prefetchedAgents notifies on every write.
class SessionViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(bool isBusy READ isBusy WRITE setIsBusy NOTIFY isBusyChanged)
public:
    enum class Status { Unknown, LoggedOut, LoggedIn };
    Q_ENUM(Status)

    // Unknown until the start-up load answers; LoggedIn carries the user.
    struct State {
        Status status = Status::Unknown;
        std::optional<User> user; // present exactly when LoggedIn

        static State unknown() { return {}; }
        static State loggedOut() { return {Status::LoggedOut, std::nullopt}; }
        static State loggedIn(User user) { return {Status::LoggedIn, std::move(user)}; }
        bool operator==(const State&) const = default;
    };

    // The wall clock the keep-warm check measures with; tests set their own.
    using Clock = std::function<QDateTime()>;

    static constexpr qint64 keepWarmSeconds = 1800;
    // The name user texts give the service (the footer's version tooltip).
    static QString serviceName();
    static inline const QString googleNotConfiguredText =
        QStringLiteral("Google sign-in is not configured yet (set GoogleAuth.clientID).");

    // The host of the service's address (the whole address when it has no host), as the
    // sign-in screen names it.
    static QString serviceHost();

    // Without googleAuth: the not-configured Google sign-in. Without bootstrapService:
    // the start-up load over auth's client ("api/v2/auth/me" and "api/v2/custom-agents").
    explicit SessionViewModel(AuthService auth, std::shared_ptr<GoogleAuthService> googleAuth = nullptr,
                              std::optional<AppBootstrapService> bootstrapService = std::nullopt,
                              QObject* parent = nullptr);
    ~SessionViewModel() override;

    const State& state() const { return m_state; }
    Status status() const { return m_state.status; }
    const std::optional<User>& user() const { return m_state.user; }

    bool isBusy() const { return m_isBusy; }
    void setIsBusy(bool busy);
    const std::optional<QString>& authError() const { return m_authError; }
    void setAuthError(std::optional<QString> text);

    // The employee list fetched with the user at start, until the main window takes it.
    const std::optional<AgentsListResponse>& prefetchedAgents() const { return m_prefetchedAgents; }
    void setPrefetchedAgents(std::optional<AgentsListResponse> agents);
    // Returns the prefetched list and forgets it.
    std::optional<AgentsListResponse> takePrefetchedAgents();

    // When the service last confirmed the session.
    const std::optional<QDateTime>& lastWarm() const { return m_lastWarm; }

    const AuthService& auth() const { return m_auth; }
    GoogleAuthService& googleAuth() const { return *m_googleAuth; }
    void setClock(Clock clock);

    // The start-up load: signed in (with the prefetched list, if it came) or signed out.
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> login(QString email, QString password);
    // The name is passed on unchanged; an empty one is left out of the request.
    QCoro::Task<void> signup(QString email, QString password, QString fullName);
    // Not configured: only sets authError to googleNotConfiguredText. A cancelled
    // browser step shows nothing.
    QCoro::Task<void> loginWithGoogle();
    // Tells the service, deletes the session cookie (also offline), then signs out.
    // When a sign-out or sign-in happened while the request was out, the reply finds a
    // newer state and changes nothing (a newer session's cookie stays).
    QCoro::Task<void> logout();
    // When signed in and the last confirmation is absent, at least 1800 s old or in the
    // future (the clock was set back), asks "api/v2/auth/me": a new user record replaces
    // the old, 401 signs out, other failures change nothing.
    QCoro::Task<void> keepWarmIfNeeded();
    // Signs out locally; no request, cookies and the prefetched list untouched.
    void handleUnauthorized();

Q_SIGNALS:
    void stateChanged();
    void isBusyChanged();
    void authErrorChanged();
    void prefetchedAgentsChanged();
    void lastWarmChanged();

private:
    void beginAttempt();
    QCoro::Task<void> finishSignIn(QCoro::Task<User> call);
    void signedIn(const User& user);
    void signedOut();
    void setState(State state);
    void setLastWarm(std::optional<QDateTime> when);
    QDateTime now() const;

    State m_state;
    std::optional<QString> m_authError;
    bool m_isBusy = false;
    AuthService m_auth;
    std::shared_ptr<GoogleAuthService> m_googleAuth;
    AppBootstrapService m_bootstrapService;
    std::optional<AgentsListResponse> m_prefetchedAgents;
    std::optional<QDateTime> m_lastWarm;
    Clock m_clock;
    // Counts sign-ins and sign-outs: a keep-warm or sign-out reply that arrives after
    // either is dropped.
    quint64 m_sessionGeneration = 0;
    // Cancels the requests in flight when the session goes away.
    Lifetime m_lifetime;
};
