/*
 * Opens, measures, reads and decodes one file, in that order; the first step to fail returns early
 * with its outcome.
 */
#include "Services/Memory/TextFileReader.h"

#include "Models/Memory/MemoryTextDecoding.h"

#include <QFile>

TextFileReader::Read TextFileReader::read(const QString& path, qint64 maxBytes)
{
    Read result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    if (file.size() > maxBytes) {
        result.outcome = Read::Outcome::tooLarge;
        return result;
    }
    // One byte past the limit reveals growth: with a limit of 10, getting 11 bytes means too
    // large.
    const QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        result.outcome = Read::Outcome::tooLarge;
        return result;
    }
    // Leaves the default outcome, unreadable.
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
