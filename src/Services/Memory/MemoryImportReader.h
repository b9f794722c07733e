#pragma once

#include "Services/Memory/TextFileReader.h"

#include <QCoroTask>
#include <QString>

// Reads one file the user gives to memory, off the main thread: its size is checked before
// anything is read, its bytes become text (MemoryTextDecoding), the text is trimmed of white
// space and line breaks at both ends and its user-perceived characters are counted.
namespace MemoryImportReader {

// The largest file that is read at all.
inline constexpr qint64 maxFileBytes = 32 * 1024 * 1024;

struct Read {
    using Outcome = TextFileReader::Read::Outcome;
    Outcome outcome = Outcome::unreadable;
    QString text;          // trimmed; set for `text`
    qsizetype length = 0;  // user-perceived characters of `text`
};

// On the calling thread.
Read read(const QString& path);
// `read` on the thread pool; the awaiting coroutine resumes on its own thread.
QCoro::Task<Read> readInBackground(QString path);

} // namespace MemoryImportReader
