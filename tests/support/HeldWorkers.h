#pragma once

#include <QSemaphore>
#include <QThreadPool>

// The work pool down to one worker, held until `release`: what is started off the main
// thread meanwhile waits, and then runs in the order it was started. A test that checks
// what shows while work is still on its way holds it so, rather than race the worker.
struct HeldWorkers {
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore hold;
    HeldWorkers()
    {
        pool->setMaxThreadCount(1);
        pool->start([this] { hold.acquire(); });
    }
    void release() { hold.release(); }
    ~HeldWorkers()
    {
        hold.release(); // held no more, should a test end before it lets go
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    }
};
