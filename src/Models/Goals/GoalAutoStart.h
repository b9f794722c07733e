#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Where a project's goal set-up dialogue stands, as the service reports it: still working
// ("starting", "interpreting"), waiting on a question ("clarification_required"), waiting
// on something to be connected ("setup_required"), or over ("started",
// "clarification_exhausted", "cancelled", "failed"). Read member by member: a member that
// is missing, null or of another type takes its fallback, so only a reply that is not an
// object fails (DecodeError); one without a status reads as "failed".
struct GoalAutoStart {
    // One question already answered; identified by its question.
    struct Step {
        QString question;
        QString answer;

        // Both texts are required (DecodeError).
        static Step fromJson(const QJsonValue& value);
        QJsonObject toJson() const;
        bool operator==(const Step&) const = default;
    };

    QString status = QStringLiteral("failed");
    QString requestID; // "request_id": names the dialogue in every later call
    std::optional<QString> question;
    // The suggested answers; empty when one of them is not a text.
    QStringList options;
    std::optional<qint64> step;
    std::optional<qint64> totalSteps; // "total_steps"
    // The questions answered so far; empty when one of them does not read.
    QList<Step> history;
    std::optional<QString> message;
    std::optional<QString> error;

    static GoalAutoStart fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    // A question waits for an answer: the status is "clarification_required" and the
    // question is there and not empty.
    bool needsAnswer() const;
    // The line shown once the dialogue is over, by the exact status word.
    QString outcomeLine() const;

    bool operator==(const GoalAutoStart&) const = default;

    static inline const QString setupText = QStringLiteral("Something has to be connected before this can start.");
    static inline const QString failedText = QStringLiteral("Could not start this goal.");
};

size_t qHash(const GoalAutoStart::Step& step, size_t seed = 0);
