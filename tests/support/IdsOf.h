#pragma once

#include <QList>
#include <QStringList>

// The identifiers of a list, in its order: each item's `id`, a member or a function, so that a
// test compares what a list holds and in what order in one line.
template <class Item>
QStringList idsOf(const QList<Item>& items)
{
    QStringList out;
    for (const Item& item : items) {
        if constexpr (requires { item.id(); })
            out.append(item.id());
        else
            out.append(item.id);
    }
    return out;
}
