#pragma once

#include <QString>

// One section of the transcript's tick scroll bar: the share of the bar that one message
// takes (from `start` to `end`, fractions of its height), who wrote it and a one-line
// snippet. Identified by the message's id, which is also its row's scroll target.
struct ChatSection {
    qint64 id = 0;
    double start = 0;
    double end = 0;
    QString title;
    QString snippet;

    bool operator==(const ChatSection&) const = default;
};
