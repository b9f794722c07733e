#include "Core/Foundation/LatestWins.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(orvaneLoads, "orvane.loads", QtWarningMsg)

struct LatestWins::State {
    QString what;
    quint64 generation = 0;
    bool running = false;
    CancellationSource source;
};

bool LatestWins::Ticket::isCurrent() const
{
    const auto state = m_state.lock();
    if (!state || m_generation == 0)
        return false;
    if (state->generation == m_generation && state->running && !m_token.isCancelled())
        return true;
    if (state->generation != m_generation && !m_loggedDrop) {
        m_loggedDrop = true;
        qCInfo(orvaneLoads).noquote() << "a superseded load ended; its result is dropped:"
                                      << (state->what.isEmpty() ? QStringLiteral("(unnamed)") : state->what)
                                      << "generation" << m_generation << "of" << state->generation;
    }
    return false;
}

LatestWins::LatestWins(QString what) : m_state(std::make_shared<State>())
{
    m_state->what = std::move(what);
}

LatestWins::~LatestWins()
{
    // No ticket is current from here on, even for a coroutine the cancellation below resumes.
    m_state->running = false;
    ++m_state->generation;
    m_state->source.cancel();
}

LatestWins::Ticket LatestWins::begin()
{
    // The new generation is set before the old run is cancelled: a coroutine the cancellation
    // resumes already sees itself superseded.
    const quint64 generation = ++m_state->generation;
    m_state->running = true;
    const CancellationToken token = m_state->source.reset();
    return Ticket(m_state, generation, token);
}

void LatestWins::cancel()
{
    m_state->running = false;
    m_state->source.cancel();
}

bool LatestWins::isRunning() const
{
    return m_state->running && !m_state->source.isCancelled();
}

quint64 LatestWins::generation() const
{
    return m_state->generation;
}
