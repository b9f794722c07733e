#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Net/Http/UnreadableReply.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

// One section of a screen that the service fills: the value last read, whether a read has
// succeeded, the failure of the last read with its Retry, and the newest read winning. The
// section is a member of its screen's model, which tells its views through `changed`.
//
//     RemoteSection<QList<ProjectCompetitor>> m_competitors{QStringLiteral("project competitors"),
//         [this] { Q_EMIT changed(); }, [](std::exception_ptr f) { return failedText + ErrorText::message(f); }};
//     co_await m_competitors.load([this](CancellationToken cancel) { return m_service.competitors(m_slug, cancel); });
//
// How every read ends:
// - A cancelled read (the view went, another project) shows nothing and changes nothing.
// - A read that a newer one superseded is dropped whatever it brings, so it never writes over
//   a newer answer.
// - A read that failed leaves the section unloaded when nothing was read before (`loaded()` says
//   only that a read succeeded), and gives its failure's text until a later read succeeds.
// - A success reply that could not be read (a decoding failure, or a reply `readable` refuses)
//   never blanks what is shown: the value stays and the failure says why it is behind.
// - A refusal keeps the value as well, unless the section is one whose refusal hides it
//   (`OnRefusal::Clear`: a card that shows nothing once the service declines).
//
// Main thread only.

// How one read of a section ended: its reply taken, a failure shown, or dropped (superseded,
// cancelled, or the section gone) without a change.
enum class ReadEnding { Taken, Failed, Dropped };

template <class T>
class RemoteSection {
public:
    // Reads the section's value, honouring `cancel`.
    using Read = std::function<QCoro::Task<T>(CancellationToken cancel)>;
    // The text a failed read shows; `failure` is null for a reply that `readable` refused.
    using Describe = std::function<QString(std::exception_ptr failure)>;
    // Whether a reply that decoded holds what the section needs.
    using Readable = std::function<bool(const T& reply)>;
    enum class OnRefusal { Keep, Clear };

    // `what` names the reads in the log; `changed` is called after each change the views see;
    // without `describe` a failure shows its own description.
    RemoteSection(QString what, std::function<void()> changed, Describe describe = {},
                  OnRefusal onRefusal = OnRefusal::Keep, Readable readable = {})
        : m_changed(std::move(changed))
        , m_describe(std::move(describe))
        , m_readable(std::move(readable))
        , m_onRefusal(onRefusal)
        , m_reads(std::move(what))
    {
    }
    RemoteSection(const RemoteSection&) = delete;
    RemoteSection& operator=(const RemoteSection&) = delete;

    const std::optional<T>& value() const { return m_value; }
    // A read succeeded (or a value was adopted) since the section began or was reset.
    bool loaded() const { return m_loaded; }
    // A read is on its way.
    bool loading() const { return m_loading; }
    // A read began since the section began or was reset, however it ended: a screen that
    // shows its spinner until the first read ends tells the start from a read dropped.
    bool asked() const { return m_asked; }
    // The last read failed; it stays so until a read succeeds.
    bool failed() const { return m_failed; }
    // The last read failed on a success reply that could not be read.
    bool unreadable() const { return m_failed && m_unreadable; }
    // What the failure says; empty without one (or when it has no text).
    const QString& failure() const { return m_failure; }
    // The last failure as thrown; null without one and for a reply `readable` refused.
    std::exception_ptr failureCause() const { return m_cause; }

    // Reads with `read`, superseding the read on its way. `onRefusal` overrides the section's
    // own for this read (a reload after a write that keeps the list it changed).
    QCoro::Task<ReadEnding> load(Read read, std::optional<OnRefusal> onRefusal = std::nullopt)
    {
        m_lastRead = read;
        const LatestWins::Ticket ticket = m_reads.begin();
        m_asked = true;
        if (!m_loading) {
            m_loading = true;
            notify();
        }
        auto request = read(ticket.token());
        Outcome<T> reply = co_await attempt(std::move(request));
        // Past the await the section may be gone: only a current ticket says it is not.
        if (!ticket.isCurrent())
            co_return ReadEnding::Dropped;
        m_loading = false;
        if (reply.cancelled())
            co_return ReadEnding::Dropped;
        if (reply && (!m_readable || m_readable(*reply))) {
            m_value = std::move(*reply);
            m_loaded = true;
            clearFailure();
            notify();
            co_return ReadEnding::Taken;
        }
        m_failed = true;
        m_cause = reply.failure;
        m_unreadable = !reply.failure || isUnreadableReply(reply.failure);
        if (m_describe)
            m_failure = m_describe(m_cause);
        else if (m_cause)
            m_failure = ErrorText::message(m_cause);
        if (!m_unreadable && onRefusal.value_or(m_onRefusal) == OnRefusal::Clear)
            m_value.reset();
        notify();
        co_return ReadEnding::Failed;
    }

    // The last read again, superseding one on its way; nothing before the first read.
    QCoro::Task<ReadEnding> retry()
    {
        if (!m_lastRead)
            co_return ReadEnding::Dropped;
        co_return co_await load(m_lastRead);
    }

    // Drops the read on its way: its reply changes nothing.
    void cancel()
    {
        m_reads.cancel();
        m_loading = false;
    }

    // A value read elsewhere (the answer of a refresh, a preview), newer than any read on its way.
    void adopt(T value)
    {
        cancel();
        m_value = std::move(value);
        m_loaded = true;
        clearFailure();
        notify();
    }

    // Changes the value in place (a row the owner removed), when there is one.
    template <class F>
    void update(F&& change)
    {
        if (!m_value)
            return;
        std::forward<F>(change)(*m_value);
        notify();
    }

    // Back to the start (another project): nothing read, nothing failed, no read on its way.
    // Tells nobody: the owner resets the rest of its screen with it.
    void reset()
    {
        cancel();
        m_value.reset();
        m_loaded = false;
        m_asked = false;
        clearFailure();
    }

private:
    void notify() const
    {
        if (m_changed)
            m_changed();
    }
    void clearFailure()
    {
        m_failed = false;
        m_unreadable = false;
        m_cause = nullptr;
        m_failure.clear();
    }

    const std::function<void()> m_changed;
    const Describe m_describe;
    const Readable m_readable;
    const OnRefusal m_onRefusal;
    Read m_lastRead;
    std::optional<T> m_value;
    bool m_loaded = false;
    bool m_asked = false;
    bool m_loading = false;
    bool m_failed = false;
    bool m_unreadable = false;
    std::exception_ptr m_cause;
    QString m_failure;
    LatestWins m_reads;
};
