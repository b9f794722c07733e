#pragma once

#include "Models/TeamMemberDraft.h"

#include <QAbstractButton>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <utility>

class AvatarView;
class FlowLayout;
class QVBoxLayout;

// One proposed member of a generated team: avatar, handle, role and language, what the
// member delivers and what is not their job, their complete skills as chips, and, unfolded
// by a click on the header, their work contract, knowledge, tools and system prompt. Every
// row starts folded; the header's chevron turns over 0.15 s (at once with reduced motion or
// off screen). It only shows the draft.
class TeamMemberRowView : public QWidget {
    Q_OBJECT
public:
    explicit TeamMemberRowView(const TeamMemberDraft& member, QWidget* parent = nullptr);

    const TeamMemberDraft& member() const { return m_member; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    QAbstractButton* header() const { return m_header; }
    AvatarView* avatar() const { return m_avatar; }
    // The skill chips' names, in order (empty when the chip row is absent).
    QStringList chipNames() const;
    bool showsChips() const { return m_chips != nullptr; }
    // The details' labelled rows (contract, "Knowledge", "Tools") and their values, in order.
    QList<std::pair<QString, QString>> detailRows() const;
    bool showsDetails() const;
    // The chevron's turn as drawn, in degrees: 0 folded, 90 unfolded.
    qreal chevronAngle() const { return m_angle; }

private:
    TeamMemberDraft m_member;
    bool m_expanded = false;
    QAbstractButton* m_header;
    AvatarView* m_avatar;
    QWidget* m_chips = nullptr;
    QWidget* m_details;
    QWidget* m_chevron;
    qreal m_angle = 0;
    QVariantAnimation m_turn;
};
