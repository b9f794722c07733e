#pragma once

#include <QString>

// Reads one text file the user gives: its size is checked before anything is read, a file that
// grows meanwhile is still cut off at the limit, and its bytes become text
// (MemoryTextDecoding). On the calling thread; the imports run it on the thread pool.
namespace TextFileReader {

struct Read {
    enum class Outcome { text, tooLarge, unreadable, notText };
    Outcome outcome = Outcome::unreadable;
    QString text; // set for `text`, as decoded
};

Read read(const QString& path, qint64 maxBytes);

} // namespace TextFileReader
