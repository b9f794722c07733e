#include "Views/Settings/SettingsInfoCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

SettingsInfoCard::SettingsInfoCard(const QString& text, QWidget* parent)
{
    setParent(parent);
    m_label = new ThemedLabel(text, AppFonts::inter(13), Theme::textSecondary, this);
    m_label->setWordWrap(true);
    m_label->setContentsMargins(16, 16, 16, 16);
    addEntry(m_label);
}

QString SettingsInfoCard::text() const
{
    return m_label->text();
}
