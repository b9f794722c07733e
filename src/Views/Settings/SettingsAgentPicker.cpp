/*
 * Keeps a menu and an avatar in step with the shared agent context. The user's choice goes to the
 * context as an id, and the context's signals come back through syncMenu() for the list and
 * syncChoice() for the pick. The constructor connects first and then syncs once, so the widgets
 * start out with the context's present state.
 */
#include "Views/Settings/SettingsAgentPicker.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Settings/SettingsAgentContext.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

SettingsAgentPicker::SettingsAgentPicker(SettingsAgentContext& context)
    : m_context(context)
{
    auto* padded = new QWidget;
    auto* row = new QHBoxLayout(padded);
    row->setContentsMargins(14, 11, 14, 11);
    row->setSpacing(12);
    m_avatar = new AvatarView(std::nullopt, QString(), avatarSide, false, padded);
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ThemedLabel(captionText, AppFonts::inter(11.5, QFont::Medium), Theme::textSecondary, padded));
    m_menu = new QComboBox(padded);
    m_menu->setFont(AppFonts::inter(13, QFont::Medium));
    m_menu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_menu->setMaximumWidth(menuMaximumWidth);
    m_menu->setAccessibleName(captionText);
    texts->addWidget(m_menu, 0, Qt::AlignLeft);
    row->addLayout(texts);
    row->addStretch(1);
    addEntry(padded);

    // activated: the user's choice only, never the menu being filled.
    connect(m_menu, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            m_context.setSelectedId(m_menu->itemData(index).toString());
    });
    connect(&m_context, &SettingsAgentContext::agentsChanged, this, &SettingsAgentPicker::syncMenu);
    connect(&m_context, &SettingsAgentContext::selectedIdChanged, this, &SettingsAgentPicker::syncChoice);
    syncMenu();
}

// Compares ids and shown names in order before touching the menu, so an unchanged list keeps its
// items. A rename or a new order counts as a change: ids [a, b] against [b, a] differ at index 0,
// and the menu is refilled.
void SettingsAgentPicker::syncMenu()
{
    const QList<Agent>& agents = m_context.agents();
    bool same = m_menu->count() == agents.size();
    for (qsizetype i = 0; same && i < agents.size(); ++i)
        same = m_menu->itemData(int(i)).toString() == agents.at(i).id
               && m_menu->itemText(int(i)) == OutsideName::shown(agents.at(i).name);
    if (!same) {
        // Clearing and refilling move the current index by themselves; the menu's signals for
        // these passing states are held back.
        const QSignalBlocker quiet(m_menu);
        m_menu->clear();
        for (const Agent& agent : agents)
            m_menu->addItem(OutsideName::shown(agent.name), agent.id);
    }
    // Needed after a refill, which loses the current index, and also when the list compared equal:
    // the avatar's address is not part of that comparison and may have changed.
    syncChoice();
}

void SettingsAgentPicker::syncChoice()
{
    const std::optional<Agent> picked = m_context.selected();
    // findData() gives -1 for an id the menu does not hold, so the menu then shows no choice, just
    // as it does with nobody picked.
    m_menu->setCurrentIndex(picked ? m_menu->findData(picked->id) : -1);
    m_avatar->setVisible(picked.has_value());
    if (picked) {
        m_avatar->setUrlString(picked->avatarUrl);
        m_avatar->setName(picked->name);
    }
}
