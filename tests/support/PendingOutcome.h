#pragma once

#include "Net/Http/NextEmission.h"
#include "TestSupport.h"
#include "ViewModels/Cards/CardOutcome.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

// A card's callback whose request the test ends when it chooses: each call is counted (with
// its choice) and waits until settle() hands it an outcome. Settle every call before the
// object goes, so no coroutine is left waiting. settle() returns once the waiting card
// has taken the outcome.
class PendingOutcome : public QObject {
    Q_OBJECT
public:
    int calls = 0;
    QStringList choices;

    QCoro::Task<CardOutcome> call(QString choice = {})
    {
        ++calls;
        choices.append(choice);
        const bool here = co_await nextEmission(this, &PendingOutcome::settled);
        if (!here)
            co_return CardOutcome::cancelled();
        co_return m_outcome;
    }

    void settle(CardOutcome outcome)
    {
        m_outcome = std::move(outcome);
        Q_EMIT settled();
        drainEvents(); // the card's own task resumes after the callback's
    }

Q_SIGNALS:
    void settled();

private:
    CardOutcome m_outcome;
};
