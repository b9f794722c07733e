#include "Net/Http/Reachability.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QHostAddress>
#include <QNetworkInformation>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

bool onlineFrom(QNetworkInformation::Reachability reachability)
{
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

} // namespace

Reachability& Reachability::system()
{
    static Reachability* source = new Reachability(SystemTag{});
    return *source;
}

Reachability::Reachability(bool online, QObject* parent) : QObject(parent), m_online(online) {}

Reachability::Reachability(SystemTag) : QObject(QCoreApplication::instance())
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        return; // no backend: always online
    QNetworkInformation* info = QNetworkInformation::instance();
    if (!info)
        return;
    m_online = onlineFrom(info->reachability());
    connect(info, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) { setOnline(onlineFrom(reachability)); });
}

void Reachability::setOnline(bool online)
{
    if (m_online == online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
}

bool Reachability::needsNetwork(const QUrl& url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return false;
    const QHostAddress address(host);
    return address.isNull() || !address.isLoopback();
}

QCoro::Task<bool> waitUntilOnline(Reachability& reachability, std::chrono::milliseconds timeout,
                                  CancellationToken cancel)
{
    cancel.throwIfCancelled();
    if (reachability.isOnline())
        co_return true;

    // One timer wakes the waiter for every reason: a change of state, out of time, cancelled.
    auto wake = std::make_unique<QTimer>();
    wake->setSingleShot(true);
    QPointer<QTimer> weak = wake.get();
    const auto poke = [weak] {
        if (weak)
            weak->start(0);
    };
    auto registration = cancel.onCancel(poke);
    QObject::connect(&reachability, &Reachability::onlineChanged, wake.get(), poke);
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    if (timeout.count() > 0) {
        QObject::connect(&deadline, &QTimer::timeout, wake.get(), [&timedOut, poke] {
            timedOut = true;
            poke();
        });
        deadline.start(timeout);
    }
    // A flap (online, then offline again before the waiter ran) keeps waiting.
    while (!reachability.isOnline() && !timedOut) {
        co_await qCoro(wake.get(), &QTimer::timeout);
        cancel.throwIfCancelled();
    }
    co_return reachability.isOnline();
}
