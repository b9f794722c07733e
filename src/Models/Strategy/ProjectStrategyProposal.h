#pragma once

#include "Models/Strategy/StrategyDecisions.h"

#include <QJsonValue>
#include <QString>

#include <optional>

// A change of strategy the service proposes, waiting for the owner's answer. Only a missing
// or non-text "id" fails it. The status is carried as sent.
struct ProjectStrategyProposal {
    QString id;
    qint64 baseVersion = 0;
    QString proposedMd;
    QString proposedFocusLine;
    QString summary;
    QString rationale;
    std::optional<StrategyDecisions> proposedDecisions;
    QString status = QStringLiteral("pending");
    std::optional<QString> createdAt;

    static ProjectStrategyProposal fromJson(const QJsonValue& value);
    bool operator==(const ProjectStrategyProposal&) const = default;
};
