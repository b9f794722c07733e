#pragma once

#include "Core/Foundation/APIError.h"

#include <QCoroTask>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

// How an awaited task ended: its value, or the failure it threw. `attempt` turns a task into
// one, so that a coroutine decides what to do with a failure in one place after the await
// instead of in a catch block around it:
//
//     const Outcome<TeamUsageResponse> usage = co_await attempt(teams.usage(slug, token));
//     if (!watch)
//         co_return;
//     if (usage) adopt(*usage); else if (!usage.cancelled()) setError(ErrorText::message(usage.failure));
template <class T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;

    bool succeeded() const { return !failure; }
    explicit operator bool() const { return succeeded(); }
    // Ended as cancelled: screens stay silent and change nothing.
    bool cancelled() const { return failure && isCancellation(failure); }
    // Failed other than by cancellation.
    bool failed() const { return failure && !isCancellation(failure); }

    T& operator*() { return *value; }
    const T& operator*() const { return *value; }
    T* operator->() { return &*value; }
    const T* operator->() const { return &*value; }
};

template <>
struct Outcome<void> {
    std::exception_ptr failure;

    bool succeeded() const { return !failure; }
    explicit operator bool() const { return succeeded(); }
    bool cancelled() const { return failure && isCancellation(failure); }
    bool failed() const { return failure && !isCancellation(failure); }
};

// Awaits the task and touches nothing else, so the caller's object may be gone when it ends.
template <class T>
QCoro::Task<Outcome<T>> attempt(QCoro::Task<T> task)
{
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>)
            co_await std::move(task);
        else
            outcome.value.emplace(co_await std::move(task));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}
