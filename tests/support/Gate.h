#pragma once

#include "Net/Http/NextEmission.h"
#include "TestSupport.h"

#include <QCoroTask>
#include <QObject>

// Holds the in-process work that passes through it while it is closed, so a test can look at
// a model while a request or a step of it waits, and counts who waits and who went through.
// open() returns once the work it let go has run on.
class Gate : public QObject {
    Q_OBJECT
public:
    explicit Gate(bool closed = true) : closed(closed) {}

    bool closed;
    int passing = 0; // waiting now
    int passed = 0;  // went through

    QCoro::Task<void> pass()
    {
        ++passing;
        while (closed) {
            const bool here = co_await nextEmission(this, &Gate::opened);
            if (!here)
                co_return;
        }
        --passing;
        ++passed;
    }

    void open()
    {
        closed = false;
        Q_EMIT opened();
        drainEvents();
    }

Q_SIGNALS:
    void opened();
};
