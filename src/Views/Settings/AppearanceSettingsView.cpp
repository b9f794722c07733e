/*
 * Offers the light and dark themes as two cards of equal width and writes a click to the shared
 * theme mode. The selection is not kept here: sync reads it back from the shared mode, so a change
 * made elsewhere shows up through the appearance signal.
 */
#include "Views/Settings/AppearanceSettingsView.h"

#include "Views/Settings/SettingsChoiceCard.h"
#include "Views/Widgets/SettingsBlock.h"
#include "Views/Widgets/ThemeMode.h"

#include <QHBoxLayout>

AppearanceSettingsView::AppearanceSettingsView(QWidget* parent)
    : SettingsScaffold(QStringLiteral("Appearance"), std::nullopt, Qt::AlignLeft, parent)
{
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_light = new SettingsChoiceCard(QStringLiteral("sun.max"), QStringLiteral("Light"),
                                     QStringLiteral("Lavender canvas \u2014 the signature Varnel look."), false, cards);
    m_dark = new SettingsChoiceCard(QStringLiteral("moon.stars"), QStringLiteral("Dark"),
                                    QStringLiteral("Neutral graphite night mode."), false, cards);
    row->addWidget(m_light, 1);
    row->addWidget(m_dark, 1);
    addContent(new SettingsBlock(QStringLiteral("Theme"), cards));

    connect(m_light, &QAbstractButton::clicked, this, [this] {
        ThemeMode::shared().setMode(lightMode);
        // Called directly as well, so the cards match the mode even when setting it raises no
        // signal.
        sync();
    });
    connect(m_dark, &QAbstractButton::clicked, this, [this] {
        ThemeMode::shared().setMode(darkMode);
        sync();
    });
    connect(&ThemeMode::shared(), &ThemeMode::appearanceChanged, this, &AppearanceSettingsView::sync);
    sync();
}

void AppearanceSettingsView::sync()
{
    // Each card is compared by itself, so a mode equal to neither value leaves both unselected.
    const QString mode = ThemeMode::shared().mode();
    m_light->setSelected(mode == lightMode);
    m_dark->setSelected(mode == darkMode);
}
