#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The model of a team's orchestrator, "orchestrator_llm" of the team chat page. Read
// strictly: both members may be missing or null, and fail the record (DecodeError) when
// present with another type.
struct TeamOrchLlm {
    std::optional<QString> provider;
    std::optional<QString> model;

    static TeamOrchLlm fromJson(const QJsonValue& value);

    bool operator==(const TeamOrchLlm&) const = default;
};
