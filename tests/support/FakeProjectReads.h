#pragma once

// What the project screen's tests stand on: the screen's reads served in the process, each
// answered from the fake's values or held until the test lets it go, and a clock whose sleeps
// end only when the test moves it.

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Cancellation.h"
#include "Net/Http/NextEmission.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

// An event of the feed: a closed task, numbered `id`.
inline ProjectEvent aProjectEvent(qint64 id)
{
    ProjectEvent e;
    e.id = id;
    e.kind = QStringLiteral("task_done");
    e.actorLabel = QStringLiteral("Ada");
    e.title = QStringLiteral("Closed a task");
    e.createdAt = QStringLiteral("2025-03-14T09:30:00Z");
    return e;
}

// Time that moves only when the test moves it. A sleep ends once the clock has moved by what
// it asked, or at once (as cancelled) when its token is cancelled.
class ManualClock : public QObject {
    Q_OBJECT
public:
    using Sleep = std::function<QCoro::Task<void>(std::chrono::milliseconds, CancellationToken)>;

    qint64 now() const { return m_now; }
    // Sleeps under way.
    int sleeping() const { return m_sleeping; }
    // Every sleep asked for, in order.
    QList<std::chrono::milliseconds> asked;

    Sleep sleep()
    {
        QPointer<ManualClock> clock(this);
        return [clock](std::chrono::milliseconds duration, CancellationToken token) {
            return wait(clock, duration, std::move(token));
        };
    }

    // Moves the clock; the sleeps that are due end, and what they let run runs.
    void advance(std::chrono::milliseconds by)
    {
        m_now += by.count();
        Q_EMIT moved();
        drainEvents();
    }

Q_SIGNALS:
    void moved();

private:
    static QCoro::Task<void> wait(QPointer<ManualClock> clock, std::chrono::milliseconds duration,
                                  CancellationToken token)
    {
        token.throwIfCancelled();
        clock->asked.append(duration);
        const qint64 until = clock->m_now + duration.count();
        ++clock->m_sleeping;
        const auto wake = token.onCancel([clock] {
            if (clock)
                Q_EMIT clock->moved();
        });
        while (clock && clock->m_now < until && !token.isCancelled())
            co_await nextEmission(clock.data(), &ManualClock::moved);
        if (clock)
            --clock->m_sleeping;
        token.throwIfCancelled();
    }

    qint64 m_now = 0;
    int m_sleeping = 0;
};

// The reads of one project's screen. Each call is recorded with the clock's time; it answers
// after one turn of the event loop from the values the fake holds when it answers, or throws
// the failure set for its read. A held read waits until release(); a cancelled call ends as
// cancelled at once, as a request does.
class FakeProjectReads : public QObject {
    Q_OBJECT
public:
    struct Call {
        QString read; // "detail", "files", "memory", "tasks", "goals", "usage", "events"
        QString slug;
        std::optional<qint64> before;
        qint64 at = 0;
    };

    explicit FakeProjectReads(ManualClock* clock = nullptr) : m_clock(clock) {}

    ProjectDetailResponse detail;
    QList<ProjectFile> files;
    ProjectMemoryResponse memory;
    QList<ProjectTask> tasks;
    ProjectGoalsResponse goals;
    ProjectUsage usage;
    // The page for a cursor (none: the newest).
    std::function<ProjectEventsResponse(std::optional<qint64> before)> events = [](std::optional<qint64>) {
        return ProjectEventsResponse{};
    };
    // The failure a read throws instead of answering, by the read's name.
    QMap<QString, std::exception_ptr> failures;

    QList<Call> calls;

    void fail(const QString& read, const APIError& error) { failures.insert(read, std::make_exception_ptr(error)); }
    void succeed(const QString& read) { failures.remove(read); }

    // The calls of one read (all reads when empty), in order.
    QList<Call> callsOf(const QString& read) const
    {
        QList<Call> out;
        for (const Call& call : calls)
            if (call.read == read)
                out.append(call);
        return out;
    }
    QStringList readsCalled() const
    {
        QStringList out;
        for (const Call& call : calls)
            out.append(call.read);
        return out;
    }
    // Calls that have not answered yet.
    int inFlight(const QString& read = {}) const
    {
        int n = 0;
        for (auto it = m_inFlight.cbegin(); it != m_inFlight.cend(); ++it)
            if (read.isEmpty() || it.key() == read)
                n += it.value();
        return n;
    }

    void hold(const QString& read) { m_held.insert(read); }
    // Lets the held calls of the read answer, and what they let run runs.
    void release(const QString& read)
    {
        m_held.remove(read);
        Q_EMIT released();
        drainEvents();
    }
    void releaseAll()
    {
        m_held.clear();
        Q_EMIT released();
        drainEvents();
    }

    ProjectReads reads()
    {
        QPointer<FakeProjectReads> self(this);
        ProjectReads r;
        r.detail = [self](QString slug, CancellationToken cancel) {
            return serve<ProjectDetailResponse>(self, QStringLiteral("detail"), slug, {}, cancel,
                                                [](FakeProjectReads& f) { return f.detail; });
        };
        r.files = [self](QString slug, CancellationToken cancel) {
            return serve<QList<ProjectFile>>(self, QStringLiteral("files"), slug, {}, cancel,
                                             [](FakeProjectReads& f) { return f.files; });
        };
        r.memory = [self](QString slug, CancellationToken cancel) {
            return serve<ProjectMemoryResponse>(self, QStringLiteral("memory"), slug, {}, cancel,
                                                [](FakeProjectReads& f) { return f.memory; });
        };
        r.tasks = [self](QString slug, CancellationToken cancel) {
            return serve<QList<ProjectTask>>(self, QStringLiteral("tasks"), slug, {}, cancel,
                                             [](FakeProjectReads& f) { return f.tasks; });
        };
        r.goals = [self](QString slug, CancellationToken cancel) {
            return serve<ProjectGoalsResponse>(self, QStringLiteral("goals"), slug, {}, cancel,
                                               [](FakeProjectReads& f) { return f.goals; });
        };
        r.usage = [self](QString slug, CancellationToken cancel) {
            return serve<ProjectUsage>(self, QStringLiteral("usage"), slug, {}, cancel,
                                       [](FakeProjectReads& f) { return f.usage; });
        };
        r.events = [self](QString slug, std::optional<qint64> before, CancellationToken cancel) {
            return serve<ProjectEventsResponse>(self, QStringLiteral("events"), slug, before, cancel,
                                                [before](FakeProjectReads& f) { return f.events(before); });
        };
        return r;
    }

Q_SIGNALS:
    void released();

private:
    template <class T>
    static QCoro::Task<T> serve(QPointer<FakeProjectReads> self, QString read, QString slug,
                                std::optional<qint64> before, CancellationToken cancel,
                                std::function<T(FakeProjectReads&)> answer)
    {
        self->calls.append({read, slug, before, self->m_clock ? self->m_clock->now() : 0});
        ++self->m_inFlight[read];
        const auto wake = cancel.onCancel([self] {
            if (self)
                Q_EMIT self->released();
        });
        // A request never answers within the call that makes it.
        {
            auto turn = cancellableSleep(std::chrono::milliseconds(0), cancel);
            try {
                co_await turn;
            } catch (const APIError&) {
            }
        }
        while (self && self->m_held.contains(read) && !cancel.isCancelled())
            co_await nextEmission(self.data(), &FakeProjectReads::released);
        if (self)
            --self->m_inFlight[read];
        cancel.throwIfCancelled();
        if (!self)
            throw APIError::cancelled();
        if (const auto failure = self->failures.value(read))
            std::rethrow_exception(failure);
        co_return answer(*self);
    }

    ManualClock* m_clock = nullptr;
    QSet<QString> m_held;
    QMap<QString, int> m_inFlight;
};
