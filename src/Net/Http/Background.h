#pragma once

#include <QCoroFuture>
#include <QCoroTask>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Runs `work` on the global thread pool and resumes the awaiting coroutine on its own
// thread once the work is done. A failure thrown by `work` is rethrown to the awaiter.
// Use it for decoding, hashing and file reading that must not stall the main thread.
// The result is moved to the awaiter, never copied: nothing else keeps a share of it (an
// implicitly shared list is the awaiter's alone, and changing it does not copy it).
template <class F>
auto runInBackground(F work) -> QCoro::Task<std::invoke_result_t<F>>
{
    using T = std::invoke_result_t<F>;
    auto promise = std::make_shared<QPromise<void>>();
    // Written by the work before the promise finishes, read after the future has.
    auto slot = std::make_shared<std::optional<std::conditional_t<std::is_void_v<T>, bool, T>>>();
    QFuture<void> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, slot, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<T>) {
                work();
            } else {
                slot->emplace(work());
            }
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    co_await future;
    future.waitForFinished(); // rethrows a failure of the work
    if constexpr (!std::is_void_v<T>)
        co_return std::move(**slot);
}
