#pragma once

#include "Models/Settings/AgentMandate.h"

#include <QJsonValue>

#include <optional>

// The reply of reading or saving an employee's mandate: {"mandate"}. A missing or null
// mandate is absent; one that is there but cannot be read fails the reply.
struct MandateResponse {
    std::optional<AgentMandate> mandate;

    // Throws DecodeError.
    static MandateResponse fromJson(const QJsonValue& value);
};
