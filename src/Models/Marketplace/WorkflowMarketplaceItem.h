#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// One workflow of the shared workflow marketplace. Read leniently: only "id" is
// required; a missing or mistyped member reads as absent (texts empty, counts 0).
struct WorkflowMarketplaceItem {
    QString id;
    QString name;
    std::optional<QString> description;
    std::optional<QString> role;
    bool owned = false;                       // the workflow is the user's own
    std::optional<QString> installedAgentId;  // "installed_agent_id": the employee made from it here
    qint64 installsCount = 0;                 // "installs_count"
    qint64 playbookStepsCount = 0;            // "playbook_steps_count"
    qint64 toolsCount = 0;                    // "tools_count"
    std::optional<QString> creatorHandle;     // "creator_handle"
    std::optional<QString> creatorFullName;   // "creator_full_name"

    // "@handle", else the creator's full name, else "Varnel creator".
    QString creatorLabel() const;
    // "3 steps · 1 tool · 12 adds".
    QString metadata() const;

    static WorkflowMarketplaceItem fromJson(const QJsonValue& value);

    bool operator==(const WorkflowMarketplaceItem&) const = default;
};
