#pragma once

#include "Models/Marketplace/WorkflowMarketplaceItem.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One page of the workflow marketplace. "workflows" must be an array; an item that
// cannot be read is skipped. "next_cursor" is absent on the last page.
struct WorkflowMarketplacePage {
    QList<WorkflowMarketplaceItem> workflows;
    std::optional<QString> nextCursor;

    static WorkflowMarketplacePage fromJson(const QJsonValue& value);
};
