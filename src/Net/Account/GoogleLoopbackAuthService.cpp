/*
 * Runs a browser sign-in from start to ID token. obtainIDToken() creates the one-time values,
 * opens a listener, stores the attempt in m_pending and opens the browser, then waits. The
 * browser's request arrives in serve(), is parsed by readLoopbackRequest() and goes to
 * handleCallback(), which checks the state. Redirect, time-out, replacement and destruction all
 * end the attempt through finish(), which clears m_pending and wakes the waiting call. That call
 * then trades the code for the token in exchange().
 */
#include "Net/Account/GoogleLoopbackAuthService.h"

#include "Core/Foundation/Config.h"
#include "Net/Http/NetworkAccess.h"
#include "Net/Http/NextEmission.h"
#include "Net/Http/ReplyBody.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <vector>

namespace {

// A connection that does not send its request within this time is dropped.
constexpr int requestWaitMs = 10000;
constexpr int tokenRequestTimeoutMs = 60000;

QString base64url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Everything but letters, digits, "-", ".", "_" and "~" percent-encoded as UTF-8.
QByteArray encoded(const QString& value)
{
    return QUrl::toPercentEncoding(value);
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

// The value of the first query item named `name`; empty when there is none or it has none.
QString firstItem(const QUrlQuery& query, const QString& name)
{
    // Values are compared and passed on decoded; exchange() encodes the code again for its form
    // body.
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto& [key, value] : items) {
        if (key == name)
            return value;
    }
    return {};
}

QNetworkAccessManager& sharedNetwork()
{
    static QNetworkAccessManager* network = new NetworkAccess; // for the life of the process
    return *network;
}

QByteArray page(int status, const QByteArray& reason, const QString& text)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the first value is
    // not replaced. The length sent below is that of the UTF-8 bytes, not of the characters.
    const QByteArray body = QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                                           "<body style=\"font-family: sans-serif; margin: 48px;\"><p>%2</p></body></html>")
                                .arg(Config::serviceName, text.toHtmlEscaped())
                                .toUtf8();
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
        + "\r\nContent-Type: text/html; charset=utf-8"
          "\r\nCache-Control: no-store"
          "\r\nReferrer-Policy: no-referrer"
          "\r\nConnection: close"
          "\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

} // namespace

// One pending sign-in: its state, its loopback listener and its time-out. Completed once,
// by GoogleLoopbackAuthService::finish; the waiting call resumes from the event loop.
class GoogleSignInAttempt : public QObject {
    Q_OBJECT
public:
    // Covers an attempt that is destroyed without finish(), which otherwise has already cleared
    // the pointer.
    ~GoogleSignInAttempt() override { delete listener; }

    QString expectedState;
    QUrl redirectURI;
    QTcpServer* listener = nullptr;
    QTimer timeout;
    // Set together with the result, before finished() is emitted, so a caller can tell that there
    // is nothing left to wait for.
    bool done = false;
    std::optional<QString> code;
    std::optional<GoogleAuthError> error;
Q_SIGNALS:
    void finished();
};

GoogleLoopbackAuthService::GoogleLoopbackAuthService(BrowserOpener openBrowser, QObject* parent)
    : GoogleLoopbackAuthService(std::move(openBrowser), Settings(), nullptr, parent)
{
}

GoogleLoopbackAuthService::GoogleLoopbackAuthService(BrowserOpener openBrowser, Settings settings,
                                                     QNetworkAccessManager* network, QObject* parent)
    : QObject(parent), m_openBrowser(std::move(openBrowser)), m_settings(std::move(settings)), m_network(network)
{
}

GoogleLoopbackAuthService::~GoogleLoopbackAuthService()
{
    // Comes first for the sake of an attempt that already holds a code but whose caller has not
    // resumed: finish() no longer finds it in m_pending, and only the ended lifetime keeps that
    // caller from using the destroyed service.
    m_lifetime.end();
    finish(std::nullopt, GoogleAuthError::cancelled());
}

bool GoogleLoopbackAuthService::isConfigured() const
{
    return GoogleAuth::reversedScheme(m_settings.clientID).has_value();
}

std::optional<QUrl> GoogleLoopbackAuthService::pendingRedirectURI() const
{
    if (!m_pending)
        return std::nullopt;
    return m_pending->redirectURI;
}

QString GoogleLoopbackAuthService::randomURLSafe(int bytes)
{
    QByteArray random(std::max(0, bytes), Qt::Uninitialized);
    // Rounds up to whole 32-bit words, as the generator fills words: 5 bytes need (5 + 3) / 4 = 2
    // words, and the copy below takes only the first 5 of their 8 bytes.
    std::vector<quint32> words((random.size() + 3) / 4);
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    memcpy(random.data(), words.data(), size_t(random.size()));
    return base64url(random);
}

QString GoogleLoopbackAuthService::codeChallenge(const QString& verifier)
{
    // Hashes the verifier's text, not the random bytes behind it, because the token endpoint
    // repeats the hash over the text it is sent.
    return base64url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
}

std::optional<QUrl> GoogleLoopbackAuthService::authorizationURL(const QUrl& endpoint, const QString& clientID,
                                                                const QString& redirectURI, const QString& challenge,
                                                                const QString& state, const QString& nonce)
{
    if (!isWebAddress(endpoint))
        return std::nullopt;
    const std::pair<QString, QString> items[] = {
        {QStringLiteral("client_id"), clientID},
        {QStringLiteral("redirect_uri"), redirectURI},
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("scope"), QStringLiteral("openid email profile")},
        {QStringLiteral("code_challenge"), challenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("state"), state},
        {QStringLiteral("nonce"), nonce},
        {QStringLiteral("prompt"), QStringLiteral("select_account")},
    };
    QByteArray query;
    for (const auto& [name, value] : items) {
        if (!query.isEmpty())
            query += '&';
        query += encoded(name) + '=' + encoded(value);
    }
    QUrl url = endpoint;
    url.setFragment(QString());
    // Replaces a query the endpoint already had. The text is percent-encoded beforehand, so "&" or
    // "=" inside a value cannot split an item; the check below catches a URL that strict parsing
    // rejected.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

QCoro::Task<QString> GoogleLoopbackAuthService::obtainIDToken()
{
    if (!isConfigured())
        throw GoogleAuthError::notConfigured();

    const QString verifier = randomURLSafe(verifierBytes);
    const QString challenge = codeChallenge(verifier);
    const QString state = randomURLSafe(stateBytes);
    const QString nonce = randomURLSafe(nonceBytes);

    auto listener = std::make_unique<QTcpServer>();
    // Listening comes before the address is built because the port is known only afterwards. A
    // failure here or at the URL leaves an earlier pending sign-in untouched, since that one is
    // ended only further down.
    if (!listener->listen(QHostAddress::LocalHost, 0))
        throw GoogleAuthError::failed(QStringLiteral("cannot receive the redirect"));
    const QString redirectURI = QStringLiteral("http://127.0.0.1:%1/").arg(listener->serverPort());
    const auto url = authorizationURL(m_settings.authorizationEndpoint, m_settings.clientID, redirectURI, challenge, state, nonce);
    if (!url)
        throw GoogleAuthError::failed(QStringLiteral("bad auth URL"));

    // One uninterrupted step: end the pending sign-in, install this one, open the browser.
    finish(std::nullopt, GoogleAuthError::cancelled());
    auto attempt = std::make_shared<GoogleSignInAttempt>();
    attempt->expectedState = state;
    attempt->redirectURI = QUrl(redirectURI);
    // Ownership passes to the attempt; until here the unique_ptr closed the listener on a throw.
    attempt->listener = listener.release();
    connect(attempt->listener, &QTcpServer::newConnection, this, [this, server = attempt->listener] {
        while (QTcpSocket* socket = server->nextPendingConnection())
            serve(socket);
    });
    attempt->timeout.setSingleShot(true);
    // The connection belongs to the attempt's own timer, so a shared pointer in it would keep the
    // attempt alive in a cycle. Comparing with m_pending stops an older attempt's time-out from
    // cancelling a newer one.
    connect(&attempt->timeout, &QTimer::timeout, this, [this, weak = std::weak_ptr<GoogleSignInAttempt>(attempt)] {
        if (const auto current = weak.lock(); current && current == m_pending)
            finish(std::nullopt, GoogleAuthError::cancelled());
    });
    attempt->timeout.start(m_settings.timeout);
    // Stored before the browser opens, so that a redirect delivered from within the opener already
    // finds its attempt.
    m_pending = attempt;
    if (m_openBrowser)
        m_openBrowser(*url);

    const Lifetime::Watch watch = m_lifetime.watch();
    // The opener may have completed the attempt during its call. From here on the local attempt is
    // used, since m_pending is empty by then or belongs to a newer sign-in.
    if (!attempt->done)
        co_await nextEmission(attempt.get(), &GoogleSignInAttempt::finished);
    if (attempt->error)
        throw *attempt->error;
    // Tested before exchange() is called, as that reads the service's settings.
    if (!watch || !attempt->code)
        throw GoogleAuthError::cancelled();
    auto exchanging = exchange(*attempt->code, verifier, redirectURI);
    co_return co_await exchanging;
}

void GoogleLoopbackAuthService::finish(std::optional<QString> code, std::optional<GoogleAuthError> error)
{
    // Emptied before anything else happens, so a second call finds nothing pending and returns,
    // and the first result stands.
    const std::shared_ptr<GoogleSignInAttempt> attempt = std::move(m_pending);
    m_pending.reset();
    if (!attempt)
        return;
    attempt->timeout.stop();
    if (attempt->listener) {
        attempt->listener->close();
        attempt->listener->deleteLater();
        attempt->listener = nullptr;
    }
    attempt->code = std::move(code);
    attempt->error = std::move(error);
    attempt->done = true;
    // The waiting call goes on from the event loop, never inside this step.
    QTimer::singleShot(0, [attempt] { Q_EMIT attempt->finished(); });
}

void GoogleLoopbackAuthService::handleCallback(const QUrl& url)
{
    if (!m_pending || !isConfigured())
        return;
    const QUrl& expected = m_pending->redirectURI;
    // A URL for another address leaves the sign-in pending. The port tells attempts apart: with
    // 50123 pending, a redirect to 50122 is dropped.
    if (url.scheme() != expected.scheme() || url.host() != expected.host() || url.port() != expected.port()
        || url.path() != expected.path())
        return;
    const QUrlQuery query(url);
    const QString state = firstItem(query, QStringLiteral("state"));
    // Checked before the code and the error are read, so neither is taken from a redirect with a
    // different state.
    if (state.isEmpty() || state != m_pending->expectedState) {
        finish(std::nullopt, GoogleAuthError::failed(QStringLiteral("state mismatch")));
        return;
    }
    // A non-empty code wins even if the redirect also carries an error.
    if (const QString code = firstItem(query, QStringLiteral("code")); !code.isEmpty()) {
        finish(code, std::nullopt);
        return;
    }
    const QString error = firstItem(query, QStringLiteral("error"));
    finish(std::nullopt, GoogleAuthError::failed(error.isEmpty() ? QStringLiteral("no authorization code") : error));
}

// The browser's request to the redirect address: answered with a short page, then handed
// to handleCallback. Anything else gets "not found".
void GoogleLoopbackAuthService::serve(QTcpSocket* socket)
{
    // Sockets from nextPendingConnection() are children of the server, which finish() deletes;
    // without the new parent the socket would go with it before the page is sent.
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // Counts from the connection's start and is not extended by arriving data. With the socket as
    // context, the timer does nothing once the socket is gone.
    QTimer::singleShot(requestWaitMs, socket, [socket] { socket->abort(); socket->deleteLater(); });
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
        // Reads at most one byte past the limit, 16385 in all, which is enough for
        // readLoopbackRequest() to see that the limit is exceeded. The buffer is shared across
        // calls because a request may arrive in pieces.
        received->append(socket->read(largestRequest + 1 - received->size()));
        // Answer once the whole request is in: closing on unread bytes would reset the
        // connection before the browser shows the page.
        const LoopbackRequest request = readLoopbackRequest(*received, socket->localPort());
        switch (request.state) {
        case LoopbackRequest::State::incomplete:
            return;
        case LoopbackRequest::State::refused:
            socket->abort();
            socket->deleteLater();
            return;
        case LoopbackRequest::State::complete:
            break;
        }
        // Further data must not trigger a second answer.
        disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
        if (request.redirect) {
            socket->write(page(200, "OK", QStringLiteral("You can close this tab and return to %1.").arg(Config::serviceName)));
        } else {
            socket->write(page(404, "Not Found", QStringLiteral("Not found.")));
        }
        // Closes only after the pending bytes are written, so the page is not cut off.
        socket->disconnectFromHost();
        if (request.redirect)
            handleCallback(*request.redirect);
    });
}

GoogleLoopbackAuthService::LoopbackRequest GoogleLoopbackAuthService::readLoopbackRequest(QByteArrayView received,
                                                                                          quint16 port)
{
    LoopbackRequest out;
    // The size matters only while the blank line that ends the headers is missing; up to the limit
    // the state stays incomplete and the caller reads on.
    if (!received.contains("\r\n\r\n")) {
        if (received.size() > largestRequest)
            out.state = LoopbackRequest::State::refused;
        return out;
    }
    out.state = LoopbackRequest::State::complete;
    const qsizetype lineEnd = received.indexOf("\r\n");
    const QList<QByteArray> requestLine = received.first(lineEnd).toByteArray().split(' ');
    if (requestLine.size() != 3 || requestLine.at(0) != "GET" || !requestLine.at(1).startsWith('/'))
        return out;
    // Host and port come from the listener, not from the request, so the result matches the
    // address handleCallback() expects. "/?state=a&code=b" has the path "/" and counts as a
    // redirect; "/favicon.ico" does not and leaves the sign-in alone.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(port) + QString::fromLatin1(requestLine.at(1)));
    if (url.isValid() && url.path() == u"/")
        out.redirect = url;
    return out;
}

QCoro::Task<QString> GoogleLoopbackAuthService::exchange(QString code, QString verifier, QString redirectURI)
{
    // The redirect address must equal the one in the authorization request, and the verifier must
    // be the one behind its challenge, or the endpoint refuses the code.
    QByteArray body = "client_id=" + encoded(m_settings.clientID) + "&code=" + encoded(code) + "&code_verifier="
        + encoded(verifier) + "&grant_type=authorization_code&redirect_uri=" + encoded(redirectURI);
    if (!m_settings.clientSecret.isEmpty())
        body += "&client_secret=" + encoded(m_settings.clientSecret);

    QNetworkRequest request(m_settings.tokenEndpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(tokenRequestTimeoutMs);
    QNetworkAccessManager& network = m_network ? *m_network : sharedNetwork();
    // The reply can be destroyed during the wait, for instance with its network manager, so it is
    // tested again afterwards. Nothing after the wait touches the service's members.
    QPointer<QNetworkReply> reply(network.post(request, body));
    auto reading = ReplyBody::read(reply.data());
    const ReplyBody read = co_await reading;
    if (!reply)
        throw GoogleAuthError::failed(QStringLiteral("token exchange failed"));
    // Deletion waits for the event loop, and there is no further suspension here, so the reply can
    // still be read below.
    reply->deleteLater();
    if (read.refused())
        throw GoogleAuthError::failed(QStringLiteral("token exchange failed"));

    // No status means that no HTTP response came, so the network error's text is reported.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw GoogleAuthError::failed(reply->errorString());
    const QJsonDocument document = QJsonDocument::fromJson(read.bytes);
    const QJsonObject object = document.object();
    const int httpStatus = status.toInt();
    // A 200 with a text "id_token" succeeds. A 400 with an "error_description" fails with that
    // text, and a 200 with neither fails with the general message.
    if (document.isObject() && httpStatus >= 200 && httpStatus <= 299 && object.value(QLatin1String("id_token")).isString())
        co_return object.value(QLatin1String("id_token")).toString();
    if (document.isObject() && object.value(QLatin1String("error_description")).isString())
        throw GoogleAuthError::failed(object.value(QLatin1String("error_description")).toString());
    throw GoogleAuthError::failed(QStringLiteral("token exchange failed"));
}

#include "GoogleLoopbackAuthService.moc"
