// Memory text from the service, read in every way the memory panel reads it: nothing
// crashes or hangs; a category is never empty and at most 40 user-perceived characters;
// the body of a fact that is not blank is never empty; a result title is at most 72
// characters; a proposed file name holds no path separator, reserved character or control
// character; every fact of a blob is trimmed and not empty; a short date is never empty.
#include "FuzzInput.h"
#include "Models/Memory/MemoryParse.h"
#include "Models/Text/Graphemes.h"

using FuzzInput::require;

namespace {

void checkFileName(const QString& name)
{
    require(!name.isEmpty());
    // Never a hidden file.
    require(name.front() != u'.');
    for (const QChar c : name) {
        require(!QStringView(u"/\\:*?\"<>|").contains(c));
        require(c.category() != QChar::Other_Control);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);

    const QStringList facts = MemoryParse::parseBlob(text);
    for (const QString& fact : facts)
        require(!fact.isEmpty() && fact == fact.trimmed());
    // The whole text as one fact, and each fact of it.
    QStringList all = facts;
    all.prepend(text);
    for (const QString& fact : all) {
        const QString category = MemoryParse::categoryOf(fact);
        require(!category.isEmpty() && Graphemes::count(category) <= 40);
        if (!fact.trimmed().isEmpty())
            require(!MemoryParse::bodyOf(fact).isEmpty());
        require(!MemoryParse::iconFor(category + QLatin1Char(' ') + fact).isEmpty());
    }

    MemoryParse::titleCase(text);
    require(!MemoryParse::plainText(text).contains(u'\n'));
    require(Graphemes::count(MemoryParse::resultTitle(text)) <= 72);
    for (const QString& ext : {QString(), QStringLiteral("md"), QStringLiteral(".txt")})
        checkFileName(MemoryParse::safeFileName(text, ext));
    require(!MemoryParse::shortDate(text).isEmpty());
    return 0;
}
