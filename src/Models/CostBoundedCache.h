#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <list>
#include <optional>

// An in-memory cache from text keys to values, bounded by an entry count and a total
// cost; least recently used entries go first. Safe to use from any thread: every
// operation holds the cache's lock, and values are copied in and out (use implicitly
// shared values to keep that cheap).
template <typename Value>
class CostBoundedCache {
public:
    CostBoundedCache(qsizetype maxEntries, qint64 maxCost) : m_maxEntries(maxEntries), m_maxCost(maxCost) {}

    // The value stored under the key, when `accept` takes it; a hit becomes the most
    // recently used entry, a refused entry is left where it is.
    template <typename Accept>
    std::optional<Value> find(const QString& key, Accept accept)
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_index.constFind(key);
        if (it == m_index.constEnd())
            return std::nullopt;
        const typename Order::iterator node = *it;
        if (!accept(node->value))
            return std::nullopt;
        m_order.splice(m_order.begin(), m_order, node);
        return node->value;
    }
    std::optional<Value> find(const QString& key)
    {
        return find(key, [](const Value&) { return true; });
    }
    // Whether the key has an entry; its place in the order does not change.
    bool contains(const QString& key) const
    {
        QMutexLocker lock(&m_mutex);
        return m_index.contains(key);
    }

    // Stores (or replaces) the key's entry, charged at least 1. An entry dearer than the
    // whole budget is not kept.
    void insert(const QString& key, Value value, qint64 cost)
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
            const Node& last = m_order.back();
            m_totalCost -= last.cost;
            m_index.remove(last.key);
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
        QString key;
        Value value;
        qint64 cost = 0;
    };
    using Order = std::list<Node>; // most recently used first

    const qsizetype m_maxEntries;
    const qint64 m_maxCost;
    mutable QMutex m_mutex;
    Order m_order;
    QHash<QString, typename Order::iterator> m_index;
    qint64 m_totalCost = 0;
};
