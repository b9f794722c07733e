// The bytes of a file given to memory, and the reply of a new note, read as the memory
// panel reads them: nothing crashes or throws; bytes that are UTF-8 read as exactly that
// text; other bytes without a UTF-16 or UTF-32 mark read as one character per byte, or as
// no text when they hold a NUL; a reply gives a note or none, never a failure.
#include "FuzzInput.h"
#include "Models/Memory/MemoryTextDecoding.h"
#include "Services/Memory/MemoryService.h"

#include <QStringDecoder>

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const std::optional<QString> text = MemoryTextDecoding::decode(bytes);
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString asUtf8 = utf8.decode(bytes);
    if (!utf8.hasError()) {
        require(text.has_value() && *text == asUtf8);
    } else if (!bytes.startsWith("\xff\xfe") && !bytes.startsWith("\xfe\xff")
               && !bytes.startsWith(QByteArray("\0\0\xfe\xff", 4))) {
        // Windows-1252: one character per byte; a NUL makes it no text.
        require(text.has_value() != bytes.contains('\0'));
        if (text)
            require(text->size() == bytes.size());
    }

    const std::optional<UserNote> note = MemoryService::createdNote(bytes);
    if (note)
        require(note->toJson().contains(QStringLiteral("id")));
    MemoryService::objectOrEmpty(bytes);
    return 0;
}
