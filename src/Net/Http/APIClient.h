#pragma once

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Net/Http/Background.h"
#include "Net/Http/HttpLogging.h"
#include "Net/Http/MultipartFile.h"
#include "Net/Http/ReplyBody.h"

#include <QCoroTask>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

class QNetworkAccessManager;
class PersistentCookieJar;
class Reachability;

// One query item: a name and an optional value ("name" alone when absent).
struct QueryItem {
    QString name;
    std::optional<QString> value;
};
using QueryItems = QList<QueryItem>;

// The reply of `send`: the body and the HTTP reply's status and headers.
struct APIReply {
    QByteArray body;
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

// The one road to the service. Every operation makes exactly one attempt: nothing
// here retries, logs or caches. Operations are coroutines run on the caller's (main)
// thread; Qt's network access never blocks it. Each takes an optional cancellation
// token; a cancelled request fails with APIError::cancelled.
//
// A request made while the computer is offline waits for the network to come back,
// within its own time-out, and then goes out once; still offline when the time-out ends,
// it fails as timed out without being sent. A reply is read into memory up to a cap
// (32 MiB unless the request names another); a larger one is aborted and fails with
// "The reply is too large."
//
// The services over it (AgentService, TeamService …) are small values holding a pointer to
// their client. A service's coroutine reads the service's own members only until its first
// await, by which point its request has been made, so the caller may let the service value go
// while the request runs; one that needs the client after an await takes the pointer into its
// frame first.
class APIClient : public QObject {
    Q_OBJECT
public:
    // The application's client, on Config::baseURL and the cookie file in the app's data folder.
    static APIClient& shared();

    // A client of its own (tests: a loopback address and a temporary cookie file).
    APIClient(QUrl baseURL, QString cookieFilePath, QObject* parent = nullptr);
    ~APIClient() override;

    const QUrl& baseURL() const { return m_baseURL; }
    QString origin() const;
    QNetworkAccessManager& network() const { return *m_network; }
    PersistentCookieJar& cookieJar() const { return *m_cookies; }

    static constexpr double defaultTimeout = 60.0;
    static constexpr qint64 defaultMaxReplyBytes = ReplyBody::defaultLimit;

    static inline const QString timedOutText = QStringLiteral("The request timed out.");
    static inline const QString tooLargeText = QStringLiteral("The reply is too large.");
    static inline const QString unreadableHeadersText = QStringLiteral("The reply's headers could not be read.");

    // Names the most of this request's reply that may be read into memory.
    static void setMaxReplyBytes(QNetworkRequest& request, qint64 bytes);
    static qint64 maxReplyBytes(const QNetworkRequest& request);

    // Decides whether an address needs the network to be reached.
    using NetworkPredicate = std::function<bool(const QUrl&)>;
    // Where the client learns whether the computer is online (by default the system's
    // source, asked only for an address that needs the network) and which addresses need
    // it (by default every one but loopback). `source` must outlive the client.
    void setReachability(Reachability& source, NetworkPredicate needsNetwork = &defaultNeedsNetwork);

    // The address of `path` below the base address with the query items in order;
    // absent when no address can be formed.
    std::optional<QUrl> makeURL(QStringView path, const QueryItems& query = {}) const;
    // The request with the fixed headers and its time-out (seconds).
    QNetworkRequest makeRequest(const QUrl& url, bool hasJSONBody, double timeout = defaultTimeout) const;

    // Performs one request; maps failures through throwIfError.
    QCoro::Task<APIReply> send(QNetworkRequest request, QByteArray method, QByteArray body = {},
                               CancellationToken cancel = {});
    // Maps an HTTP status and body to an APIError (throws it), or returns for 2xx.
    static void throwIfError(int status, const QByteArray& body);
    // As throwIfError, for the coded operations: a reply with a "code" throws APICodedError
    // (sign-in, payment, rate and CSRF failures stay APIError).
    static void throwIfCodedError(int status, const QByteArray& body);

    QCoro::Task<QByteArray> postJSONRaw(QString path, JSONObject body, CancellationToken cancel = {});
    // As postJSONRaw, with query items in the address (in the given order).
    QCoro::Task<QByteArray> postJSONRaw(QString path, QueryItems query, JSONObject body, CancellationToken cancel = {});
    QCoro::Task<QByteArray> patchJSONRaw(QString path, JSONObject body, CancellationToken cancel = {});
    QCoro::Task<QByteArray> putJSONRaw(QString path, JSONObject body, CancellationToken cancel = {});
    QCoro::Task<QByteArray> deleteRaw(QString path, QueryItems query = {}, CancellationToken cancel = {});

    // Coded operations surface structured conflict replies as APICodedError.
    QCoro::Task<QByteArray> postJSONCoded(QString path, JSONObject body, std::optional<double> timeout = {},
                                          CancellationToken cancel = {});
    QCoro::Task<QByteArray> deleteCoded(QString path, QueryItems query = {}, CancellationToken cancel = {});
    QCoro::Task<QByteArray> patchJSONRawCoded(QString path, JSONObject body, CancellationToken cancel = {});

    // Typed operations: the reply decoded as T (see JsonDecode), off the main thread
    // (decodeInBackground). A request cancelled while its reply is decoded ends as cancelled.
    template <class T>
    QCoro::Task<T> get(QString path, QueryItems query = {}, CancellationToken cancel = {})
    {
        QByteArray body = co_await getRaw(std::move(path), std::move(query), cancel);
        co_return co_await decodeInBackground<T>(std::move(body), cancel);
    }

    // As get, with `trim` applied to the decoded reply on the thread pool before it comes
    // back: a reply with more than was asked for is cut there, never on the caller's thread.
    template <class T, class Trim>
    QCoro::Task<T> getTrimmed(QString path, QueryItems query, Trim trim, CancellationToken cancel = {})
    {
        QByteArray body = co_await getRaw(std::move(path), std::move(query), cancel);
        // The reading is made before it is awaited: no temporary with captures lives in the
        // await itself.
        auto reading = readInBackground(
            std::move(body),
            [trim = std::move(trim)](const QByteArray& bytes) {
                T value = decode<T>(bytes);
                trim(value);
                return value;
            },
            cancel);
        co_return co_await reading;
    }

    template <class T>
    QCoro::Task<T> postJSON(QString path, JSONObject body, std::optional<double> timeout = {},
                            CancellationToken cancel = {})
    {
        QByteArray reply = co_await postJSONTyped(std::move(path), std::move(body), timeout, cancel);
        co_return co_await decodeInBackground<T>(std::move(reply), cancel);
    }

    template <class T>
    QCoro::Task<T> postMultipart(QString path, QList<MultipartFile> files, CancellationToken cancel = {})
    {
        QByteArray reply = co_await postMultipartRaw(std::move(path), std::move(files), cancel);
        co_return co_await decodeInBackground<T>(std::move(reply), cancel);
    }

    // Reads a reply body as T; throws APIError::decoding. Runs on the calling thread: a
    // reply's size comes from the service, so coroutines on the main thread use
    // decodeInBackground (or readInBackground) instead.
    template <class T>
    static T decode(const QByteArray& body)
    {
        try {
            return Json::decodeBody<T>(body);
        } catch (const DecodeError& e) {
            qCInfo(orvaneHttp).noquote() << "a reply could not be read:" << e.text();
            throw APIError::decoding(e.text());
        }
    }

    // decode() on the thread pool: the JSON is parsed and the records are read there, and
    // the awaiting coroutine resumes on its own thread with the result. Throws
    // APIError::decoding, or APIError::cancelled when `cancel` was cancelled meanwhile (the
    // result is dropped then). The body's bytes are released on the pool too.
    template <class T>
    static QCoro::Task<T> decodeInBackground(QByteArray body, CancellationToken cancel = {})
    {
        return readInBackground(std::move(body), [](const QByteArray& bytes) { return decode<T>(bytes); },
                                std::move(cancel));
    }

    // Runs `read` over a reply body on the thread pool, for replies read by a function of
    // their own (a parse of the body followed by a record's fromJson, say); `read` must
    // touch nothing but the body and what it builds. Its failure is rethrown to the awaiter;
    // a cancellation meanwhile throws APIError::cancelled.
    template <class Read>
    static auto readInBackground(QByteArray body, Read read, CancellationToken cancel = {})
        -> QCoro::Task<std::invoke_result_t<Read, const QByteArray&>>
    {
        auto reading = runInBackground([body = std::move(body), read = std::move(read)]() mutable {
            const QByteArray bytes = std::exchange(body, {});
            return read(bytes);
        });
        auto result = co_await reading;
        if (cancel.isCancelled())
            throw APIError::cancelled();
        co_return std::move(result);
    }

    // Multipart pieces (APIClientMultipart.cpp).
    static QString makeBoundary();
    static QByteArray multipartBody(const QList<MultipartFile>& files, const QString& boundary);
    QCoro::Task<QByteArray> postMultipartRaw(QString path, QList<MultipartFile> files, CancellationToken cancel = {});

    // The untyped halves of get and postJSON.
    QCoro::Task<QByteArray> getRaw(QString path, QueryItems query = {}, CancellationToken cancel = {});
    QCoro::Task<QByteArray> postJSONTyped(QString path, JSONObject body, std::optional<double> timeout,
                                          CancellationToken cancel);

private:
    static bool defaultNeedsNetwork(const QUrl& url);
    // Returns when the network is there for `request`; throws the time-out or a cancellation.
    QCoro::Task<void> waitForNetwork(const QNetworkRequest& request, CancellationToken cancel);
    QCoro::Task<QByteArray> jsonRequest(QByteArray method, QString path, QueryItems query,
                                        std::optional<JSONObject> body, double timeout, bool coded,
                                        CancellationToken cancel);
    QCoro::Task<APIReply> perform(QNetworkRequest request, QByteArray method, QByteArray body,
                                  CancellationToken cancel, const char* nonHttpText);
    QCoro::Task<QByteArray> sendCoded(QNetworkRequest request, QByteArray method, QByteArray body,
                                      CancellationToken cancel);

    QUrl m_baseURL;
    QNetworkAccessManager* m_network = nullptr;
    PersistentCookieJar* m_cookies = nullptr;
    Reachability* m_reachability = nullptr; // null: the system's
    NetworkPredicate m_needsNetwork = &defaultNeedsNetwork;
};
