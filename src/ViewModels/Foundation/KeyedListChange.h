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

    // What `fresh` changes against `held`, comparing item by item (`identity` reads an
    // item's key).
    template <class T, class Identity>
    static KeyedListChange between(const QList<T>& held, const QList<T>& fresh, Identity identity)
    {
        if (held.size() != fresh.size())
            return all();
        KeyedListChange change;
        for (qsizetype i = 0; i < fresh.size(); ++i) {
            const T& was = held.at(i);
            const T& now = fresh.at(i);
            if (was == now)
                continue;
            if (identity(was) != identity(now))
                return all();
            change.rows.append(i);
        }
        return change;
    }

    // Brings `held` to `fresh` as `change` (between the two) says: the items replaced, or
    // the list whole.
    template <class T>
    void apply(QList<T>& held, const QList<T>& fresh) const
    {
        if (whole) {
            held = fresh;
            return;
        }
        for (const qsizetype row : rows)
            held[row] = fresh.at(row);
    }

    // Both: what changed, taken into `held`.
    template <class T, class Identity>
    static KeyedListChange take(QList<T>& held, const QList<T>& fresh, Identity identity)
    {
        const KeyedListChange change = between(std::as_const(held), fresh, identity);
        change.apply(held, fresh);
        return change;
    }
};
