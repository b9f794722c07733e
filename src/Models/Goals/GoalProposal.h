#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// A goal the service proposes for a project: the objective as the service words it, why,
// and how it would run. Read leniently, each member on its own (a missing, null or
// mistyped member takes its default), except "id": a proposal without a text id cannot be
// answered and fails (DecodeError).
struct GoalProposal {
    // The metric that would measure the goal, when the service names one.
    struct MetricHint {
        std::optional<QString> metricKey; // "metric_key"
        std::optional<double> target;     // a JSON number, or text that holds one

        bool operator==(const MetricHint&) const = default;
    };

    QString id;
    QString objective;
    QString rationale;
    // "once", "recurring" or "until_target"; any other text stays and reads like "once".
    QString kind = QStringLiteral("once");
    std::optional<MetricHint> metricHint; // "metric_hint"; absent when not an object
    // "pending" while the proposal waits for the owner.
    QString status = QStringLiteral("pending");

    bool isPending() const { return status == QLatin1String("pending"); }

    static GoalProposal fromJson(const QJsonValue& value);

    bool operator==(const GoalProposal&) const = default;
};
