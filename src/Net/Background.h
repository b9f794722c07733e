#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <type_traits>

// Runs `work` on the global thread pool and resumes the awaiting coroutine on its own
// thread once the work is done. A failure thrown by `work` is rethrown to the awaiter.
// Use it for decoding, hashing and file reading that must not stall the main thread.
template <class F>
auto runInBackground(F work) -> QCoro::Task<std::invoke_result_t<F>>
{
    using T = std::invoke_result_t<F>;
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                promise->addResult(work());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    if constexpr (std::is_void_v<T>) {
        co_await future;
        future.waitForFinished(); // rethrows a failure of the work
    } else {
        co_return co_await future;
    }
}
