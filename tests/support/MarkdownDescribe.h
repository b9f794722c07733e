#pragma once

#include "Models/Markdown/MDBlock.h"

#include <QDebug>
#include <QList>
#include <QString>
#include <QTest>

#include <initializer_list>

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

// One test row per text (a QString column "text"), named after it with "⏎" for line breaks.
inline void addTextRows(std::initializer_list<const char*> texts)
{
    QTest::addColumn<QString>("text");
    for (const char* text : texts) {
        const QString value = QString::fromUtf8(text);
        QTest::newRow(qPrintable(QString(value).replace(u'\n', u'⏎'))) << value;
    }
}
