#pragma once

#include <QString>

#include <optional>

// How a card's request to the service ended, for a card that keeps its own state: it
// settles only on `done`, shows `error` on `failed`, and does nothing at all when the
// request was cancelled.
struct CardOutcome {
    enum class Kind { done, failed, cancelled };

    Kind kind = Kind::done;
    QString error; // the text to show; only for `failed`

    static CardOutcome succeeded() { return {Kind::done, {}}; }
    static CardOutcome failure(QString text) { return {Kind::failed, std::move(text)}; }
    static CardOutcome cancelled() { return {Kind::cancelled, {}}; }

    bool isDone() const { return kind == Kind::done; }
    bool isCancelled() const { return kind == Kind::cancelled; }
    // The text for the card: absent when done or cancelled.
    std::optional<QString> errorText() const
    {
        return kind == Kind::failed ? std::optional<QString>(error) : std::nullopt;
    }

    bool operator==(const CardOutcome&) const = default;
};
