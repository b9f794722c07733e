#pragma once

#include <QList>
#include <QString>

#include <utility>

// What a list read again changed against the list held, its items told apart by identity.
// When the same identities come in the same order, only the items that differ are taken
// (the held list keeps every other item as it was) and their places are named; any other
// reply (an item added, removed or moved) is taken whole. A reply equal to what is held
// changes nothing.
struct KeyedListChange {
    // The list is new as a whole: rows may have come, gone or moved.
    bool whole = false;
    // Otherwise the places, in order, whose items were replaced.
    QList<qsizetype> rows;

    bool any() const { return whole || !rows.isEmpty(); }
    static KeyedListChange all() { return KeyedListChange{true, {}}; }

    // Brings `held` to `fresh`, comparing item by item (`identity` reads an item's key).
    template <class T, class Identity>
    static KeyedListChange take(QList<T>& held, const QList<T>& fresh, Identity identity)
    {
        KeyedListChange change;
        if (held.size() != fresh.size()) {
            held = fresh;
            return all();
        }
        for (qsizetype i = 0; i < fresh.size(); ++i) {
            const T& was = std::as_const(held).at(i);
            const T& now = fresh.at(i);
            if (was == now)
                continue;
            if (identity(was) != identity(now)) {
                held = fresh;
                return all();
            }
            change.rows.append(i);
        }
        for (const qsizetype row : std::as_const(change.rows))
            held[row] = fresh.at(row);
        return change;
    }
};
