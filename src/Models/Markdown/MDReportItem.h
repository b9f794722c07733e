#pragma once

#include "Models/Markdown/MDReportSource.h"

#include <QList>
#include <QString>

// One list entry presented as a report item: its lead label (empty when it has none), the
// rest of it with any absorbed paragraphs (parts separated by a blank line; recognised
// source lines removed) and the sources it cites, deduplicated, in first-seen order.
struct MDReportItem {
    QString title;
    QString body;
    QList<MDReportSource> sources;

    bool operator==(const MDReportItem&) const = default;
};
