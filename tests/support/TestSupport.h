#pragma once

#include "LocalServer.h"
#include "Net/Http/APIClient.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>

// A loopback server and a client of its own on a temporary cookie file.
struct LoopbackFixture {
    LocalServer server;
    QTemporaryDir dir;
    std::unique_ptr<APIClient> client;

    LoopbackFixture();
    QString cookieFile() const { return dir.filePath(QStringLiteral("cookies")); }
    // A fresh client over the same cookie file (a restart of the app).
    std::unique_ptr<APIClient> makeClient() const;
    QUrl baseURL() const;
};

// A file of the repository by its path from the repository's root ("localservice/seed.json").
// Defined in one file, so the checkout's path reaches no other object and clones share the
// compiler cache.
QString repositoryFile(const QString& relative);

// Runs a task to completion on a nested event loop and returns its result,
// rethrowing its failure.
template <class T>
T runTask(QCoro::Task<T>&& task)
{
    QEventLoop loop;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> result;
    auto runner = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result = 0;
            } else {
                result = co_await task;
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto running = runner();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

// Runs a task to completion; returns its failure, if any.
template <class T>
std::exception_ptr failureOf(QCoro::Task<T>&& task)
{
    try {
        runTask(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The error of type E a task failed with; nothing when it failed otherwise or succeeded.
template <class E, class T>
std::optional<E> errorOf(QCoro::Task<T>&& task)
{
    auto failure = failureOf(std::move(task));
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const E& e) {
        return e;
    } catch (...) {
        return std::nullopt;
    }
}

// The APIError a task failed with; nothing when it failed otherwise or succeeded.
template <class T>
std::optional<APIError> apiErrorOf(QCoro::Task<T>&& task)
{
    return errorOf<APIError>(std::move(task));
}

// The APICodedError (a refusal with a code) a task failed with.
template <class T>
std::optional<APICodedError> codedErrorOf(QCoro::Task<T>&& task)
{
    return errorOf<APICodedError>(std::move(task));
}

QString describe(const std::optional<APIError>& error);

// One request by its method's name ("GET", "POST", "PATCH" or "DELETE"), with an empty
// JSON object as the body of a POST or PATCH; the reply's body.
QCoro::Task<QByteArray> plainRequest(APIClient& client, const QString& method, const QString& path);

// Keeps the main thread busy for `busy`, once, as soon as `started` turns true (checked
// every few milliseconds from the event loop), as a window busy with other work would be:
// what arrives meanwhile is for the network layer to hold or to leave on the connection.
// Stops looking when destroyed.
class BusyMainThread {
public:
    BusyMainThread(std::function<bool()> started, std::chrono::milliseconds busy);
    ~BusyMainThread();
    BusyMainThread(const BusyMainThread&) = delete;
    BusyMainThread& operator=(const BusyMainThread&) = delete;

private:
    std::unique_ptr<QTimer> m_poll;
};

// The process's peak resident memory (VmHWM) since construction, and how far it rose
// above the resident size at construction: what one step cost. The allocator reuses what
// earlier steps freed, so the rise may read low, never high: a test may bound it
// generously, and notes it (note()).
class PeakMemory {
public:
    // A generous bound for a step that reads a reply capped at 32 MiB: reading without a
    // bound reaches gigabytes.
    static constexpr qint64 cappedReadBoundKiB = 256 * 1024;

    PeakMemory();
    qint64 peakKiB() const;
    qint64 growthKiB() const;
    // Writes both to the test's output and returns the rise.
    qint64 note() const;

private:
    qint64 m_startKiB = 0;
};

// Runs the event loop until a pass finds nothing to deliver: posted events, deferred
// deletions, timers that are due, and whatever these queue in turn. Work that was
// cancelled (a model ended, a request or sleep abandoned) wakes its coroutine from the
// event loop; after this, every such coroutine has run to its end and freed its frame,
// so none is left waiting when the test returns (LeakSanitizer reports those frames).
// A test calls it after ending the objects that started work, or in cleanup().
void drainEvents();

// Ends `owner` (a model, a service, a client) and delivers what its end cancelled.
template <class T>
void endAndDrain(std::unique_ptr<T>& owner)
{
    owner.reset();
    drainEvents();
}

// Points every QSettings of this test at `folder` (native and INI), under its own
// organisation and application names, so preferences never touch the machine's own.
void useScratchSettings(const QString& folder, const QString& application,
                        const QString& organization = QStringLiteral("OrvaneTests"));
