/*
 * Each set of inputs becomes a new widget without a parent, which the caller has to place and own.
 * A visitor picks the builder by the variant's type; agent, team and project rows start from one
 * shared shell with the click and context menu, while member and participant rows wire their own.
 * Handlers copy the ids and models they need, so the inputs may be gone by the time of a click.
 * Clicks change the navigation state or go out as signals. Row menus pass through one function
 * that keeps a single menu open, and successive rows of a worker share one run model.
 */
#include "Views/Sidebar/SidebarRowFactory.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Sidebar/SidebarMenus.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Sidebar/SidebarSectionHeader.h"
#include "Views/Sidebar/SidebarTextButton.h"
#include "Views/Sidebar/SidebarWorkflowRunButton.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Agents/TeamAvatar.h"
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

// Both references have to outlive the factory. `owner` deletes the factory as its QObject parent,
// but the widgets made here are not attached to it.
SidebarRowFactory::SidebarRowFactory(AgentListViewModel& vm, SidebarMenus& menus, QWidget* owner)
    : QObject(owner)
    , m_vm(vm)
    , m_menus(menus)
{
}

QWidget* SidebarRowFactory::make(const SidebarRowInputs& inputs)
{
    // The QWidget* return type is spelled out because the branches return both QWidget* and
    // SidebarRow*, and std::visit needs one type from all of them. The last branch has no test: an
    // alternative added to the variant lands in rosterNotice() and fails to compile unless that
    // accepts it.
    return std::visit(
        [this](const auto& in) -> QWidget* {
            using In = std::decay_t<decltype(in)>;
            if constexpr (std::is_same_v<In, SidebarRowInputs::Spinner>)
                return spinner();
            else if constexpr (std::is_same_v<In, SidebarRowInputs::Header>)
                return header(in);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::AgentRow>)
                return agentRow(in);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::TeamRow>)
                return teamRow(in);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::ProjectRow>)
                return projectRow(in);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::MemberRow>)
                return memberRow(in);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::ParticipantRow>)
                return participantRow(in);
            else
                return rosterNotice(in);
        },
        inputs.value);
}

QWidget* SidebarRowFactory::spinner()
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 16, 0, 16);
    row->addWidget(new ThemedSpinner(Theme::green, 16), 0, Qt::AlignHCenter);
    return box;
}

QWidget* SidebarRowFactory::header(const SidebarRowInputs::Header& in)
{
    auto* header = new SidebarSectionHeader(in.title, in.collapsed);
    connect(header, &QAbstractButton::clicked, this, [this, id = in.sectionId] { Q_EMIT sectionToggled(id); });
    return header;
}

QWidget* SidebarRowFactory::rosterNotice(const SidebarRowInputs::RosterNotice& in)
{
    // Sets a notice 34 points in from the left; the stretch after it takes the spare width, so the
    // notice is not pulled wide.
    auto indented = [](QWidget* inner) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(34, 4, 0, 4);
        row->setSpacing(8);
        row->addWidget(inner);
        row->addStretch(1);
        return box;
    };

    // List shares the spinner with Loading, so a roster in that state gets a widget here too
    // instead of the null below.
    switch (in.block) {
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
        // The local `load` dies as the handler returns, but a QCoro task starts at the call and
        // runs on without its handle, so the reload is not cut short.
        connect(retry, &QAbstractButton::clicked, this,
                [this, slug = in.projectSlug] { auto load = m_vm.directory().loadProjectRoster(slug, true); });
        row->addWidget(retry);
        // The line reads the same for every failure; the particular error text goes into the
        // tooltip of the whole notice.
        QWidget* box = indented(line);
        PlainToolTip::set(*box, in.error);
        return box;
    }
    case SidebarRules::RosterBlock::Empty:
        return indented(textLabel(QStringLiteral("Empty \u2014 hire someone into it"), AppFonts::inter(11), Theme::textFaint));
    }
    return nullptr;
}

// Returns the row empty; the caller fills contentLayout(). Both handlers hold a copy of the item,
// so the row acts on the item as it was when the row was built.
SidebarRow* SidebarRowFactory::itemRow(const SidebarItem& item)
{
    auto* row = new SidebarRow;
    connect(row, &QAbstractButton::clicked, this, [this, item] {
        // The new chat and agent creation modes are switched off first, so that neither is still
        // on when the selection changes below.
        if (m_vm.navigation().composingNewChat())
            m_vm.navigation().setComposingNewChat(false);
        if (m_vm.navigation().creatingAgent())
            m_vm.navigation().setCreatingAgent(false);
        // A project is selected by its slug and the selected id is emptied, so no chat stays
        // selected beside it. Agents and teams take the other branch and are selected by item id.
        if (const Project* project = item.project()) {
            m_vm.navigation().closeDetailScreens();
            m_vm.navigation().setSelectedId(std::nullopt);
            m_vm.navigation().setSelectedProjectSlug(project->slug);
        } else {
            m_vm.navigation().closeDetailScreens();
            m_vm.navigation().setSelectedId(item.id());
        }
    });
    // Without this policy Qt does not emit customContextMenuRequested. The position comes in the
    // row's own coordinates and has to be mapped to the screen; a null menu opens nothing.
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this, [this, row, item](const QPoint& pos) {
        if (QMenu* menu = m_menus.contextMenu(item))
            popUp(menu, row->mapToGlobal(pos));
    });
    return row;
}

SidebarRow* SidebarRowFactory::agentRow(const SidebarRowInputs::AgentRow& in)
{
    const Agent& agent = in.agent;
    SidebarRow* row = itemRow(SidebarItem::agent(agent));
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    PlainToolTip::set(*row, SidebarRules::typeLabel(agent));
    content->addWidget(new AvatarView(agent.avatarUrl, agent.name, 22, false));
    content->addWidget(textLabel(agent.name, AppFonts::inter(13), Theme::textPrimary), 0);
    addFlexibleSpace(content);
    // A count of zero makes no badge at all, so it takes neither room nor spacing.
    if (in.unread >= 1)
        content->addWidget(new UnreadBadge(in.unread));
    // Asking for the run model creates it when the first row of this worker is built. A later row
    // of the same worker gets the same model, so a run under way carries over to the rebuilt row.
    if (agent.agentType() == kWorker)
        content->addWidget(new SidebarWorkflowRunButton(agent.name, runModelFor(agent.id)));
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Agent actions"),
                                  [this, agent] { return m_menus.agentActionsMenu(agent); }, true, in.menusEnabled));
    return row;
}

SidebarRow* SidebarRowFactory::teamRow(const SidebarRowInputs::TeamRow& in)
{
    const SidebarItem::Team& team = in.team;
    SidebarRow* row = itemRow(SidebarItem::team(team.slug, team.label, team.members));
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    PlainToolTip::set(*row, QStringLiteral("Team \u00B7 ") + QString::number(team.members.size()));
    content->addWidget(new TeamAvatar(team.members));
    content->addWidget(textLabel(team.label, AppFonts::inter(13), Theme::textPrimary));
    addFlexibleSpace(content);
    if (in.unread >= 1)
        content->addWidget(new UnreadBadge(in.unread));
    content->addWidget(menuButton(QStringLiteral("plus"), QStringLiteral("Add a teammate"),
                                  [this, team] { return m_menus.teamAddMenu(team); }));
    auto* chevron = new SymbolButton(QStringLiteral("chevron.down"), 8, {20, 20});
    chevron->setColor(Theme::textFaint);
    chevron->setRotation(in.expanded ? 0 : -90);
    PlainToolTip::set(*chevron, in.expanded ? QStringLiteral("Hide members") : QStringLiteral("Show members"));
    // Only the slug is reported; the factory keeps no expansion state for teams, and the chevron
    // keeps the angle it was built with.
    connect(chevron, &QAbstractButton::clicked, this, [this, slug = team.slug] { Q_EMIT teamToggled(slug); });
    content->addWidget(chevron);
    return row;
}

SidebarRow* SidebarRowFactory::projectRow(const SidebarRowInputs::ProjectRow& in)
{
    const Project& project = in.project;
    SidebarRow* row = itemRow(SidebarItem::project(project));
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    content->setContentsMargins(16, 11, 16, 11);
    auto* folder = new SymbolView(QStringLiteral("folder.fill"), 12);
    folder->setColor(Theme::textSecondary);
    folder->setFixedSize(22, 22);
    folder->setAttribute(Qt::WA_TransparentForMouseEvents);
    content->addWidget(folder);

    // The labels have no parent while they sit in this loose layout; addLayout() below hands them
    // to the widget that holds the row's layout.
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(textLabel(project.label, AppFonts::inter(13), Theme::textPrimary));
    texts->addWidget(textLabel(SidebarRules::participantLine(project.membersCount), AppFonts::inter(10.5), Theme::textFaint));
    content->addLayout(texts);
    addFlexibleSpace(content);

    content->addWidget(menuButton(QStringLiteral("plus"), QStringLiteral("Add a participant"),
                                  [this, project] { return m_menus.projectAddMenu(project); }));
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Project actions"),
                                  [this, project] { return m_menus.projectActionsMenu(project); }));
    auto* chevron = new SymbolButton(QStringLiteral("chevron.down"), 8, {20, 20});
    chevron->setColor(Theme::textFaint);
    chevron->setRotation(in.expanded ? 0 : -90);
    PlainToolTip::set(*chevron, in.expanded ? QStringLiteral("Hide participants") : QStringLiteral("Show participants"));
    connect(chevron, &QAbstractButton::clicked, this,
            [this, slug = project.slug] { m_vm.navigation().toggleProject(slug); });
    content->addWidget(chevron);
    return row;
}

// Built on a bare SidebarRow instead of itemRow(): a member is selected by its own agent id, and
// without a context menu its button is the only way to its menu.
SidebarRow* SidebarRowFactory::memberRow(const SidebarRowInputs::MemberRow& in)
{
    const Agent& member = in.member;
    auto* row = new SidebarRow;
    PlainToolTip::set(*row, member.name + QStringLiteral(" \u2014 solo chat and memory"));
    connect(row, &QAbstractButton::clicked, this, [this, id = member.id] {
        if (m_vm.navigation().composingNewChat())
            m_vm.navigation().setComposingNewChat(false);
        if (m_vm.navigation().creatingAgent())
            m_vm.navigation().setCreatingAgent(false);
        m_vm.navigation().setSelectedId(id);
    });
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    // The left margin is 26: the 8 used on the right plus 18 of indent under the team.
    content->setContentsMargins(8 + 18, 6, 8, 6);
    content->addWidget(new AvatarView(member.avatarUrl, member.name, 18, false));
    content->addWidget(textLabel(SidebarRules::memberDisplayName(member.name, in.teamSlug), AppFonts::inter(12.5),
                                 Theme::textPrimary));
    addFlexibleSpace(content);
    if (in.unread >= 1)
        content->addWidget(new UnreadBadge(in.unread));
    // The member menu's icon is a little larger and lighter than the row menus'.
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Member settings"),
                                  [this, member, slug = in.teamSlug] { return m_menus.memberMenu(member, slug); }, true,
                                  in.menusEnabled, 11));
    return row;
}

SidebarRow* SidebarRowFactory::participantRow(const SidebarRowInputs::ParticipantRow& in)
{
    const ProjectMember& member = in.member;
    auto* row = new SidebarRow;
    const std::optional<QString> identity = SidebarRules::participantId(member);
    // A participant may have no id. Its row is still made, but a click then only closes the detail
    // screens and leaves the selection alone.
    if (identity)
        row->setProperty("orvIdentity", *identity);
    connect(row, &QAbstractButton::clicked, this, [this, identity] {
        m_vm.navigation().closeDetailScreens();
        if (identity)
            m_vm.navigation().setSelectedId(*identity);
    });
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    content->setContentsMargins(8 + 14, 6, 8, 6);
    // The kind decides the look, though the record behind it may be missing. A team without one is
    // labelled Team and shows no count, while a team of 4 shows its label and then 4. Any other
    // participant without an agent gets an empty avatar name and a dash.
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
    // Both ways to the menu hang on the agent record, not on memberKind; without an agent the row
    // has neither.
    if (member.agent) {
        content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Agent actions"),
                                      [this, member] { return m_menus.participantMenu(member); }, true,
                                      in.menusEnabled));
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QWidget::customContextMenuRequested, this, [this, row, member](const QPoint& pos) {
            if (QMenu* menu = m_menus.participantMenu(member))
                popUp(menu, row->mapToGlobal(pos));
        });
    }
    return row;
}

// `build` runs at each click and not here, so the menu reflects that moment, and a null result
// opens nothing.
SymbolButton* SidebarRowFactory::menuButton(const QString& symbol, const QString& help, std::function<QMenu*()> build,
                                           bool agentMenu, bool enabled, qreal points)
{
    auto* button = new SymbolButton(symbol, points, {18, 20});
    button->setColor(Theme::textFaint);
    PlainToolTip::set(*button, help);
    // `enabled` counts only for agent menus: with `agentMenu` false the button stays enabled even
    // if `enabled` is false.
    if (agentMenu)
        button->setEnabled(enabled);
    // The menu opens at the button's bottom left corner: for a height of 20, the local point (0,
    // 20) mapped to the screen.
    connect(button, &QAbstractButton::clicked, this, [this, button, build] {
        if (QMenu* menu = build())
            popUp(menu, button->mapToGlobal(QPoint(0, button->height())));
    });
    return button;
}

// The previous menu is closed first, while m_openMenu still points at it. Deleting on close keeps
// menus from piling up, since one is asked for at each click, and the QPointer turns null by
// itself once the menu is gone. popup() returns at once, without waiting for a choice.
void SidebarRowFactory::popUp(QMenu* menu, const QPoint& globalPos)
{
    if (m_openMenu)
        m_openMenu->close();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_openMenu = menu;
    menu->popup(globalPos);
}

// Finds or creates, so there is at most one model per agent id. The reference survives growth of
// the hash, which holds pointers, and ends when keepRunModelsOf() drops the model.
WorkerRunViewModel& SidebarRowFactory::runModelFor(const QString& agentId)
{
    auto it = m_runModels.find(agentId);
    if (it == m_runModels.end())
        it = m_runModels.insert(agentId, m_vm.createRunModel(agentId, this));
    return **it;
}

// Creates nothing: null means that no row has asked for this worker's model yet, or that it was
// dropped.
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
        // A worker that is gone but still busy or running keeps its model until a later call finds
        // the run over. erase() already returns the next entry, so the iterator is advanced only
        // in the other branch.
        if (!workers.contains(it.key()) && !it.value()->isBusy() && !it.value()->isRunning()) {
            it.value()->deleteLater();
            it = m_runModels.erase(it);
        } else {
            ++it;
        }
    }
}
