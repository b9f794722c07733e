#pragma once

#include "Models/Browser/ComputerState.h"

#include <QJsonObject>
#include <QJsonValue>

// The reply of a cloud computer's state; keys are the member names. Both are required;
// "ok" false with a computer still reads.
struct ComputerStateResponse {
    bool ok = false;
    ComputerState computer;

    static ComputerStateResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};
