#pragma once

#include "Models/MDBlock.h"

#include <QDebug>
#include <QList>
#include <QString>

// Blocks in their short readable form, " / " between them and line breaks shown as "⏎",
// so that a table of cases can spell out a whole parse on one line.
template <class Block>
QString describeBlocks(const QList<Block>& blocks)
{
    QString out;
    {
        QDebug debug(&out);
        debug.noquote().nospace();
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            if (i > 0)
                debug << " / ";
            debug << blocks[i];
        }
    }
    out.replace(u'\n', u'⏎');
    return out;
}
