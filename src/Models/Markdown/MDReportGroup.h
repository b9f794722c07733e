#pragma once

#include "Models/Markdown/MDReportItem.h"
#include "Models/Markdown/MDReportListKind.h"

#include <QList>

// A list re-presented as report items, in list order.
struct MDReportGroup {
    MDReportListKind kind;
    QList<MDReportItem> items;

    bool operator==(const MDReportGroup&) const = default;
};
