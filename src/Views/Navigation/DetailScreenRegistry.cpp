/*
 * Keeps the entries in the order they were added and looks them up by a linear scan.
 */
#include "Views/Navigation/DetailScreenRegistry.h"

void DetailScreenRegistry::add(Entry entry)
{
    m_entries.push_back(std::move(entry));
}

// The first entry added for a kind wins. The pointer leads into the vector, so a later `add` can
// invalidate it.
const DetailScreenRegistry::Entry* DetailScreenRegistry::find(Kind kind) const
{
    for (const Entry& entry : m_entries)
        if (entry.kind == kind)
            return &entry;
    return nullptr;
}
