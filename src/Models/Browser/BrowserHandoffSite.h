#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A site whose sign-in was handed over in an employee's cloud browser. Its keys are its
// member names. Decoded strictly.
struct BrowserHandoffSite {
    QString hostname;
    std::optional<QString> at;

    static BrowserHandoffSite fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
    bool operator==(const BrowserHandoffSite&) const = default;
};
