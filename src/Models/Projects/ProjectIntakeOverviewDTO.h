#pragma once

#include <QJsonValue>
#include <QString>

// The project profile that the intake analysis proposes. Every key is required.
struct ProjectIntakeOverviewDTO {
    QString description;
    QString productAudience; // "product_audience"
    QString desiredResult;   // "desired_result"
    QString competitors;
    QString constraints;

    // Throws DecodeError.
    static ProjectIntakeOverviewDTO fromJson(const QJsonValue& value);

    bool operator==(const ProjectIntakeOverviewDTO&) const = default;
};
