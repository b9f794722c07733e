#pragma once

#include "Models/Strategy/StrategyDecisions.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// One saved version of a project's strategy. Only a missing or non-text "id" fails it; every
// other field reads on its own with its default.
struct ProjectStrategyVersion {
    QString id;
    qint64 version = 0;
    QString contentMd;
    QString focusLine;
    QString rationale;
    std::optional<StrategyDecisions> decisions;
    QString createdBy = QStringLiteral("owner");
    std::optional<QString> createdAt;

    // Made by accepting a proposal (exactly "applied"); anything else was saved by the owner.
    bool fromProposal() const { return createdBy == QLatin1String("applied"); }

    static ProjectStrategyVersion fromJson(const QJsonValue& value);
    bool operator==(const ProjectStrategyVersion&) const = default;
};
