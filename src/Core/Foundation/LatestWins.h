#pragma once

#include "Core/Foundation/Cancellation.h"

#include <QString>
#include <QtGlobal>

#include <memory>

// A load that a newer one of the same kind supersedes: the cancellation of what runs and the
// generation that tells a superseded run from the current one, in one place.
//
//     const LatestWins::Ticket ticket = m_historyLoad.begin();
//     auto reply = co_await attempt(chat.history(id, ticket.token()));
//     if (!ticket.isCurrent())
//         co_return; // superseded, cancelled or the owner is gone: touch nothing
//
// `begin()` cancels the run before it and hands out a ticket; a ticket is current until a newer
// run begins, the run is cancelled or the LatestWins is destroyed, so a ticket alone tells a
// coroutine whether it may still write its owner's state, also once the owner is gone.
// A superseded run that reaches `isCurrent()` is named in the log ("orvane.loads"), whether its
// request came back or ended cancelled, so a field report shows which loads were overtaken.
class LatestWins {
    struct State;

public:
    class Ticket {
    public:
        Ticket() = default; // never current
        // True while this is the newest run, not cancelled, and its owner is alive.
        bool isCurrent() const;
        CancellationToken token() const { return m_token; }
        quint64 generation() const { return m_generation; }

    private:
        friend class LatestWins;
        Ticket(std::weak_ptr<State> state, quint64 generation, CancellationToken token)
            : m_state(std::move(state)), m_generation(generation), m_token(std::move(token))
        {
        }
        std::weak_ptr<State> m_state;
        quint64 m_generation = 0;
        CancellationToken m_token;
        mutable bool m_loggedDrop = false;
    };

    // `what` names the load in the log ("chat history", "team settings").
    explicit LatestWins(QString what = {});
    ~LatestWins();
    LatestWins(const LatestWins&) = delete;
    LatestWins& operator=(const LatestWins&) = delete;

    // Cancels the run before it and starts a new one.
    Ticket begin();
    // Cancels the current run; no ticket is current until the next `begin()`.
    void cancel();
    // True while a ticket handed out is current.
    bool isRunning() const;
    quint64 generation() const;

private:
    std::shared_ptr<State> m_state;
};
