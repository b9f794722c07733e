#pragma once

#include "Services/Memory/TextFileReader.h"

#include <QCoroTask>
#include <QString>

// Reads a file of contacts the owner picked, off the main thread: its size is checked before
// anything is read (the whole text goes to the service in one dry run, whose preview is larger
// still and must fit the reply cap), and its bytes become text (MemoryTextDecoding), unchanged.
namespace ContactFileReader {

// The largest file that is read at all: 8 MiB.
inline constexpr qint64 maxFileBytes = 8 * 1024 * 1024;

// The decoded text, unchanged.
using Read = TextFileReader::Read;

// On the calling thread.
Read read(const QString& path);
// `read` on the thread pool; the awaiting coroutine resumes on its own thread.
QCoro::Task<Read> readInBackground(QString path);

} // namespace ContactFileReader
