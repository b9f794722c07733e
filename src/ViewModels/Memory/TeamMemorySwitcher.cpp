/*
 * Derives the current entry at each call from the list and an optional chosen id. Neither select
 * nor setEntries checks the choice against the list, so currentId can return an id that
 * currentEntry does not find.
 */
#include "ViewModels/Memory/TeamMemorySwitcher.h"

TeamMemorySwitcher::TeamMemorySwitcher(QList<Entry> entries, QObject* parent)
    : QObject(parent), m_entries(std::move(entries))
{
}

void TeamMemorySwitcher::setEntries(QList<Entry> entries)
{
    if (entries == m_entries)
        return;
    m_entries = std::move(entries);
    Q_EMIT changed();
}

void TeamMemorySwitcher::select(const QString& id)
{
    // An unset choice equals no id, so selecting the default first entry still pins it and emits
    // changed.
    if (m_selectedId == id)
        return;
    m_selectedId = id;
    Q_EMIT changed();
}

std::optional<QString> TeamMemorySwitcher::currentId() const
{
    if (m_selectedId)
        return m_selectedId;
    if (!m_entries.isEmpty())
        return m_entries.first().id;
    return std::nullopt;
}

std::optional<TeamMemorySwitcher::Entry> TeamMemorySwitcher::currentEntry() const
{
    const std::optional<QString> id = currentId();
    if (!id)
        return std::nullopt;
    for (const Entry& entry : m_entries)
        if (entry.id == *id)
            return entry;
    return std::nullopt;
}

bool TeamMemorySwitcher::isCurrent(const Entry& entry) const
{
    const std::optional<QString> id = currentId();
    return id && *id == entry.id;
}
