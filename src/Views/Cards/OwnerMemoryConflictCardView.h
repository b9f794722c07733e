#pragma once

#include "Models/Cards/OwnerMemoryConflictCard.h"
#include "Views/Cards/OwnerMemoryChoiceCard.h"

class CardButton;
class CardText;
class QWidget;

// The card of a memory disagreement: each changed fact as its key and "old  →  new", and
// the owner's verdict: "New one is right" ("keep_new"), "Bring the old one back"
// ("restore_old") or "Both were true" ("keep_both"). A resolved record, or a choice that
// succeeded, shows the verdict instead of the buttons.
class OwnerMemoryConflictCardView : public OwnerMemoryChoiceCard {
    Q_OBJECT
public:
    OwnerMemoryConflictCardView(OwnerMemoryConflictCard card, ChoiceAction onResolve, QWidget* parent = nullptr);

    const OwnerMemoryConflictCard& card() const { return m_card; }
    // The choice that succeeded; else, for a resolved record, its resolution or "keep_new"
    // when it has none; else empty.
    QString verdict() const;

    // "old  →  new", a dash for an empty side.
    static QString changeLine(const OwnerMemoryConflictCard::Conflict& conflict);

    QList<CardButton*> buttons() const { return {m_keepNew, m_restore, m_both}; }

protected:
    void refresh() override;

private:
    OwnerMemoryConflictCard m_card;
    QWidget* m_buttons = nullptr;
    CardButton* m_keepNew = nullptr;
    CardButton* m_restore = nullptr;
    CardButton* m_both = nullptr;
    CardText* m_settled = nullptr;
};
