#pragma once

#include "Models/Schedule/LlmUsageModelRow.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// An employee's language-model spend over a period, one row per model. Never fails on an
// object: a missing "by_model", or one that does not read whole (an item that is not an
// object), reads as no rows.
struct LlmUsageResponse {
    std::optional<QString> period;
    QList<LlmUsageModelRow> byModel;

    // Throws DecodeError when the reply is not an object.
    static LlmUsageResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    bool operator==(const LlmUsageResponse&) const = default;
};
