#pragma once

#include "Views/Widgets/SettingsCard.h"

class ThemedSpinner;

// A card that says something is on its way: a spinner in `green`, centred, 24 points from
// every side of the card.
class SettingsLoadingCard : public SettingsCard {
    Q_OBJECT
public:
    static constexpr int padding = 24;

    // Unparented, like every card.
    SettingsLoadingCard();

    ThemedSpinner* spinner() const { return m_spinner; }

private:
    ThemedSpinner* m_spinner;
};
