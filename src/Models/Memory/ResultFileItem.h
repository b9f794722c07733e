#pragma once

#include <QString>

#include <optional>

// One result a goal run delivered, shown as a file. Identity: `id`.
struct ResultFileItem {
    QString id;        // the run's identifier, else "<goal id>:<number>"
    QString content;   // the delivered Markdown, trimmed, never empty
    QString goalLabel; // the label of the run's goal
    bool reached = false;
    std::optional<qint64> sequence;
    std::optional<QString> at; // the run's timestamp as the service sent it
    double ts = 0;             // seconds since 1970 of `at`; 0 when absent or unreadable

    bool operator==(const ResultFileItem&) const = default;
};
