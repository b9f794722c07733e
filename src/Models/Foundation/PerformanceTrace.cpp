#include "Models/Foundation/PerformanceTrace.h"

#include <QElapsedTimer>
#include <QHash>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

#include <optional>

Q_LOGGING_CATEGORY(lcPerformance, "orvane.performance", QtWarningMsg)

namespace {

struct State {
    QMutex lock;
    QElapsedTimer clock;
    QHash<quint64, qint64> openedAt; // state → nanoseconds since the clock started
    std::function<void(PerformanceTrace::Mark, const char*)> observer;
    quint64 nextId = 1;
};

State& state()
{
    static State* s = [] {
        auto* created = new State;
        created->clock.start();
        return created;
    }();
    return *s;
}

void notify(PerformanceTrace::Mark mark, const char* name)
{
    std::function<void(PerformanceTrace::Mark, const char*)> observer;
    {
        QMutexLocker locker(&state().lock);
        observer = state().observer;
    }
    if (observer)
        observer(mark, name);
}

} // namespace

namespace PerformanceTrace {

quint64 begin(const char* name)
{
    quint64 id = 0;
    {
        State& s = state();
        QMutexLocker locker(&s.lock);
        id = s.nextId++;
        if (lcPerformance().isDebugEnabled())
            s.openedAt.insert(id, s.clock.nsecsElapsed());
    }
    qCDebug(lcPerformance, "begin %s", name);
    notify(Mark::Begin, name);
    return id;
}

void end(const char* name, quint64 id)
{
    std::optional<qint64> openedAt;
    {
        State& s = state();
        QMutexLocker locker(&s.lock);
        if (auto it = s.openedAt.find(id); it != s.openedAt.end()) {
            openedAt = s.clock.nsecsElapsed() - *it;
            s.openedAt.erase(it);
        }
    }
    if (openedAt)
        qCDebug(lcPerformance, "end %s after %.3f ms", name, double(*openedAt) / 1e6);
    else
        qCDebug(lcPerformance, "end %s", name);
    notify(Mark::End, name);
}

void event(const char* name)
{
    qCDebug(lcPerformance, "event %s", name);
    notify(Mark::Event, name);
}

void setObserver(std::function<void(Mark mark, const char* name)> observer)
{
    QMutexLocker locker(&state().lock);
    state().observer = std::move(observer);
}

} // namespace PerformanceTrace
