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
// anything does; the month's spend against the budget when the spend is known.
namespace ProjectMetricPills {

QList<ProjectMetricPill> of(const ProjectDashboardSummary& summary, const std::optional<ProjectUsage>& usage);

} // namespace ProjectMetricPills
