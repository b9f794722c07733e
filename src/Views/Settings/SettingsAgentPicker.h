#pragma once

#include "Views/Widgets/SettingsCard.h"

class AvatarView;
class QComboBox;
class SettingsAgentContext;
class ThemedLabel;

// The employee picker at the top of every employee page: in one card, the picked employee's
// avatar (34 points, a rounded square), then the caption "Employee" over a menu of the listed
// employees' names (at most 280 points wide), showing the one picked. Only a choice the user
// makes writes the window's pick: filling or updating the menu writes nothing, and choosing
// the employee already picked changes nothing.
class SettingsAgentPicker : public SettingsCard {
    Q_OBJECT
public:
    static inline const QString captionText = QStringLiteral("Employee");
    static constexpr qreal avatarSide = 34;
    static constexpr int menuMaximumWidth = 280;

    explicit SettingsAgentPicker(SettingsAgentContext& context);

    QComboBox* menu() const { return m_menu; }
    AvatarView* avatar() const { return m_avatar; }

private:
    void syncMenu();
    void syncChoice();

    SettingsAgentContext& m_context;
    AvatarView* m_avatar;
    QComboBox* m_menu;
};
