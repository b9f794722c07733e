#pragma once

#include "Models/Agents/Agent.h"

#include <QList>
#include <QWidget>

class AvatarView;

// The small composite picture at the start of a team row, 25 by 25 points: the first
// member's avatar (22 points, rounded square) at the top-leading corner and, for a team
// of two or more, the second member's (12 points) over its bottom-trailing corner, moved
// 3 points right and down, with a thin ring in the elevated surface colour. A team
// without members shows the placeholder of "Team". Further members are not drawn.
class TeamAvatar : public QWidget {
    Q_OBJECT
public:
    explicit TeamAvatar(const QList<Agent>& members, QWidget* parent = nullptr);

    AvatarView* primary() const { return m_primary; }
    // Null for a team of fewer than two members.
    AvatarView* secondary() const { return m_secondary; }

    QSize sizeHint() const override { return {25, 25}; }

private:
    AvatarView* m_primary = nullptr;
    AvatarView* m_secondary = nullptr;
};
