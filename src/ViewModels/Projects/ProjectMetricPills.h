#pragma once

#include "Models/Billing/ProjectUsage.h"
#include "Models/Projects/ProjectDashboardSummary.h"

#include <QList>
#include <QString>

#include <optional>

// One capsule of the project header's metrics strip: an optional symbol, the figure, what
// it counts, and the colour the symbol and the figure take.
struct ProjectMetricPill {
    enum class Tone { Primary, Warning, Danger };

    QString icon; // empty for none
    QString value;
    QString label;
    Tone tone = Tone::Primary;

    bool operator==(const ProjectMetricPill&) const = default;
};

// The strip, in order: people, open tasks and goals always; what needs the owner when
// anything does; the month's spend against the budget when the spend is known. A count of
// tasks or goals not read yet (`tasksRead`, `goalsRead`) shows "—", and what needs the
// owner shows only once both are read.
namespace ProjectMetricPills {

inline const QString unknownValue = QStringLiteral("\u2014");

QList<ProjectMetricPill> of(const ProjectDashboardSummary& summary, const std::optional<ProjectUsage>& usage,
                            bool tasksRead = true, bool goalsRead = true);

} // namespace ProjectMetricPills
