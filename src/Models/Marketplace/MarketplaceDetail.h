#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QString>
#include <QStringList>

// What hiring a ready-made employee brings, read from its detail document: the playbook's
// steps, its tools, its constraints and how many knowledge sources it reads. Any document is
// accepted: what has another shape gives empty lists and a count of 0.
struct MarketplaceDetail {
    QStringList playbookSteps;
    QStringList tools;
    QStringList constraints;
    int knowledgeSources = 0;

    MarketplaceDetail() = default;
    // From the employee's object in the detail reply (MarketplaceService unwraps it).
    explicit MarketplaceDetail(const JSONObject& raw);

    bool operator==(const MarketplaceDetail&) const = default;
};
