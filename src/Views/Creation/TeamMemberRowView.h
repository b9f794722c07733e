#pragma once

#include "Models/Creation/TeamMemberDraft.h"

#include <QAbstractButton>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

#include <utility>

class AvatarView;
class DraftChip;
class FlowLayout;
class QVBoxLayout;

// One proposed member of a generated team: avatar, handle, role and language, what the
// member delivers and what is not their job, their complete skills as chips, and, unfolded
// by a click on the header, their work contract, knowledge, tools and system prompt. Every
// row starts folded; the details open and close over 0.15 s as the header's chevron turns
// (at once with reduced motion or off screen). It only shows the draft.
class TeamMemberRowView : public QWidget {
    Q_OBJECT
public:
    explicit TeamMemberRowView(const TeamMemberDraft& member, QWidget* parent = nullptr);

    const TeamMemberDraft& member() const { return m_member; }
    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    QAbstractButton* header() const { return m_header; }
    AvatarView* avatar() const { return m_avatar; }
    // The role's capsule in the header; null without a role.
    DraftChip* roleTag() const { return m_roleTag; }
    // The skill chips' names, in order (empty when the chip row is absent).
    QStringList chipNames() const;
    bool showsChips() const { return m_chips != nullptr; }
    // The details' labelled rows (contract, "Knowledge", "Tools") and their values, in order.
    QList<std::pair<QString, QString>> detailRows() const;
    bool showsDetails() const;
    // The chevron's turn as drawn, in degrees: 0 folded, 90 unfolded.
    qreal chevronAngle() const { return m_angle; }
    // The unfolded part: the contract, knowledge and tools rows and the system prompt.
    QWidget* details() const { return m_details; }

private:
    // Draws the chevron at `angle` and opens the details as far (0 closed, 90 open).
    void turn(qreal angle);
    // At the end of a fold or unfold: the details at their own height, or hidden.
    void settle();

    TeamMemberDraft m_member;
    bool m_expanded = false;
    QAbstractButton* m_header;
    AvatarView* m_avatar;
    DraftChip* m_roleTag = nullptr;
    QWidget* m_chips = nullptr;
    QWidget* m_details;
    QWidget* m_chevron;
    qreal m_angle = 0;
    int m_detailsHeight = 0;
    QVariantAnimation m_turn;
};
