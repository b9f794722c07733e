/*
 * Walks the text with a moving start, cutting one window of maxUnits at a time at a line break, a
 * blank or a character boundary, until the remainder fits. Every pass moves start forward, which
 * is what ends the loop.
 */
#include "Models/Text/TextSlices.h"

#include <QTextBoundaryFinder>

#include <optional>

namespace TextSlices {

QList<Slice> split(const QString& text, qsizetype maxUnits)
{
    QList<Slice> slices;
    if (maxUnits < 1 || text.size() <= maxUnits) {
        slices.append({text, false});
        return slices;
    }
    // Made when first needed, once: it reads the whole text.
    std::optional<QTextBoundaryFinder> boundaries;
    qsizetype start = 0;
    while (text.size() - start > maxUnits) {
        const QStringView window = QStringView(text).sliced(start, maxUnits);
        const qsizetype lineBreak = window.lastIndexOf(QLatin1Char('\n'));
        // With maxUnits 10, a break at index 5 or later is taken and dropped; one at index 4
        // counts below as an ordinary blank, which stays at the end of its slice.
        if (lineBreak >= maxUnits / 2) {
            slices.append({window.first(lineBreak).toString(), true});
            start += lineBreak + 1;
            continue;
        }
        qsizetype cut = 0;
        for (qsizetype i = maxUnits - 1; i > 0; --i)
            if (window.at(i).isSpace()) {
                cut = i + 1;
                break;
            }
        if (cut == 0) {
            // No blank: the last character boundary inside the window (past its first
            // character, so that every slice moves on).
            if (!boundaries)
                boundaries.emplace(QTextBoundaryFinder::Grapheme, text);
            // Positions here count from the start of the whole text, so start is subtracted to get
            // the slice's length.
            boundaries->setPosition(int(start + maxUnits));
            cut = (boundaries->isAtBoundary() ? boundaries->position() : boundaries->toPreviousBoundary()) - start;
            // The character at start is longer than the window: it is taken whole, so this slice
            // exceeds maxUnits.
            if (cut <= 0) {
                boundaries->setPosition(int(start));
                cut = boundaries->toNextBoundary() - start;
            }
        }
        slices.append({text.sliced(start, cut), false});
        start += cut;
    }
    slices.append({text.sliced(start), false});
    return slices;
}

} // namespace TextSlices
