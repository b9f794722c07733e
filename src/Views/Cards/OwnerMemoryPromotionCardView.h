#pragma once

#include "Models/Cards/OwnerMemoryPromotionCard.h"
#include "Views/Cards/OwnerMemoryChoiceCard.h"

class CardButton;
class CardText;
class QWidget;

// The card that offers a fact several employees learned for the owner's shared profile:
// "Share it" ("promote") or "Keep private" ("dismiss"). A record that carries its
// resolution, or a choice that succeeded, shows the outcome instead of the buttons.
class OwnerMemoryPromotionCardView : public OwnerMemoryChoiceCard {
    Q_OBJECT
public:
    OwnerMemoryPromotionCardView(OwnerMemoryPromotionCard card, ChoiceAction onDecide, QWidget* parent = nullptr);

    const OwnerMemoryPromotionCard& card() const { return m_card; }
    // The record's resolution, else the choice that succeeded.
    QString outcome() const;

    CardButton* shareButton() const { return m_share; }
    CardButton* keepPrivateButton() const { return m_keep; }

protected:
    void refresh() override;

private:
    OwnerMemoryPromotionCard m_card;
    QWidget* m_buttons = nullptr;
    CardButton* m_share = nullptr;
    CardButton* m_keep = nullptr;
    CardText* m_settled = nullptr;
};
