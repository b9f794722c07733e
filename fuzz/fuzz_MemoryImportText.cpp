// The bytes of a file given to memory, and the reply of a new note, read as the memory
// panel reads them: nothing crashes or throws; bytes without a UTF-16 or UTF-32 mark that
// hold a NUL are no text (NUL is valid UTF-8, but no text file holds one); other bytes that
// are UTF-8 read as exactly that text, the rest as one character per byte; a reply gives a
// note or none, never a failure.
#include "FuzzInput.h"
#include "Models/Memory/MemoryTextDecoding.h"
#include "Services/Memory/MemoryService.h"

#include <QStringDecoder>

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const std::optional<QString> text = MemoryTextDecoding::decode(bytes);
    const bool marked = bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")
        || bytes.startsWith(QByteArray("\0\0\xfe\xff", 4));
    if (!marked) {
        QStringDecoder utf8(QStringConverter::Utf8);
        const QString asUtf8 = utf8.decode(bytes);
        if (bytes.contains('\0'))
            require(!text.has_value());
        else if (!utf8.hasError())
            require(text.has_value() && *text == asUtf8);
        else // Windows-1251 or Windows-1252: one character per byte.
            require(text.has_value() && text->size() == bytes.size());
    }

    const std::optional<UserNote> note = MemoryService::createdNote(bytes);
    if (note)
        require(note->toJson().contains(QStringLiteral("id")));
    MemoryService::objectOrEmpty(bytes);
    return 0;
}
