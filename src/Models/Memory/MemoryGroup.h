#pragma once

#include "Models/Memory/MemoryEntryItem.h"

#include <QList>
#include <QString>

// A titled group of remembered facts. Identity: the title.
struct MemoryGroup {
    QString cat; // the title
    QList<MemoryEntryItem> items;

    bool operator==(const MemoryGroup&) const = default;
};
