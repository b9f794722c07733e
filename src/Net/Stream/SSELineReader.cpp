/*
 * Scans for terminators and carries the unfinished tail, as raw bytes, from one call to the next
 * until a terminator or finish() closes it.
 */
#include "Net/Stream/SSELineReader.h"

QStringList SSELineReader::feed(QByteArrayView bytes)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // After a read ending in "a\r", a next read of "\nb" skips the LF instead of yielding an
        // empty line, and b stays pending.
        if (c == '\n' && m_afterCR && i == start && m_pending.isEmpty()) {
            // The LF of a CR LF whose CR ended the previous line.
            m_afterCR = false;
            start = i + 1;
            continue;
        }
        m_afterCR = false;
        if (c != '\n' && c != '\r')
            continue;
        m_pending.append(bytes.sliced(start, i - start));
        // Decoded only once whole, so a character split between reads survives.
        lines.append(QString::fromUtf8(m_pending));
        m_pending.clear();
        m_afterCR = (c == '\r');
        start = i + 1;
    }
    m_pending.append(bytes.sliced(start));
    return lines;
}

std::optional<QString> SSELineReader::finish()
{
    m_afterCR = false;
    if (m_pending.isEmpty())
        return std::nullopt;
    const QString last = QString::fromUtf8(m_pending);
    m_pending.clear();
    return last;
}
