#include "Models/Goals/ProjectGoalTree.h"

#include "Models/Goals/ProjectGoalState.h"

#include <algorithm>

ProjectGoalTree::ProjectGoalTree(const QList<ProjectGoal>& goals, const QDateTime& now)
{
    const qsizetype n = goals.size();
    m_firstIndex.reserve(n);
    for (qsizetype i = n - 1; i >= 0; --i) // the first goal of an id wins
        m_firstIndex.insert(goals[i].id, i);

    // Each goal's parent by position; -1 for the goals that are roots by their own record.
    std::vector<qsizetype> parent(size_t(n), -1);
    std::vector<qsizetype> childCount(size_t(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i) {
        const std::optional<QString>& named = goals[i].parentGoalId;
        if (!named || named->isEmpty())
            continue;
        const qsizetype p = m_firstIndex.value(*named, -1);
        parent[size_t(i)] = p;
        if (p >= 0 && p != i)
            ++childCount[size_t(p)];
    }

    // Every goal that names another goal of the list, grouped under that goal.
    m_childStart.assign(size_t(n) + 1, 0);
    for (qsizetype i = 0; i < n; ++i)
        m_childStart[size_t(i) + 1] = m_childStart[size_t(i)] + childCount[size_t(i)];
    std::vector<qsizetype> allChildren(static_cast<size_t>(m_childStart[size_t(n)]));
    std::vector<qsizetype> fill(m_childStart.begin(), m_childStart.end() - 1);
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype p = parent[size_t(i)];
        if (p >= 0 && p != i)
            allChildren[size_t(fill[size_t(p)]++)] = i;
    }

    m_isRoot.assign(size_t(n), false);
    std::vector<bool> reached(size_t(n), false);
    std::vector<qsizetype> pending;
    const auto reach = [&](qsizetype from) {
        reached[size_t(from)] = true;
        pending.push_back(from);
        while (!pending.empty()) {
            const qsizetype at = pending.back();
            pending.pop_back();
            for (qsizetype k = m_childStart[size_t(at)]; k < m_childStart[size_t(at) + 1]; ++k) {
                const qsizetype child = allChildren[size_t(k)];
                if (!reached[size_t(child)]) {
                    reached[size_t(child)] = true;
                    pending.push_back(child);
                }
            }
        }
    };
    for (qsizetype i = 0; i < n; ++i) {
        if (parent[size_t(i)] < 0) {
            m_isRoot[size_t(i)] = true;
            reach(i);
        }
    }
    // What is left hangs in loops of parents: each goal no root reaches opens a tree of its own.
    for (qsizetype i = 0; i < n; ++i) {
        if (!reached[size_t(i)]) {
            m_isRoot[size_t(i)] = true;
            reach(i);
        }
    }

    // Roots are drawn at the top, never again as somebody's subgoal.
    m_childList.reserve(allChildren.size());
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype begin = m_childStart[size_t(i)];
        const qsizetype end = m_childStart[size_t(i) + 1];
        m_childStart[size_t(i)] = written;
        for (qsizetype k = begin; k < end; ++k) {
            if (!m_isRoot[size_t(allChildren[size_t(k)])]) {
                m_childList.push_back(allChildren[size_t(k)]);
                ++written;
            }
        }
    }
    m_childStart[size_t(n)] = written;

    for (qsizetype i = 0; i < n; ++i) {
        if (!m_isRoot[size_t(i)])
            continue;
        m_roots.append(i);
        m_sections[int(sectionOf(goals[i], now))].append(i);
    }
}

std::span<const qsizetype> ProjectGoalTree::children(qsizetype index) const
{
    const size_t begin = size_t(m_childStart[size_t(index)]);
    const size_t end = size_t(m_childStart[size_t(index) + 1]);
    return std::span<const qsizetype>(m_childList.data() + begin, end - begin);
}

const QList<qsizetype>& ProjectGoalTree::section(Section section) const
{
    return m_sections[int(section)];
}

ProjectGoalTree::Section ProjectGoalTree::sectionOf(const ProjectGoal& goal, const QDateTime& now)
{
    if (ProjectGoalState::needsOwner(goal, now))
        return Section::waitingForYou;
    if (ProjectGoalState::isTerminal(goal.status))
        return Section::finished;
    return Section::inFlight;
}

bool ProjectGoalTree::keepsShape(const QList<ProjectGoal>& held, const QList<ProjectGoal>& fresh,
                                 const QList<qsizetype>& rows, const QDateTime& now) const
{
    if (held.size() != size() || fresh.size() != size())
        return false;
    for (const qsizetype i : rows) {
        if (i < 0 || i >= size())
            return false;
        const ProjectGoal& was = held.at(i);
        const ProjectGoal& is = fresh.at(i);
        if (was.id != is.id || was.parentGoalId != is.parentGoalId)
            return false;
        if (!isRoot(i))
            continue;
        const QList<qsizetype>& shown = m_sections[int(sectionOf(is, now))];
        if (!std::binary_search(shown.cbegin(), shown.cend(), i))
            return false;
    }
    return true;
}
