/*
 * Adds trimming and a character count to what TextFileReader makes of a file, passing its outcome
 * on unchanged.
 */
#include "Services/Memory/MemoryImportReader.h"

#include "Models/Text/Graphemes.h"
#include "Net/Http/Background.h"
#include "Services/Memory/TextFileReader.h"

MemoryImportReader::Read MemoryImportReader::read(const QString& path)
{
    const TextFileReader::Read file = TextFileReader::read(path, maxFileBytes);
    Read result;
    result.outcome = file.outcome;
    if (file.outcome == Read::Outcome::text) {
        // Trimming comes before counting, so "  hi\n" has length 2. Other outcomes keep empty text
        // and length 0.
        result.text = file.text.trimmed();
        result.length = Graphemes::count(result.text);
    }
    return result;
}

QCoro::Task<MemoryImportReader::Read> MemoryImportReader::readInBackground(QString path)
{
    return runInBackground([path = std::move(path)] { return read(path); });
}
