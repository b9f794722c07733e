#pragma once

#include <QList>
#include <QSet>
#include <QString>

// The edits the domain pages make to the list they show, by a domain's `id`, without reading
// the list again.
namespace DomainListEdits {

// Puts `checked` in place of the first entry whose id is `id` (the domain that was checked);
// false, and nothing changes, when no entry has it any more.
template <class Domain>
bool replace(QList<Domain>& shown, const QString& id, const Domain& checked)
{
    for (Domain& entry : shown)
        if (entry.id == id) {
            entry = checked;
            return true;
        }
    return false;
}

// Takes out every entry with this id.
template <class Domain>
void remove(QList<Domain>& shown, const QString& id)
{
    shown.removeIf([&id](const Domain& entry) { return entry.id == id; });
}

// Opens what is closed and closes what is open.
inline void toggle(QSet<QString>& open, const QString& id)
{
    if (!open.remove(id))
        open.insert(id);
}

} // namespace DomainListEdits
