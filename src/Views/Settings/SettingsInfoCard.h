#pragma once

#include "Views/Widgets/SettingsCard.h"

#include <QString>

class QLabel;

// A card that says one thing: the text in Inter 13, secondary, across the card's width,
// padded 16 points ("Sign in from the main window first.").
class SettingsInfoCard : public SettingsCard {
    Q_OBJECT
public:
    // Unparented, like every card.
    explicit SettingsInfoCard(const QString& text);

    QString text() const;
    void setText(const QString& text);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};
