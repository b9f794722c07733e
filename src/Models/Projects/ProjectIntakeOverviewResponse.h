#pragma once

#include "Models/Projects/ProjectIntakeOverviewDTO.h"
#include "Models/Projects/ProjectIntakeSource.h"

#include <QStringList>

#include <optional>

// The reply of the second intake stage: the proposed profile and what the owner still
// has to fill in. "source" is optional, every other key required.
struct ProjectIntakeOverviewResponse {
    bool ok = false;
    QString language;
    ProjectIntakeOverviewDTO overview;
    QStringList needsInput; // "needs_input"
    std::optional<ProjectIntakeSource> source;

    // Throws DecodeError.
    static ProjectIntakeOverviewResponse fromJson(const QJsonValue& value);

    bool operator==(const ProjectIntakeOverviewResponse&) const = default;
};
