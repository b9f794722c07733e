#pragma once

#include "Models/Goals/ProjectGoal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <span>
#include <vector>

// A project's goals as the goals tab draws them: the top-level goals (roots), each goal's
// subgoals, and the three sections the roots are sorted into. Goals are named by their
// position in the list the tree was built from; nothing is sorted, every list keeps the
// order of the goals.
//
// A goal's parent is the first goal of the list whose id equals its "parent_goal_id"
// (compared exactly). A goal without a parent, with an empty one or with one the list
// lacks is a root. Parents can also form a loop (a goal naming itself, two goals naming
// each other, a longer ring): a goal that no root reaches becomes a root itself, in list
// order, one at a time — only when no root added before reaches it. A root is never
// listed as anyone's subgoal and no goal is its own subgoal, so every goal is drawn
// exactly once and the nesting ends.
class ProjectGoalTree {
public:
    enum class Section { waitingForYou, inFlight, finished };

    ProjectGoalTree() = default;
    // `now` decides whether a review window has passed.
    explicit ProjectGoalTree(const QList<ProjectGoal>& goals, const QDateTime& now = QDateTime::currentDateTimeUtc());

    qsizetype size() const { return qsizetype(m_isRoot.size()); }
    const QList<qsizetype>& roots() const { return m_roots; }
    bool isRoot(qsizetype index) const { return m_isRoot[size_t(index)]; }
    // The subgoals drawn under a goal, in list order.
    std::span<const qsizetype> children(qsizetype index) const;
    // The roots of one section, in list order.
    const QList<qsizetype>& section(Section section) const;
    // The first goal with this id, or -1.
    qsizetype indexOf(const QString& id) const { return m_firstIndex.value(id, -1); }

    // Whether replacing the goals at `rows` of `held` (the list the tree was built from) by
    // those of `fresh` in their places leaves the tree as it is: each keeps its id and its
    // parent, and a root stays in its section at `now`.
    bool keepsShape(const QList<ProjectGoal>& held, const QList<ProjectGoal>& fresh, const QList<qsizetype>& rows,
                    const QDateTime& now) const;

    // "Waiting for you" while the goal needs the owner (even when it has ended), else
    // "Finished" for a terminal status, else "In flight".
    static Section sectionOf(const ProjectGoal& goal, const QDateTime& now);

    bool operator==(const ProjectGoalTree&) const = default;

private:
    QHash<QString, qsizetype> m_firstIndex;
    std::vector<bool> m_isRoot;
    std::vector<qsizetype> m_childStart; // children of i: m_childList[m_childStart[i] .. m_childStart[i + 1])
    std::vector<qsizetype> m_childList;
    QList<qsizetype> m_roots;
    QList<qsizetype> m_sections[3];
};
