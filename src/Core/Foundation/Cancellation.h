#pragma once

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

// The one way work is cancelled in this application.
//
// An owner (a view model, a screen, a load) holds a CancellationSource and hands
// its token to every request it starts. Cancelling the source, resetting it for a
// newer load, or destroying it makes every request started with the token fail
// with APIError::cancelled. Requests always end as cancelled once the token is
// cancelled, even when the reply had already arrived, so an owner that is gone is
// never called back with a result.
//
// Rule for coroutines that belong to an object: when an await throws a
// cancellation (isCancellation), return at once without touching the object —
// its owner may be gone.
class CancellationToken {
public:
    CancellationToken() = default; // never cancelled

    bool isCancelled() const;
    bool canBeCancelled() const { return bool(m_state); }

    // Calls fn once when the token is cancelled (at once if it already is).
    // The callback stays registered until the returned handle is destroyed.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&&) noexcept;
        Registration& operator=(Registration&&) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();
    private:
        friend class CancellationToken;
        std::weak_ptr<struct CancellationState> m_state;
        quint64 m_id = 0;
    };
    [[nodiscard]] Registration onCancel(std::function<void()> fn) const;

    // Throws APIError::cancelled when cancelled.
    void throwIfCancelled() const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<struct CancellationState> state) : m_state(std::move(state)) {}
    std::shared_ptr<struct CancellationState> m_state;
};

class CancellationSource {
public:
    CancellationSource();
    ~CancellationSource(); // cancels
    CancellationSource(const CancellationSource&) = delete;
    CancellationSource& operator=(const CancellationSource&) = delete;

    CancellationToken token() const;
    void cancel();
    // Cancels what runs under the current token and returns a fresh one.
    CancellationToken reset();
    bool isCancelled() const;

private:
    std::shared_ptr<struct CancellationState> m_state;
};

// A sleep that ends early with APIError::cancelled when the token is cancelled.
QCoro::Task<void> cancellableSleep(std::chrono::milliseconds duration, CancellationToken token);
