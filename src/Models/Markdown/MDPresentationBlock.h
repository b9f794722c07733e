#pragma once

#include "Models/Markdown/MDBlock.h"
#include "Models/Markdown/MDReportGroup.h"

#include <QDebug>

// One block of a presented document, in document order: an ordinary parsed block, or (in
// the report style) a list re-presented as a report group.
struct MDPresentationBlock {
    enum class Kind { markdown, report };

    Kind kind = Kind::markdown;
    MDBlock block;       // markdown
    MDReportGroup group; // report

    static MDPresentationBlock markdown(MDBlock block) { return {Kind::markdown, std::move(block), {}}; }
    static MDPresentationBlock report(MDReportGroup group) { return {Kind::report, {}, std::move(group)}; }

    bool operator==(const MDPresentationBlock&) const = default;
};

// A short readable form: the block's own, or "report#3[Title — body {label <url>}]".
QDebug operator<<(QDebug debug, const MDPresentationBlock& block);
