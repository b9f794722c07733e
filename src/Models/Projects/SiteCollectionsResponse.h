#pragma once

#include "Models/Projects/SiteCollection.h"

#include <QJsonValue>
#include <QList>

// The reply of a project's site collections. The list is read whole: a missing or null
// "collections", or one unreadable item, gives an empty list. Only a reply that is not an
// object fails.
struct SiteCollectionsResponse {
    QList<SiteCollection> collections;

    // Throws DecodeError when the reply is not an object.
    static SiteCollectionsResponse fromJson(const QJsonValue& value);
};
