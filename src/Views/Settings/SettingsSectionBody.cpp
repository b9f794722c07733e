/*
 * Puts the entries either into a scaffold of its own or straight into its own layout, as decided
 * once at construction.
 */
#include "Views/Settings/SettingsSectionBody.h"

#include "Views/Settings/SettingsScaffold.h"

#include <QVBoxLayout>

SettingsSectionBody::SettingsSectionBody(const QString& title, const std::optional<QString>& subtitle, bool embedded,
                                         QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(embeddedSpacing);
    if (embedded) {
        m_entries = layout;
        // Embedded, the title and subtitle are dropped and m_scaffold stays null, which is what
        // isEmbedded() and addContent go by.
        return;
    }
    m_scaffold = new SettingsScaffold(title, subtitle, Qt::AlignLeft, this);
    layout->addWidget(m_scaffold);
}

void SettingsSectionBody::addContent(QWidget* entry)
{
    if (m_scaffold)
        m_scaffold->addContent(entry);
    else
        m_entries->addWidget(entry);
}
