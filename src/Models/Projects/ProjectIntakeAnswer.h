#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>

// One answer of the owner to an intake question, sent with the second intake stage.
struct ProjectIntakeAnswer {
    QString key;    // the question's key
    QString answer; // the owner's answer

    // {"key": key, "answer": answer}.
    JSONObject payload() const
    {
        return {{QStringLiteral("key"), key}, {QStringLiteral("answer"), answer}};
    }

    bool operator==(const ProjectIntakeAnswer&) const = default;
};
