#include "Services/Projects/ProjectIntakeDraftStore.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/DecodeError.h"
#include "Core/Foundation/JsonDecodeBase.h"
#include "Core/Foundation/Preference.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <QVariant>

#include <atomic>

namespace ProjectIntakeDraftStore {
namespace {

// What the preferences are to hold: the draft's bytes, or no draft.
using Stored = std::optional<QByteArray>;

std::optional<QByteArray> encoded(const ProjectIntakeDraft& draft, const QDateTime& now)
{
    ProjectIntakeDraft stamped = draft;
    stamped.updatedAt = now;
    try {
        return QJsonDocument(stamped.toJson()).toJson(QJsonDocument::Compact);
    } catch (const JSONEncodingError&) {
        return std::nullopt;
    }
}

// The draft's bytes; text, a number or anything else stored under the key is no draft.
Preference<QByteArray, PreferenceFormat::Exact<QByteArray>> storedDraft()
{
    return {settingsKey, QByteArray()};
}

// Writes the application's draft on a thread of its own, one write after another in the
// order asked, the newest draft kept in memory until its write is done. Made on the main
// thread at first use.
class Writer : public QObject {
public:
    static Writer* shared(bool create)
    {
        // The application owns it: what still waits is written before the application goes.
        static QPointer<Writer> writer;
        if (!writer && create && QCoreApplication::instance())
            writer = new Writer(QCoreApplication::instance());
        return writer.data();
    }
    ~Writer() override
    {
        writeWaiting();
        m_pool.waitForDone();
    }

    // The newest state asked for that is not on disk yet.
    std::optional<Stored> latest()
    {
        QMutexLocker lock(&m_mutex);
        return m_latest;
    }

    // Holds `stored` to be written when typing pauses (or at once).
    void hold(Stored stored, bool now)
    {
        {
            QMutexLocker lock(&m_mutex);
            m_latest = stored;
            ++m_held;
        }
        m_waiting = std::move(stored);
        if (now) {
            writeWaiting();
            return;
        }
        m_quiet.start();
        if (!m_latestTimer.isActive())
            m_latestTimer.start();
    }

    // A direct save or removal replaces what waits: nothing held before it lands after it.
    void settle()
    {
        m_quiet.stop();
        m_latestTimer.stop();
        m_waiting.reset();
        m_pool.waitForDone();
        QMutexLocker lock(&m_mutex);
        m_latest.reset();
        ++m_held;
    }

    void writeWaiting()
    {
        m_quiet.stop();
        m_latestTimer.stop();
        if (!m_waiting)
            return;
        const Stored stored = std::move(*m_waiting);
        m_waiting.reset();
        quint64 generation = 0;
        {
            QMutexLocker lock(&m_mutex);
            generation = m_held;
        }
        m_pool.start([this, stored, generation] {
            if (stored)
                storedDraft().set(*stored);
            else
                storedDraft().reset();
            ++m_writes;
            QMutexLocker lock(&m_mutex);
            if (generation == m_held)
                m_latest.reset(); // on disk now; a newer one held since still waits
        });
    }

    int writes() const { return m_writes.load(); }

private:
    explicit Writer(QObject* parent) : QObject(parent)
    {
        m_pool.setMaxThreadCount(1);
        m_quiet.setSingleShot(true);
        m_quiet.setInterval(quietMSecs);
        m_latestTimer.setSingleShot(true);
        m_latestTimer.setInterval(latestMSecs);
        connect(&m_quiet, &QTimer::timeout, this, &Writer::writeWaiting);
        connect(&m_latestTimer, &QTimer::timeout, this, &Writer::writeWaiting);
        // What waits is written before the application ends.
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            writeWaiting();
            m_pool.waitForDone();
        });
    }

    QThreadPool m_pool;
    QTimer m_quiet;
    QTimer m_latestTimer;
    std::optional<Stored> m_waiting; // main thread: not handed to the pool yet
    QMutex m_mutex;
    std::optional<Stored> m_latest; // guarded by m_mutex
    quint64 m_held = 0;             // guarded by m_mutex: how many states were held
    std::atomic<int> m_writes{0};
};

} // namespace

void save(const ProjectIntakeDraft& draft, const QDateTime& now)
{
    const std::optional<QByteArray> bytes = encoded(draft, now);
    if (!bytes)
        return;
    if (Writer* writer = Writer::shared(false))
        writer->settle();
    storedDraft().set(*bytes);
}

void keep(const ProjectIntakeDraft& draft, const QDateTime& now)
{
    std::optional<QByteArray> bytes = encoded(draft, now);
    if (!bytes)
        return;
    if (Writer* writer = Writer::shared(true)) {
        writer->hold(std::move(bytes), false);
        return;
    }
    storedDraft().set(*bytes); // no application: nothing runs the timers
}

void forget()
{
    if (Writer* writer = Writer::shared(true)) {
        writer->hold(std::nullopt, true);
        return;
    }
    storedDraft().reset();
}

int backgroundWrites()
{
    const Writer* writer = Writer::shared(false);
    return writer ? writer->writes() : 0;
}

std::optional<ProjectIntakeDraft> load(const QDateTime& now)
{
    // Without a valid time no draft's age can be judged, nor any draft dropped for it.
    if (!now.isValid())
        return std::nullopt;
    // What waits to be written is newer than what is on disk.
    std::optional<Stored> waiting;
    if (Writer* writer = Writer::shared(false))
        waiting = writer->latest();
    const auto usable = [&]() -> std::optional<ProjectIntakeDraft> {
        QByteArray bytes;
        if (waiting) {
            if (!*waiting)
                return std::nullopt;
            bytes = **waiting;
        } else {
            const std::optional<QByteArray> stored = storedDraft().stored();
            if (!stored)
                return std::nullopt;
            bytes = *stored;
        }
        ProjectIntakeDraft draft;
        try {
            draft = ProjectIntakeDraft::fromJson(Json::parseDocument(bytes));
        } catch (const DecodeError&) {
            return std::nullopt;
        }
        if (draft.schemaVersion != ProjectIntakeDraft::currentSchemaVersion)
            return std::nullopt;
        const qint64 ageMSecs = draft.updatedAt.msecsTo(now);
        if (ageMSecs < 0 || ageMSecs > maxAgeSeconds * 1000)
            return std::nullopt;
        return draft;
    }();
    if (!usable)
        remove();
    return usable;
}

void remove()
{
    if (Writer* writer = Writer::shared(false))
        writer->settle();
    storedDraft().reset();
}

} // namespace ProjectIntakeDraftStore
