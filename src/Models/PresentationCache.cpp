#include "Models/PresentationCache.h"

#include <QMutexLocker>

std::optional<MessagePresentation> PresentationCache::find(const QString& key, const Source& source)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        return std::nullopt;
    const Order::iterator node = *it;
    if (!(node->source == source))
        return std::nullopt;
    m_order.splice(m_order.begin(), m_order, node);
    return node->presentation;
}

void PresentationCache::insert(const QString& key, Source source, MessagePresentation presentation, qint64 cost)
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
    m_order.push_front(Node{key, std::move(source), std::move(presentation), cost});
    m_index.insert(key, m_order.begin());
    m_totalCost += cost;
    trimLocked();
}

void PresentationCache::trimLocked()
{
    while (!m_order.empty() && (qsizetype(m_order.size()) > m_maxEntries || m_totalCost > m_maxCost)) {
        const Node& last = m_order.back();
        m_totalCost -= last.cost;
        m_index.remove(last.key);
        m_order.pop_back();
    }
}

qsizetype PresentationCache::count() const
{
    QMutexLocker lock(&m_mutex);
    return m_index.size();
}

qint64 PresentationCache::totalCost() const
{
    QMutexLocker lock(&m_mutex);
    return m_totalCost;
}

void PresentationCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_index.clear();
    m_order.clear();
    m_totalCost = 0;
}
