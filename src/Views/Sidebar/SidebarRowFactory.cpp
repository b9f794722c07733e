#include "Views/Sidebar/SidebarRowFactory.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Sidebar/SidebarMenus.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Sidebar/SidebarWorkflowRunButton.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Media/TeamAvatar.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Widgets/UnreadBadge.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString kWorker = QStringLiteral("worker");

TokenLabel* textLabel(const QString& text, const QFont& font, const ThemeColor& token)
{
    auto* label = new TokenLabel(text);
    label->setFont(font);
    label->setColor(token);
    return label;
}

// The flexible space of a row, at least 6 points.
void addFlexibleSpace(QHBoxLayout* row)
{
    row->addItem(new QSpacerItem(6, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

} // namespace

SidebarRowFactory::SidebarRowFactory(AgentListViewModel& vm, SidebarMenus& menus, QWidget* owner)
    : QObject(owner)
    , m_vm(vm)
    , m_menus(menus)
{
}

QWidget* SidebarRowFactory::rosterNotice(const QString& slug, SidebarRules::RosterBlock block)
{
    auto indented = [](QWidget* inner) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(34, 4, 0, 4);
        row->setSpacing(8);
        row->addWidget(inner);
        row->addStretch(1);
        return box;
    };

    switch (block) {
    case SidebarRules::RosterBlock::Loading:
    case SidebarRules::RosterBlock::List:
        return indented(new ThemedSpinner(Theme::textSecondary, 12));
    case SidebarRules::RosterBlock::Error: {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(textLabel(QStringLiteral("Couldn\u2019t load participants"), AppFonts::inter(11), Theme::danger));
        auto* retry = new SidebarTextButton(QStringLiteral("Retry"), AppFonts::inter(11, QFont::Medium), Theme::green);
        retry->setObjectName(QStringLiteral("retry"));
        connect(retry, &QAbstractButton::clicked, this, [this, slug] { auto load = m_vm.loadProjectRoster(slug, true); });
        row->addWidget(retry);
        QWidget* box = indented(line);
        PlainToolTip::set(*box, m_vm.projectRosterErrors().value(slug));
        return box;
    }
    case SidebarRules::RosterBlock::Empty:
        return indented(textLabel(QStringLiteral("Empty \u2014 hire someone into it"), AppFonts::inter(11), Theme::textFaint));
    }
    return nullptr;
}

SidebarRow* SidebarRowFactory::itemRow(const SidebarItem& item, bool selected, bool expanded)
{
    auto* row = new SidebarRow;
    row->setSelected(selected);
    const SidebarItem copy = item;
    connect(row, &QAbstractButton::clicked, this, [this, copy] {
        if (m_vm.composingNewChat())
            m_vm.setComposingNewChat(false);
        if (m_vm.creatingAgent())
            m_vm.setCreatingAgent(false);
        if (const Project* project = copy.project()) {
            m_vm.closeDetailScreens();
            m_vm.setSelectedId(std::nullopt);
            m_vm.setSelectedProjectSlug(project->slug);
        } else {
            m_vm.closeDetailScreens();
            m_vm.setSelectedId(copy.id());
        }
    });
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this, [this, row, copy](const QPoint& pos) {
        if (QMenu* menu = m_menus.contextMenu(copy))
            popUp(menu, row->mapToGlobal(pos));
    });

    if (const Agent* agent = item.agent())
        fillAgentRow(row, *agent);
    else if (const SidebarItem::Team* team = item.team())
        fillTeamRow(row, *team, m_vm.unread(item), expanded);
    else if (const Project* project = item.project())
        fillProjectRow(row, *project);
    return row;
}

void SidebarRowFactory::fillAgentRow(SidebarRow* row, const Agent& agent)
{
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    PlainToolTip::set(*row, SidebarRules::typeLabel(agent));
    content->addWidget(new AvatarView(agent.avatarUrl, agent.name, 22, false));
    content->addWidget(textLabel(agent.name, AppFonts::inter(13), Theme::textPrimary), 0);
    addFlexibleSpace(content);
    const qint64 unread = m_vm.unread(SidebarItem::agent(agent));
    if (unread >= 1)
        content->addWidget(new UnreadBadge(unread));
    if (agent.agentType == kWorker)
        content->addWidget(new SidebarWorkflowRunButton(agent.name, runModelFor(agent.id)));
    const Agent copy = agent;
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Agent actions"),
                                  [this, copy] { return m_menus.agentActionsMenu(copy); }, true));
}

void SidebarRowFactory::fillTeamRow(SidebarRow* row, const SidebarItem::Team& team, qint64 unread, bool expanded)
{
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    PlainToolTip::set(*row, QStringLiteral("Team \u00B7 ") + QString::number(team.members.size()));
    content->addWidget(new TeamAvatar(team.members));
    content->addWidget(textLabel(team.label, AppFonts::inter(13), Theme::textPrimary));
    addFlexibleSpace(content);
    if (unread >= 1)
        content->addWidget(new UnreadBadge(unread));
    const SidebarItem::Team copy = team;
    content->addWidget(menuButton(QStringLiteral("plus"), QStringLiteral("Add a teammate"),
                                  [this, copy] { return m_menus.teamAddMenu(copy); }, false));
    auto* chevron = new SymbolButton(QStringLiteral("chevron.down"), 8, {20, 20});
    chevron->setColor(Theme::textFaint);
    chevron->setRotation(expanded ? 0 : -90);
    PlainToolTip::set(*chevron, expanded ? QStringLiteral("Hide members") : QStringLiteral("Show members"));
    const QString slug = team.slug;
    connect(chevron, &QAbstractButton::clicked, this, [this, slug] { Q_EMIT teamToggled(slug); });
    content->addWidget(chevron);
}

void SidebarRowFactory::fillProjectRow(SidebarRow* row, const Project& project)
{
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    content->setContentsMargins(16, 11, 16, 11);
    auto* folder = new SymbolView(QStringLiteral("folder.fill"), 12);
    folder->setColor(Theme::textSecondary);
    folder->setFixedSize(22, 22);
    folder->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addWidget(folder);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(textLabel(project.label, AppFonts::inter(13), Theme::textPrimary));
    texts->addWidget(textLabel(SidebarRules::participantLine(project.membersCount), AppFonts::inter(10.5), Theme::textFaint));
    content->addLayout(texts);
    addFlexibleSpace(content);

    const Project copy = project;
    content->addWidget(menuButton(QStringLiteral("plus"), QStringLiteral("Add a participant"),
                                  [this, copy] { return m_menus.projectAddMenu(copy); }, false));
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Project actions"),
                                  [this, copy] { return m_menus.projectActionsMenu(copy); }, false));
    const bool expanded = m_vm.expandedProjects().contains(project.slug);
    auto* chevron = new SymbolButton(QStringLiteral("chevron.down"), 8, {20, 20});
    chevron->setColor(Theme::textFaint);
    chevron->setRotation(expanded ? 0 : -90);
    PlainToolTip::set(*chevron, expanded ? QStringLiteral("Hide participants") : QStringLiteral("Show participants"));
    const QString slug = project.slug;
    connect(chevron, &QAbstractButton::clicked, this, [this, slug] { m_vm.toggleProject(slug); });
    content->addWidget(chevron);
}

SidebarRow* SidebarRowFactory::memberRow(const Agent& member, const QString& teamSlug)
{
    auto* row = new SidebarRow;
    row->setSelected(m_vm.selectedId() && *m_vm.selectedId() == member.id);
    PlainToolTip::set(*row, member.name + QStringLiteral(" \u2014 solo chat and memory"));
    const QString id = member.id;
    connect(row, &QAbstractButton::clicked, this, [this, id] {
        if (m_vm.composingNewChat())
            m_vm.setComposingNewChat(false);
        if (m_vm.creatingAgent())
            m_vm.setCreatingAgent(false);
        m_vm.setSelectedId(id);
    });
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    content->setContentsMargins(8 + 18, 6, 8, 6);
    content->addWidget(new AvatarView(member.avatarUrl, member.name, 18, false));
    content->addWidget(textLabel(SidebarRules::memberDisplayName(member.name, teamSlug), AppFonts::inter(12.5), Theme::textPrimary));
    addFlexibleSpace(content);
    const qint64 unread = m_vm.unread().value(member.id, 0);
    if (unread >= 1)
        content->addWidget(new UnreadBadge(unread));
    const Agent copy = member;
    // The member menu's icon is a little larger and lighter than the row menus'.
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Member settings"),
                                  [this, copy, teamSlug] { return m_menus.memberMenu(copy, teamSlug); }, true, 11));
    return row;
}

SidebarRow* SidebarRowFactory::participantRow(const ProjectMember& member)
{
    auto* row = new SidebarRow;
    const std::optional<QString> identity = SidebarRules::participantId(member);
    row->setSelected(identity && m_vm.selectedId() && *m_vm.selectedId() == *identity);
    if (identity)
        row->setProperty("orvIdentity", *identity);
    connect(row, &QAbstractButton::clicked, this, [this, identity] {
        m_vm.closeDetailScreens();
        if (identity)
            m_vm.setSelectedId(*identity);
    });
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    content->setContentsMargins(8 + 14, 6, 8, 6);
    if (member.memberKind == QLatin1String("team")) {
        auto* icon = new SymbolView(QStringLiteral("person.2.fill"), 10);
        icon->setColor(Theme::textSecondary);
        icon->setFixedWidth(18);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        content->addWidget(icon);
        content->addWidget(textLabel(member.team ? member.team->label : QStringLiteral("Team"), AppFonts::inter(12.5),
                                     Theme::textPrimary));
        if (member.team)
            content->addWidget(textLabel(QString::number(member.team->members.size()), AppFonts::mono(10),
                                         Theme::textFaint));
    } else {
        content->addWidget(new AvatarView(member.agent ? member.agent->avatarUrl : std::nullopt,
                                          member.agent ? member.agent->name : QString(), 18, false));
        content->addWidget(textLabel(member.agent ? member.agent->name : QStringLiteral("\u2014"), AppFonts::inter(12.5),
                                     Theme::textPrimary));
    }
    addFlexibleSpace(content);
    if (member.agent) {
        const ProjectMember copy = member;
        content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Agent actions"),
                                      [this, copy] { return m_menus.participantMenu(copy); }, true));
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QWidget::customContextMenuRequested, this, [this, row, copy](const QPoint& pos) {
            if (QMenu* menu = m_menus.participantMenu(copy))
                popUp(menu, row->mapToGlobal(pos));
        });
    }
    return row;
}

SymbolButton* SidebarRowFactory::menuButton(const QString& symbol, const QString& help, std::function<QMenu*()> build,
                                           bool agentMenu, qreal points)
{
    auto* button = new SymbolButton(symbol, points, {18, 20});
    button->setColor(Theme::textFaint);
    PlainToolTip::set(*button, help);
    if (agentMenu) {
        button->setProperty("orvAgentMenu", true);
        button->setEnabled(!m_vm.deletingAgentId().has_value());
    }
    connect(button, &QAbstractButton::clicked, this, [this, button, build] {
        if (QMenu* menu = build())
            popUp(menu, button->mapToGlobal(QPoint(0, button->height())));
    });
    return button;
}

void SidebarRowFactory::popUp(QMenu* menu, const QPoint& globalPos)
{
    if (m_openMenu)
        m_openMenu->close();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_openMenu = menu;
    menu->popup(globalPos);
}

WorkerRunViewModel& SidebarRowFactory::runModelFor(const QString& agentId)
{
    auto it = m_runModels.find(agentId);
    if (it == m_runModels.end())
        it = m_runModels.insert(agentId, m_vm.createRunModel(agentId, this));
    return **it;
}

WorkerRunViewModel* SidebarRowFactory::runModel(const QString& agentId) const
{
    return m_runModels.value(agentId, nullptr);
}

QMenu* SidebarRowFactory::openMenu() const
{
    return m_openMenu;
}

void SidebarRowFactory::keepRunModelsOf(const QSet<QString>& workers)
{
    for (auto it = m_runModels.begin(); it != m_runModels.end();) {
        if (!workers.contains(it.key()) && !it.value()->isBusy() && !it.value()->isRunning()) {
            it.value()->deleteLater();
            it = m_runModels.erase(it);
        } else {
            ++it;
        }
    }
}
