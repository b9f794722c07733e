#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <list>
#include <optional>
#include <utility>

// A memo bounded by an entry count and a total cost: the least recently used entries go
// first when either bound is passed, and an entry dearer than the whole budget is not
// kept. Safe to use from any thread: every operation holds the cache's lock, and values
// are copied in and out (use implicitly shared values to keep that cheap).
template <class Key, class Value>
class BoundedCache {
public:
    BoundedCache(qsizetype maxEntries, qint64 maxCost) : m_maxEntries(maxEntries), m_maxCost(maxCost) {}

    // The value stored under the key, when `accept` takes it; a hit becomes the most
    // recently used entry, a refused entry is left where it is.
    template <class Accept>
    std::optional<Value> find(const Key& key, Accept accept)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return std::nullopt;
        const typename Order::iterator node = *it;
        if (!accept(std::as_const(node->value)))
            return std::nullopt;
        m_order.splice(m_order.begin(), m_order, node);
        return node->value;
    }
    std::optional<Value> find(const Key& key)
    {
        return find(key, [](const Value&) { return true; });
    }
    // Whether the key has an entry; its place in the order does not change.
    bool contains(const Key& key) const
    {
        QMutexLocker lock(&m_mutex);
        return m_index.contains(key);
    }

    // Stores (or replaces) the key's entry at the given cost (at least 1).
    void insert(const Key& key, Value value, qint64 cost)
    {
        cost = qMax<qint64>(1, cost);
        QMutexLocker lock(&m_mutex);
        if (const auto it = m_index.constFind(key); it != m_index.constEnd()) {
            m_totalCost -= (*it)->cost;
            m_order.erase(*it);
            m_index.erase(it);
        }
        if (cost > m_maxCost || m_maxEntries <= 0)
            return;
        m_order.push_front(Node{key, std::move(value), cost});
        m_index.insert(key, m_order.begin());
        m_totalCost += cost;
        while (!m_order.empty() && (qsizetype(m_order.size()) > m_maxEntries || m_totalCost > m_maxCost)) {
            m_totalCost -= m_order.back().cost;
            m_index.remove(m_order.back().key);
            m_order.pop_back();
        }
    }

    qsizetype count() const
    {
        QMutexLocker lock(&m_mutex);
        return m_index.size();
    }
    qint64 totalCost() const
    {
        QMutexLocker lock(&m_mutex);
        return m_totalCost;
    }
    qsizetype maxEntries() const { return m_maxEntries; }
    qint64 maxCost() const { return m_maxCost; }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_index.clear();
        m_order.clear();
        m_totalCost = 0;
    }

private:
    struct Node {
        Key key;
        Value value;
        qint64 cost = 0;
    };
    using Order = std::list<Node>; // most recently used first

    const qsizetype m_maxEntries;
    const qint64 m_maxCost;
    mutable QMutex m_mutex;
    Order m_order;
    QHash<Key, typename Order::iterator> m_index;
    qint64 m_totalCost = 0;
};
