/*
 * Centres a spinner in a padded widget, where equal stretches on both sides share the spare width,
 * and adds that as the card's entry.
 */
#include "Views/Settings/SettingsLoadingCard.h"

#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QHBoxLayout>

SettingsLoadingCard::SettingsLoadingCard()
{
    auto* padded = new QWidget;
    auto* row = new QHBoxLayout(padded);
    row->setContentsMargins(padding, padding, padding, padding);
    m_spinner = new ThemedSpinner(Theme::green, 18, padded);
    row->addStretch(1);
    row->addWidget(m_spinner);
    row->addStretch(1);
    addEntry(padded);
}
