#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What one employee spent on one language model over a period. Never fails on an object:
// a missing or non-text "model" reads as "unknown model", counts that do not read as a loose
// whole number as 0, and a cost that does not read as a number as 0.0.
struct LlmUsageModelRow {
    static inline const QString unknownModel = QStringLiteral("unknown model");

    QString model = unknownModel;
    qint64 calls = 0;
    qint64 inputTokens = 0;
    qint64 outputTokens = 0;
    double estimatedCostUsd = 0.0;

    // The last non-empty "/"-separated piece of the model's name ("provider/model-x" →
    // "model-x"), the whole name when there is none; "unknown model" when what is left is
    // blank.
    QString shortName() const;
    // "3 calls · 12.5k in / 950 out".
    QString callsLine() const;

    // A token count in short form, with a point whatever the locale: 999, 1.3k, 1000.0k, 2.5M.
    static QString compact(qint64 count);

    // Throws DecodeError only when the value is not an object.
    static LlmUsageModelRow fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const LlmUsageModelRow&) const = default;
};
