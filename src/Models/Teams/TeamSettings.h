#pragma once

#include "Models/Teams/TeamLoopConfig.h"
#include "Models/Teams/TeamRosterMember.h"

#include <QList>
#include <QString>

#include <optional>

// What a team's menu reads of the team: its label and avatar, its roster, the handoff depth,
// the loop limits, the monthly budget and this month's spend, each as the service sent it
// (absent when it sent none). The team's conversation carries them with every page.
struct TeamSettings {
    std::optional<QString> label;
    std::optional<QString> avatar;
    QList<TeamRosterMember> roster;
    std::optional<qint64> handoffDepth;
    std::optional<TeamLoopConfig> loop;
    std::optional<double> budgetUsdMonth; // US dollars
    std::optional<double> monthSpendUsd;  // US dollars
};
