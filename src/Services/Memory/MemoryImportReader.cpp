#include "Services/Memory/MemoryImportReader.h"

#include "Models/Memory/MemoryTextDecoding.h"
#include "Models/Text/Graphemes.h"
#include "Net/Http/Background.h"

#include <QFile>

MemoryImportReader::Read MemoryImportReader::read(const QString& path)
{
    Read result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    if (file.size() > maxFileBytes) {
        result.outcome = Read::Outcome::tooLarge;
        return result;
    }
    // A file that grows after its size was read is still cut off at the limit.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes) {
        result.outcome = Read::Outcome::tooLarge;
        return result;
    }
    if (file.error() != QFileDevice::NoError)
        return result;
    std::optional<QString> text = MemoryTextDecoding::decode(bytes);
    if (!text) {
        result.outcome = Read::Outcome::notText;
        return result;
    }
    result.outcome = Read::Outcome::text;
    result.text = text->trimmed();
    result.length = Graphemes::count(result.text);
    return result;
}

QCoro::Task<MemoryImportReader::Read> MemoryImportReader::readInBackground(QString path)
{
    return runInBackground([path = std::move(path)] { return read(path); });
}
