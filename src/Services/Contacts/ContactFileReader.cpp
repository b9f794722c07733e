#include "Services/Contacts/ContactFileReader.h"

#include "Models/Memory/MemoryTextDecoding.h"
#include "Net/Http/Background.h"

#include <QFile>

ContactFileReader::Read ContactFileReader::read(const QString& path)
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
    result.text = std::move(*text);
    return result;
}

QCoro::Task<ContactFileReader::Read> ContactFileReader::readInBackground(QString path)
{
    return runInBackground([path = std::move(path)] { return read(path); });
}
