/*
 * Writes the encoded text through QSaveFile and returns a message at the first step that fails, or
 * nullopt once the commit succeeds.
 */
#include "Models/Memory/MemoryDocFile.h"

#include <QSaveFile>

namespace MemoryDocFile {

std::optional<QString> save(const QString& path, const QString& text)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return failurePrefix + out.errorString();
    const QByteArray bytes = text.toUtf8();
    if (out.write(bytes) != bytes.size()) {
        // Read before cancelling, so the message keeps the write's own error.
        const QString why = out.errorString();
        out.cancelWriting();
        return failurePrefix + why;
    }
    if (!out.commit())
        return failurePrefix + out.errorString();
    return std::nullopt;
}

} // namespace MemoryDocFile
