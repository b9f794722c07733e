#pragma once

#include "Net/Http/NextEmission.h"
#include "TestSupport.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <optional>

// A host's callback that answers a view's work when the test says: each call is counted and
// waits until answer() hands it nothing (done) or a text (the error to show). Answer every
// call before the object goes, so no coroutine is left waiting. answer() returns once the
// waiting view model has taken the answer.
class PendingAnswer : public QObject {
    Q_OBJECT
public:
    int calls = 0;

    QCoro::Task<std::optional<QString>> call()
    {
        ++calls;
        const bool here = co_await nextEmission(this, &PendingAnswer::answered);
        if (!here)
            co_return std::nullopt;
        co_return m_answer;
    }

    void answer(std::optional<QString> text)
    {
        m_answer = std::move(text);
        Q_EMIT answered();
        drainEvents(); // the model's own task resumes after the callback's
    }

Q_SIGNALS:
    void answered();

private:
    std::optional<QString> m_answer;
};
