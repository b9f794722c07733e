#pragma once

#include "Models/Strategy/ProjectStrategyProposal.h"
#include "Models/Strategy/ProjectStrategyVersion.h"

#include <QJsonValue>
#include <QList>

#include <optional>

// A project's strategy as every strategy reply sends it: the version in force, the proposal
// waiting for the owner and the versions in the order the service sends them. Only a reply
// that is not an object fails; a version or proposal without an id is absent, and one such
// version empties the history.
struct ProjectStrategyState {
    std::optional<ProjectStrategyVersion> active;
    std::optional<ProjectStrategyProposal> pending;
    QList<ProjectStrategyVersion> history;

    // The versions after the first, which the tab lists as the earlier ones.
    QList<ProjectStrategyVersion> earlierVersions() const { return history.mid(1); }

    static ProjectStrategyState fromJson(const QJsonValue& value);
    bool operator==(const ProjectStrategyState&) const = default;
};
