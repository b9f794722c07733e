#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// One browser engine the owner can choose for an employee's cloud computer. Its keys are
// its member names ("residentialProxy" in camel case). Decoded strictly.
struct ComputerProvider {
    QString id;
    QString label;
    bool configured = false;
    std::optional<bool> residentialProxy;

    static ComputerProvider fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};
