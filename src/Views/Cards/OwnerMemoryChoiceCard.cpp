/*
 * Runs one choice at a time: choose() checks the state, then send() marks the choice busy, awaits
 * the callback and records the outcome, with the subclass's refresh() called before and after the
 * wait. A decided choice is never cleared, so it blocks later ones.
 */
#include "Views/Cards/OwnerMemoryChoiceCard.h"

OwnerMemoryChoiceCard::OwnerMemoryChoiceCard(ChoiceAction onChoice, QWidget* parent)
    : OwnerMemoryCardBase(parent), m_onChoice(std::move(onChoice))
{
}

OwnerMemoryChoiceCard::~OwnerMemoryChoiceCard()
{
    m_lifetime.end();
}

void OwnerMemoryChoiceCard::choose(const QString& choice)
{
    if (!m_onChoice || !m_busy.isEmpty() || !m_decided.isEmpty())
        return;
    auto sending = send(choice);
}

// Takes `choice` by value because the coroutine can outlive the caller's string while it is
// suspended.
QCoro::Task<void> OwnerMemoryChoiceCard::send(QString choice)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busy = choice;
    refresh();
    auto deciding = m_onChoice(choice);
    const CardOutcome outcome = co_await deciding;
    if (!watch)
        co_return; // the card left the transcript meanwhile
    if (outcome.isDone()) {
        m_decided = choice;
        setError(QString());
    } else if (const auto text = outcome.errorText()) {
        setError(*text);
    }
    m_busy.clear();
    refresh();
}
