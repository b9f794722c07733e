#pragma once

#include "Views/Settings/SettingsScaffold.h"

class SettingsChoiceCard;

// The appearance page: the light and the dark look of every window, as two choice cards.
// Dark stores "gray", the value the application reads as dark; a stored value that is neither
// selects no card.
class AppearanceSettingsView : public SettingsScaffold {
    Q_OBJECT
public:
    static inline const QString lightMode = QStringLiteral("light");
    static inline const QString darkMode = QStringLiteral("gray");

    explicit AppearanceSettingsView(QWidget* parent = nullptr);

    SettingsChoiceCard* lightCard() const { return m_light; }
    SettingsChoiceCard* darkCard() const { return m_dark; }

private:
    void sync();

    SettingsChoiceCard* m_light;
    SettingsChoiceCard* m_dark;
};
