#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// A metric an employee proposes to the owner, identified by `id`. Read strictly.
struct ProjectMetricProposal {
    QString id;
    QString kind;
    QString status;
    QString rationale;
    QString agentLabel;
    QString summary;
    std::optional<QString> createdAt;

    // The summary, or the kind when the summary is empty.
    QString title() const { return summary.isEmpty() ? kind : summary; }

    static ProjectMetricProposal fromJson(const QJsonValue& value);
    bool operator==(const ProjectMetricProposal&) const = default;
};
