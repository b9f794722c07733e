/*
 * Prints a presented block on one line, handing ordinary blocks to the MDBlock operator and
 * writing report groups itself.
 */
#include "Models/Markdown/MDPresentationBlock.h"

QDebug operator<<(QDebug debug, const MDPresentationBlock& block)
{
    if (block.kind == MDPresentationBlock::Kind::markdown)
        return debug << block.block;
    // The branch above needs no saver, since the MDBlock operator holds its own.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    const MDReportGroup& group = block.group;
    debug << "report";
    // A bullet group's start is unused, so it is left out.
    if (group.kind.ordered)
        debug << "#" << group.kind.start;
    debug << "[";
    for (qsizetype i = 0; i < group.items.size(); ++i) {
        const MDReportItem& item = group.items[i];
        if (i > 0)
            debug << " | ";
        debug << item.title << " — " << item.body;
        for (const MDReportSource& source : item.sources) {
            debug << " {" << source.label;
            if (source.url)
                debug << " <" << source.url->toString() << ">";
            debug << "}";
        }
    }
    debug << "]";
    return debug;
}
