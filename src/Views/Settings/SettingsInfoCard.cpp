/*
 * Fills a card with a single word-wrapped label inside a padded widget, and lets the text be read
 * and replaced later.
 */
#include "Views/Settings/SettingsInfoCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

SettingsInfoCard::SettingsInfoCard(const QString& text)
{
    auto* padded = new QWidget;
    auto* inside = new QVBoxLayout(padded);
    inside->setContentsMargins(16, 16, 16, 16);
    m_label = new ThemedLabel(text, AppFonts::inter(13), Theme::textSecondary, padded);
    m_label->setWordWrap(true);
    inside->addWidget(m_label);
    addEntry(padded);
}

QString SettingsInfoCard::text() const
{
    // fullText() is not part of QLabel; the cast holds because the constructor puts a ThemedLabel
    // in `m_label`.
    return static_cast<const ThemedLabel*>(m_label)->fullText();
}

void SettingsInfoCard::setText(const QString& text)
{
    static_cast<ThemedLabel*>(m_label)->setText(text);
}
