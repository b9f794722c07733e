#pragma once

#include <QString>
#include <QStringList>

// The identities under which a keyed list shows its rows, from the keys the service gave
// them, in order: a key stands for its row; a key that came before is told apart by how
// often it did ("key\n1" for its second showing), so every row keeps an identity of its own.
namespace RowIdentities {

QStringList of(const QStringList& keys);

template <class List, class Key>
QStringList of(const List& items, Key key)
{
    QStringList keys;
    keys.reserve(items.size());
    for (const auto& item : items)
        keys.append(key(item));
    return of(keys);
}

} // namespace RowIdentities
