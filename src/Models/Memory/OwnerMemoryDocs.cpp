/*
 * Keeps a fixed table of ten memory documents, four account-wide and then six for the workspace,
 * and finds one by file name. The lookup reads the same table that callers list, so the two cannot
 * disagree.
 */
#include "Models/Memory/OwnerMemoryDocs.h"

const QList<OwnerMemoryDocs::Doc>& OwnerMemoryDocs::all()
{
    // Built once, on the first call, even when threads race to it; the returned reference then
    // stays valid until static objects are destroyed at exit.
    static const QList<Doc> docs{
        {QStringLiteral("user.md"), QStringLiteral("About you"), OwnerMemoryScope::account},
        {QStringLiteral("routine.md"), QStringLiteral("Routines"), OwnerMemoryScope::account},
        {QStringLiteral("preferences.md"), QStringLiteral("Working preferences"), OwnerMemoryScope::account},
        {QStringLiteral("owner_learned.md"), QStringLiteral("What we learned about you"), OwnerMemoryScope::account},
        {QStringLiteral("shared.md"), QStringLiteral("Shared workspace notes"), OwnerMemoryScope::workspace},
        {QStringLiteral("goals.md"), QStringLiteral("Goals"), OwnerMemoryScope::workspace},
        {QStringLiteral("decisions.md"), QStringLiteral("Decisions log"), OwnerMemoryScope::workspace},
        {QStringLiteral("tools.md"), QStringLiteral("Tools & access"), OwnerMemoryScope::workspace},
        {QStringLiteral("glossary.md"), QStringLiteral("Glossary"), OwnerMemoryScope::workspace},
        {QStringLiteral("soul.md"), QStringLiteral("Voice & tone"), OwnerMemoryScope::workspace},
    };
    return docs;
}

std::optional<OwnerMemoryDocs::Doc> OwnerMemoryDocs::doc(const QString& file)
{
    // The first match is returned as a copy: "goals.md" gives the "Goals" entry, "Goals.md" gives
    // none.
    for (const Doc& entry : all())
        if (entry.file == file)
            return entry;
    return std::nullopt;
}
