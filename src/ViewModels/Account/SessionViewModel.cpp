#include "ViewModels/Account/SessionViewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Config.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Net/Account/GoogleAuthError.h"
#include "ViewModels/Account/SessionLogging.h"

namespace {

bool isGoogleCancel(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const GoogleAuthError& e) {
        return e.kind() == GoogleAuthError::Kind::Cancelled;
    } catch (...) {
        return false;
    }
}

// Signs in with the ID token the Google flow gives.
QCoro::Task<User> googleSignIn(std::shared_ptr<GoogleAuthService> google, AuthService auth, CancellationToken cancel)
{
    const QString idToken = co_await google->obtainIDToken();
    co_return co_await auth.loginWithGoogle(idToken, cancel);
}

} // namespace

SessionViewModel::SessionViewModel(AuthService auth, std::shared_ptr<GoogleAuthService> googleAuth,
                                   std::optional<AppBootstrapService> bootstrapService, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_googleAuth(googleAuth ? std::move(googleAuth) : std::make_shared<GoogleAuthService>())
    , m_bootstrapService(bootstrapService ? std::move(*bootstrapService) : AppBootstrapService(auth))
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
}

SessionViewModel::~SessionViewModel()
{
    m_lifetime.end();
}

QString SessionViewModel::serviceHost()
{
    const QString host = Config::baseURL().host();
    return host.isEmpty() ? Config::baseURL().toString() : host;
}

void SessionViewModel::setIsBusy(bool busy)
{
    if (m_isBusy == busy)
        return;
    m_isBusy = busy;
    Q_EMIT isBusyChanged();
}

void SessionViewModel::setAuthError(std::optional<QString> text)
{
    if (m_authError == text)
        return;
    m_authError = std::move(text);
    Q_EMIT authErrorChanged();
}

void SessionViewModel::setPrefetchedAgents(std::optional<AgentsListResponse> agents)
{
    m_prefetchedAgents = std::move(agents);
    Q_EMIT prefetchedAgentsChanged();
}

std::optional<AgentsListResponse> SessionViewModel::takePrefetchedAgents()
{
    std::optional<AgentsListResponse> taken = std::move(m_prefetchedAgents);
    setPrefetchedAgents(std::nullopt);
    return taken;
}

void SessionViewModel::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime SessionViewModel::now() const
{
    return m_clock();
}

void SessionViewModel::setState(State state)
{
    if (state.status != Status::LoggedIn)
        state.user.reset();
    if (m_state == state)
        return;
    m_state = std::move(state);
    Q_EMIT stateChanged();
}

void SessionViewModel::setLastWarm(std::optional<QDateTime> when)
{
    if (m_lastWarm == when)
        return;
    m_lastWarm = std::move(when);
    Q_EMIT lastWarmChanged();
}

void SessionViewModel::signedIn(const User& user)
{
    ++m_sessionGeneration;
    setState(State::loggedIn(user));
    setLastWarm(now());
}

QCoro::Task<void> SessionViewModel::bootstrap()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // A copy, so that the loaders it holds outlive the requests they make.
    const AppBootstrapService service = m_bootstrapService;
    const AppBootstrapResult result = co_await service.load(m_lifetime.token());
    if (!watch)
        co_return;
    if (!result.isLoggedIn()) {
        setPrefetchedAgents(std::nullopt);
        signedOut();
        co_return;
    }
    setPrefetchedAgents(result.agents());
    signedIn(*result.user());
}

void SessionViewModel::beginAttempt()
{
    setIsBusy(true);
    setAuthError(std::nullopt);
}

QCoro::Task<void> SessionViewModel::finishSignIn(QCoro::Task<User> call)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<User> user = co_await attempt(std::move(call));
    if (!watch)
        co_return;
    if (user) {
        // No prefetched list: after an interactive sign-in the main window loads it.
        signedIn(*user);
    } else if (user.failed()) {
        setAuthError(ErrorText::message(user.failure));
    }
    setIsBusy(false);
}

// The request task is made in a statement of its own, never inside the co_await
// expression: GCC 12 destroys lambda and aggregate temporaries of a co_await
// expression twice.
QCoro::Task<void> SessionViewModel::login(QString email, QString password)
{
    beginAttempt();
    QCoro::Task<User> call = m_auth.login(email, password, m_lifetime.token());
    co_await finishSignIn(std::move(call));
}

QCoro::Task<void> SessionViewModel::signup(QString email, QString password, QString fullName)
{
    beginAttempt();
    QCoro::Task<User> call = m_auth.signup(email, password, fullName, m_lifetime.token());
    co_await finishSignIn(std::move(call));
}

QCoro::Task<void> SessionViewModel::loginWithGoogle()
{
    if (!m_googleAuth->isConfigured()) {
        setAuthError(googleNotConfiguredText);
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    beginAttempt();
    auto signingIn = googleSignIn(m_googleAuth, m_auth, m_lifetime.token());
    const Outcome<User> user = co_await attempt(std::move(signingIn));
    if (!watch)
        co_return;
    if (user)
        signedIn(*user);
    else if (user.failed() && !isGoogleCancel(user.failure))
        setAuthError(ErrorText::message(user.failure));
    setIsBusy(false);
}

QCoro::Task<void> SessionViewModel::logout()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const quint64 generation = m_sessionGeneration;
    auto request = m_auth.sendLogout(m_lifetime.token());
    co_await request;
    // A sign-out or sign-in while the request was out has decided the session since:
    // the cookie in the store may now be a newer session's, and it must stay.
    if (!watch || m_sessionGeneration != generation)
        co_return;
    m_auth.deleteSessionCookies();
    setPrefetchedAgents(std::nullopt);
    signedOut();
}

QCoro::Task<void> SessionViewModel::keepWarmIfNeeded()
{
    if (m_state.status != Status::LoggedIn)
        co_return;
    if (m_lastWarm) {
        // A confirmation stamped in the future (the clock was set back) holds nothing off.
        const qint64 elapsedMs = m_lastWarm->msecsTo(now());
        if (elapsedMs >= 0 && elapsedMs < keepWarmSeconds * 1000)
            co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    const quint64 generation = m_sessionGeneration;
    auto request = m_auth.me(m_lifetime.token());
    const Outcome<User> user = co_await attempt(std::move(request));
    // A reply that arrives after a sign-out or a new sign-in speaks of a session that is over.
    if (!watch || m_sessionGeneration != generation)
        co_return;
    if (user) {
        // The same session confirmed: the user record may have changed, the session did not.
        setState(State::loggedIn(*user));
        setLastWarm(now());
    } else if (isUnauthorized(user.failure)) {
        qCInfo(orvaneSession) << "the service refused the session on a keep-warm check: signing out";
        signedOut();
    }
}

void SessionViewModel::handleUnauthorized()
{
    qCInfo(orvaneSession) << "the service refused the session: signing out";
    signedOut();
}

void SessionViewModel::signedOut()
{
    ++m_sessionGeneration;
    setState(State::loggedOut());
}

QString SessionViewModel::serviceName()
{
    return Config::serviceName;
}
