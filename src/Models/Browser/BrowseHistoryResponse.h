#pragma once

#include "Models/Browser/BrowseHistoryItem.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

// The pages an employee's cloud browser visited. Never fails on its items: a missing
// "history", one that is no list, or one element that is no object gives an empty list.
struct BrowseHistoryResponse {
    QList<BrowseHistoryItem> history;

    static BrowseHistoryResponse fromJson(const QJsonValue& value);
    QJsonObject toJson() const;
};
