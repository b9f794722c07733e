#pragma once

#include <QList>
#include <QString>

// A long text cut into slices that are laid out one after the other, each at most a given
// number of UTF-16 units: a slice ends at the last line break that leaves it at least half
// full (the break itself then belongs to neither slice), else after the last blank, else at
// the last user-perceived character boundary that fits. Put together with a line break at
// each cut made on a line break, the slices read as the text. Pure; safe on any thread.
namespace TextSlices {

struct Slice {
    QString text;
    bool endsLine = false; // cut on a line break (the break dropped)
    bool operator==(const Slice&) const = default;
};

QList<Slice> split(const QString& text, qsizetype maxUnits);

} // namespace TextSlices
