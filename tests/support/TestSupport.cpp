#include "TestSupport.h"

#include "Net/Http/LoopbackOnlyNetwork.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <QtGlobal>

// Test programs talk only to the loopback stand-in: anything beyond it (a generated
// avatar's address, say) fails at once instead of reaching out or waiting on a lookup.
static void keepTestsOnLoopback()
{
    LoopbackOnlyNetwork::install();
}
Q_COREAPP_STARTUP_FUNCTION(keepTestsOnLoopback)

LoopbackFixture::LoopbackFixture()
{
    server.start();
    client = makeClient();
}

std::unique_ptr<APIClient> LoopbackFixture::makeClient() const
{
    return std::make_unique<APIClient>(baseURL(), cookieFile());
}

QUrl LoopbackFixture::baseURL() const
{
    return QUrl(QString::fromStdString(server.baseURL()));
}

QCoro::Task<QByteArray> plainRequest(APIClient& client, const QString& method, const QString& path)
{
    if (method == QLatin1String("GET"))
        return client.getRaw(path);
    if (method == QLatin1String("PATCH"))
        return client.patchJSONRaw(path, {});
    if (method == QLatin1String("POST"))
        return client.postJSONRaw(path, {});
    return client.deleteRaw(path);
}

QString describe(const std::optional<APIError>& error)
{
    if (!error)
        return QStringLiteral("<no APIError>");
    return QStringLiteral("kind=%1 status=%2 message=%3")
        .arg(int(error->kind()))
        .arg(error->status())
        .arg(error->message().value_or(QStringLiteral("<none>")));
}

void drainEvents()
{
    // Posted events are not counted by every dispatcher as work done: only two passes in
    // a row without work mean the queue is empty. The deadline keeps a timer that is
    // always due from holding the test forever; it says so.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const QDeadlineTimer deadline(10000);
    for (int idlePasses = 0; idlePasses < 2 && !deadline.hasExpired();) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idlePasses = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : idlePasses + 1;
    }
    if (deadline.hasExpired())
        qWarning("drainEvents: the event loop was still busy after 10 s");
}

void useScratchSettings(const QString& folder, const QString& application, const QString& organization)
{
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

namespace {

qint64 statusKiB(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}

} // namespace

PeakMemory::PeakMemory()
{
    // "5" restarts the peak from the current resident size (Linux).
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
    m_startKiB = statusKiB("VmRSS:");
}

qint64 PeakMemory::peakKiB() const
{
    return statusKiB("VmHWM:");
}

qint64 PeakMemory::growthKiB() const
{
    return peakKiB() - m_startKiB;
}

qint64 PeakMemory::note() const
{
    const qint64 peak = peakKiB();
    qInfo("peak resident memory %lld KiB, %lld KiB above the start", peak, peak - m_startKiB);
    return peak - m_startKiB;
}

BusyMainThread::BusyMainThread(std::function<bool()> started, std::chrono::milliseconds busy)
    : m_poll(std::make_unique<QTimer>())
{
    m_poll->setInterval(std::chrono::milliseconds(2));
    QTimer* poll = m_poll.get();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, started = std::move(started), busy] {
        if (!started())
            return;
        poll->stop();
        QThread::msleep(static_cast<unsigned long>(busy.count()));
    });
    m_poll->start();
}

BusyMainThread::~BusyMainThread() = default;

QString repositoryFile(const QString& relative)
{
    return QStringLiteral(ORVANE_SOURCE_DIR "/") + relative;
}
