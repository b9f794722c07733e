#include "Views/Sidebar/AgentSidebarView.h"

#include "Models/Foundation/StoredIdSet.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Sidebar/SidebarPreferences.h"
#include "ViewModels/Sidebar/SidebarRules.h"
#include "ViewModels/Shell/UpdateBadgeModel.h"
#include "ViewModels/Workers/WorkerRunViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Sidebar/CreatingAgentPill.h"
#include "Views/Sidebar/FleetActivityButton.h"
#include "Views/Sidebar/NewAgentButton.h"
#include "Views/Sidebar/NewChatButton.h"
#include "Views/Sidebar/NewProjectButton.h"
#include "Views/Sidebar/NewTeamButton.h"
#include "Views/Sidebar/SidebarDialogs.h"
#include "Views/Sidebar/SidebarMenus.h"
#include "Views/Sidebar/SidebarOverlayLabel.h"
#include "Views/Sidebar/SidebarRowFactory.h"
#include "Views/Sidebar/SidebarRowList.h"
#include "Views/Sidebar/SidebarSectionHeader.h"
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Sidebar/SidebarSearchField.h"
#include "Views/Sidebar/SidebarTabBar.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Sidebar/UpdateAvailablePill.h"

#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kWorker = QStringLiteral("worker");

} // namespace

// ---- Construction --------------------------------------------------------------------------

AgentSidebarView::AgentSidebarView(AgentListViewModel& vm, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setFocusPolicy(Qt::ClickFocus);
    m_dialogs = new SidebarDialogs(m_vm, this);
    m_menus = new SidebarMenus(m_vm, *m_dialogs, this);
    m_rows = new SidebarRowFactory(m_vm, *m_menus, this);
    connect(m_rows, &SidebarRowFactory::teamToggled, this, &AgentSidebarView::toggleTeam);
    buildFrame();

    AgentListViewModel* model = &m_vm;
    for (auto signal :
         {&AgentListViewModel::agentsChanged, &AgentListViewModel::sectionsChanged, &AgentListViewModel::unreadChanged,
          &AgentListViewModel::teamUnreadChanged, &AgentListViewModel::deletingAgentIdChanged,
          &AgentListViewModel::expandedProjectsChanged, &AgentListViewModel::projectRostersChanged,
          &AgentListViewModel::projectRosterLoadingChanged, &AgentListViewModel::projectRosterErrorsChanged,
          &AgentListViewModel::projectsChanged, &AgentListViewModel::isLoadingChanged,
          &AgentListViewModel::errorChanged, &AgentListViewModel::localModelChatIdsChanged})
        connect(model, signal, this, &AgentSidebarView::scheduleRebuild);
    connect(model, &AgentListViewModel::tabChanged, this, [this] {
        syncTop();
        scheduleRebuild();
        runStartTask();
    });
    connect(model, &AgentListViewModel::selectedIdChanged, this, &AgentSidebarView::syncSelection);
    connect(model, &AgentListViewModel::selectedProjectSlugChanged, this, &AgentSidebarView::syncSelection);
    connect(model, &AgentListViewModel::creatingAgentChanged, this, &AgentSidebarView::syncTop);
    connect(&m_vm.createFlow(), &CreateAgentViewModel::stepChanged, this, &AgentSidebarView::syncTop);
    connect(model, &AgentListViewModel::searchFocusTickChanged, this, [this] { m_search->focusField(); });

    // The update pill follows the application's update badge; a click asks the badge for
    // the application's check.
    UpdateBadgeModel& badge = UpdateBadgeModel::application();
    connect(&badge, &UpdateBadgeModel::availableVersionChanged, this,
            [this, &badge] { setAvailableVersion(badge.availableVersion()); });
    connect(this, &AgentSidebarView::updateRequested, &badge, &UpdateBadgeModel::requestCheck);
    setAvailableVersion(badge.availableVersion());

    syncTop();
    rebuildList();
}

AgentSidebarView::~AgentSidebarView() = default;

void AgentSidebarView::buildFrame()
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    auto boxed = [](QWidget* inner, int left, int top, int right, int bottom) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(left, top, right, bottom);
        row->setSpacing(0);
        row->addWidget(inner);
        return box;
    };

    m_tabBar = new SidebarTabBar;
    m_column->addWidget(boxed(m_tabBar, 10, 10, 10, 14));
    connect(m_tabBar, &SidebarTabBar::tabChosen, this, [this](SidebarTab tab) { m_vm.selectTab(tab); });

    m_createRow = new QWidget;
    m_column->addWidget(m_createRow);

    m_creatingPill = new CreatingAgentPill(m_vm);
    m_creatingPillBox = boxed(m_creatingPill, 10, 0, 10, 8);
    m_column->addWidget(m_creatingPillBox);

    m_search = new SidebarSearchField;
    m_column->addWidget(boxed(m_search, 10, 0, 10, 8));
    connect(m_search, &SidebarSearchField::textChanged, this, [this](const QString& text) {
        m_searchText = text;
        rebuildList(RebuildCause::Search);
    });

    // The directory's error above a list that is still shown (a refused rename, a failed
    // teammate); with no agents the overlay shows it instead.
    auto* errorLine = new SidebarOverlayLabel(nullptr);
    errorLine->setToken(Theme::danger);
    errorLine->setFont(AppFonts::inter(11));
    errorLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_errorLine = errorLine;
    m_errorLineBox = boxed(m_errorLine, 14, 0, 14, 8);
    m_errorLineBox->hide();
    m_column->addWidget(m_errorLineBox);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_list = new SidebarRowList;
    m_scroll->setWidget(m_list);
    // The sidebar column's surface shows through the list (setWidget fills by default).
    m_list->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_column->addWidget(m_scroll, 1);

    m_overlay = new SidebarOverlayLabel(this);
    m_overlay->hide();

    m_updatePill = new UpdateAvailablePill(QString());
    m_updatePillBox = boxed(m_updatePill, 10, 8, 10, 8);
    m_updatePillBox->hide();
    m_column->addWidget(m_updatePillBox);
    connect(m_updatePill, &QAbstractButton::clicked, this, &AgentSidebarView::updateRequested);
}

void AgentSidebarView::paintEvent(QPaintEvent*)
{
    // Transparent: the sidebar column paints the background.
}

// ---- Top of the column ---------------------------------------------------------------------

void AgentSidebarView::syncTop()
{
    m_tabBar->setTab(m_vm.tab());

    // The creation buttons of the tab.
    const SidebarTab tab = m_vm.tab();
    const QVariant shown = m_createRow->property("orvTab");
    if (!shown.isValid() || shown.toInt() != int(tab)) {
        delete m_createRow->layout();
        for (QWidget* child : m_createRow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->hide();
            child->deleteLater();
        }
        auto* row = new QHBoxLayout(m_createRow);
        row->setContentsMargins(10, 0, 10, 8);
        row->setSpacing(6);
        switch (tab) {
        case SidebarTab::Chat:
            row->addWidget(new NewChatButton(m_vm));
            break;
        case SidebarTab::Agents:
            row->addWidget(new NewAgentButton(m_vm), 1);
            row->addWidget(new NewTeamButton(m_vm), 1);
            row->addWidget(new FleetActivityButton(m_vm));
            break;
        case SidebarTab::Projects:
            row->addWidget(new NewProjectButton(m_vm));
            break;
        }
        m_createRow->setProperty("orvTab", int(tab));
    }

    m_creatingPill->refresh();
    m_creatingPillBox->setVisible(m_vm.createFlow().inProgress() && !m_vm.creatingAgent());
}

void AgentSidebarView::setAvailableVersion(const std::optional<QString>& version)
{
    m_availableVersion = version;
    if (version)
        m_updatePill->setVersion(*version);
    m_updatePillBox->setVisible(version.has_value());
}

void AgentSidebarView::runStartTask()
{
    if (m_vm.tab() != SidebarTab::Projects)
        return;
    auto load = m_vm.loadProjects(false);
}

void AgentSidebarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        runStartTask();
    syncOverlay();
}

void AgentSidebarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    syncOverlay();
}

// ---- State ---------------------------------------------------------------------------------

void AgentSidebarView::setSearchText(const QString& text)
{
    m_search->setText(text); // reports back through textChanged
    m_searchText = text;
    rebuildList(RebuildCause::Search);
}

QList<SidebarSection> AgentSidebarView::visibleSections() const
{
    return SidebarRules::visibleSections(m_vm.tabbedSections(), m_searchText);
}

QSet<QString> AgentSidebarView::collapsed() const
{
    return StoredIdSet::parse(SidebarPreferences::collapsedSections().value());
}

void AgentSidebarView::toggleCollapse(const QString& sectionId)
{
    const auto stored = SidebarPreferences::collapsedSections();
    stored.set(StoredIdSet::toggled(stored.value(), sectionId));
    scheduleRebuild();
}

QSet<QString> AgentSidebarView::expandedTeams() const
{
    return StoredIdSet::parse(SidebarPreferences::expandedTeams().value());
}

void AgentSidebarView::toggleTeam(const QString& slug)
{
    const auto stored = SidebarPreferences::expandedTeams();
    stored.set(StoredIdSet::toggled(stored.value(), slug));
    scheduleRebuild();
}

QStringList AgentSidebarView::flatIds() const
{
    return SidebarRules::flatIds(visibleSections(), collapsed(), expandedTeams());
}

void AgentSidebarView::moveSelection(int step)
{
    if (const auto next = SidebarRules::steppedSelection(flatIds(), m_vm.selectedId(), step))
        m_vm.setSelectedId(*next);
}

bool AgentSidebarView::isSelected(const SidebarItem& item) const
{
    if (const Project* project = item.project())
        return m_vm.selectedProjectSlug() && *m_vm.selectedProjectSlug() == project->slug;
    return m_vm.selectedId() && *m_vm.selectedId() == item.id();
}

std::optional<AgentSidebarView::EmptyOverlay> AgentSidebarView::emptyOverlay(bool nothingVisible) const
{
    return SidebarRules::emptyOverlay(m_vm.tab(), m_vm.error(), !m_vm.agents().isEmpty(), m_vm.isLoading(),
                                      m_vm.sections().isEmpty(), m_searchText, nothingVisible);
}

AgentSidebarView::RosterBlock AgentSidebarView::rosterBlock(const QString& projectSlug) const
{
    if (m_vm.projectRosterLoading().contains(projectSlug))
        return RosterBlock::Loading;
    if (m_vm.projectRosterErrors().contains(projectSlug))
        return RosterBlock::Error;
    const auto roster = m_vm.projectRosters().constFind(projectSlug);
    if (roster == m_vm.projectRosters().constEnd())
        return RosterBlock::Loading;
    return roster->isEmpty() ? RosterBlock::Empty : RosterBlock::List;
}

void AgentSidebarView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        moveSelection(-1);
        event->accept();
        return;
    case Qt::Key_Down:
        moveSelection(+1);
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

// ---- The list ------------------------------------------------------------------------------

void AgentSidebarView::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuildList();
    });
}

void AgentSidebarView::rebuildNow()
{
    rebuildList();
}

namespace {

// A print of what a widget shows: a hash of the values folded into it, so that comparing
// two prints costs one comparison and making one allocates nothing.
class Print {
public:
    explicit Print(char kind)
        : m_value(size_t(kind))
    {
    }
    Print& operator<<(const QString& text)
    {
        m_value = qHashMulti(m_value, text);
        return *this;
    }
    Print& operator<<(const std::optional<QString>& text)
    {
        m_value = text ? qHashMulti(m_value, true, *text) : qHashMulti(m_value, false);
        return *this;
    }
    Print& operator<<(qint64 number)
    {
        m_value = qHashMulti(m_value, number);
        return *this;
    }
    // What an agent, a team member or a participant's agent shows of itself.
    template <class A>
    Print& agent(const A& agent)
    {
        return *this << agent.id << agent.name << agent.avatarUrl;
    }
    size_t value() const { return m_value; }

private:
    size_t m_value;
};

} // namespace

void AgentSidebarView::rebuildList(RebuildCause cause)
{
    // A keystroke leaves the directory as it was, so every row it hides is of an item still
    // listed; unless a change of the directory waits to be shown, which this rebuild shows.
    const bool directoryAsShown = cause == RebuildCause::Search && !m_rebuildPending;
    m_rebuildPending = false;
    const int scrollY = m_scroll->verticalScrollBar()->value();

    // What should stand in the list, in order: each entry by its identity, with a print of
    // everything its widget shows. An entry whose print is unchanged keeps its widget.
    // The builders point into `visible` and the directory, which outlive reconcile().
    const QList<SidebarSection> visible = visibleSections();
    QList<SidebarRowList::Wanted> wanted;
    const QSet<QString> collapsedIds = collapsed();
    const QSet<QString> expanded = expandedTeams();
    const QChar sep(0x1f);

    m_loadingSpinner = m_vm.isLoading() && m_vm.agents().isEmpty();
    if (m_loadingSpinner) {
        wanted.append({QStringLiteral("spinner"), 0, SidebarRowList::Wanted::Kind::Other, {}, {}, [] {
                           auto* box = new QWidget;
                           auto* row = new QHBoxLayout(box);
                           row->setContentsMargins(0, 16, 0, 16);
                           row->addWidget(new ThemedSpinner(Theme::green, 16), 0, Qt::AlignHCenter);
                           return box;
                       }});
    }

    auto addItem = [&](const SidebarSection& section, const SidebarItem& item) {
        Print print('i');
        if (const Agent* agent = item.agent()) {
            print.agent(*agent) << agent->agentType << SidebarRules::typeLabel(*agent) << qint64(m_vm.isModelChat(*agent))
                                << m_vm.unread(item);
        } else if (const SidebarItem::Team* team = item.team()) {
            print << team->slug << team->label << m_vm.unread(item) << qint64(expanded.contains(team->slug));
            for (const Agent& member : team->members)
                print.agent(member);
        } else if (const Project* project = item.project()) {
            print << project->slug << project->label << project->membersCount.value_or(-1)
                  << qint64(m_vm.expandedProjects().contains(project->slug));
        }
        const QString id = item.id();
        wanted.append({QStringLiteral("item") + sep + section.id + sep + id, print.value(), SidebarRowList::Wanted::Kind::Item, id,
                       {}, [this, at = &item, &expanded] {
                           const SidebarItem::Team* team = at->team();
                           return m_rows->itemRow(*at, isSelected(*at), team && expanded.contains(team->slug));
                       }});

        if (const SidebarItem::Team* team = item.team(); team && expanded.contains(team->slug)) {
            for (const Agent& member : team->members) {
                const QString slug = team->slug;
                Print memberPrint('m');
                memberPrint.agent(member) << m_vm.unread().value(member.id, 0);
                wanted.append({QStringLiteral("member") + sep + slug + sep + member.id, memberPrint.value(),
                               SidebarRowList::Wanted::Kind::Member, slug, member.id,
                               [this, at = &member, slug] { return m_rows->memberRow(*at, slug); }});
            }
        } else if (const Project* project = item.project(); project && m_vm.expandedProjects().contains(project->slug)) {
            const QString slug = project->slug;
            const RosterBlock block = rosterBlock(slug);
            if (block != RosterBlock::List) {
                Print noticePrint('r');
                noticePrint << qint64(block) << m_vm.projectRosterErrors().value(slug);
                wanted.append({QStringLiteral("roster") + sep + slug, noticePrint.value(), SidebarRowList::Wanted::Kind::Roster, slug,
                               {}, [this, slug, block] { return m_rows->rosterNotice(slug, block); }});
            } else {
                for (const ProjectMember& member : *m_vm.projectRosters().constFind(slug)) {
                    Print memberPrint('p');
                    memberPrint << member.memberKind << SidebarRules::participantId(member);
                    if (member.team)
                        memberPrint << member.team->label << qint64(member.team->members.size());
                    if (member.agent)
                        memberPrint.agent(*member.agent);
                    wanted.append({QStringLiteral("participant") + sep + slug + sep + member.id, memberPrint.value(),
                                   SidebarRowList::Wanted::Kind::Participant, slug, member.id,
                                   [this, at = &member] { return m_rows->participantRow(*at); }});
                }
            }
        }
    };

    for (const SidebarSection& section : visible) {
        bool showItems = true;
        if (section.title) {
            const bool isCollapsed = collapsedIds.contains(section.id);
            const QString id = section.id;
            const QString title = *section.title;
            Print headerPrint('h');
            headerPrint << title << qint64(isCollapsed);
            wanted.append({QStringLiteral("header") + sep + id, headerPrint.value(), SidebarRowList::Wanted::Kind::Header, id, {},
                           [this, id, title, isCollapsed] {
                               auto* header = new SidebarSectionHeader(title, isCollapsed);
                               connect(header, &QAbstractButton::clicked, this, [this, id] { toggleCollapse(id); });
                               return header;
                           }});
            showItems = !isCollapsed;
        }
        if (showItems)
            for (const SidebarItem& item : section.items)
                addItem(section, item);
    }

    // Rows of items the directory still has, shown or not (filtered out by the search or
    // in a collapsed section), wait hidden for the next time they show.
    auto stillListed = [this, sep, directoryAsShown, known = std::optional<QSet<QString>>()](const QString& key) mutable {
        if (!key.startsWith(QLatin1String("item")))
            return false;
        if (directoryAsShown)
            return true;
        if (!known) {
            known.emplace();
            for (const SidebarSection& section : m_vm.tabbedSections())
                for (const SidebarItem& item : section.items)
                    known->insert(QStringLiteral("item") + sep + section.id + sep + item.id());
        }
        return known->contains(key);
    };
    m_list->reconcile(wanted, stillListed, m_vm.deletingAgentId().has_value());

    // Run state is kept for the workers the directory lists, shown or not: a worker row
    // hidden by the search comes back with its run state. A keystroke lists none fewer.
    if (!directoryAsShown) {
        QSet<QString> workers;
        for (const SidebarSection& section : m_vm.tabbedSections())
            for (const SidebarItem& item : section.items)
                if (const Agent* agent = item.agent(); agent && agent->agentType == kWorker)
                    workers.insert(agent->id);
        m_rows->keepRunModelsOf(workers);
    }

    syncSelectionOf(visible);
    syncOverlay(visible.isEmpty());
    QTimer::singleShot(0, m_scroll, [scroll = QPointer<QScrollArea>(m_scroll), scrollY] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scrollY);
    });
}

WorkerRunViewModel* AgentSidebarView::runModel(const QString& agentId) const
{
    return m_rows->runModel(agentId);
}

QMenu* AgentSidebarView::openMenu() const
{
    return m_rows->openMenu();
}

void AgentSidebarView::syncSelection()
{
    syncSelectionOf(visibleSections());
}

void AgentSidebarView::syncSelectionOf(const QList<SidebarSection>& visible)
{
    // Selection changes repaint the rows without rebuilding them.
    for (const SidebarSection& section : visible)
        for (const SidebarItem& item : section.items)
            if (SidebarRow* row = m_list->rowFor(item.id()))
                row->setSelected(isSelected(item));
    const std::optional<QString> selected = m_vm.selectedId();
    for (auto it = m_list->memberRows().cbegin(); it != m_list->memberRows().cend(); ++it)
        it.value()->setSelected(selected && it.key().section(QLatin1Char('\n'), 1) == *selected);
    for (SidebarRow* row : m_list->participantRows()) {
        const QVariant identity = row->property("orvIdentity");
        row->setSelected(selected && identity.isValid() && identity.toString() == *selected);
    }
}

void AgentSidebarView::syncOverlay()
{
    syncOverlay(visibleSections().isEmpty());
}

void AgentSidebarView::syncOverlay(bool nothingVisible)
{
    const std::optional<QString>& error = m_vm.error();
    const bool errorLine = error && !m_vm.agents().isEmpty();
    m_errorLine->setText(errorLine ? *error : QString());
    if (m_errorLineBox->isHidden() == errorLine) {
        m_errorLineBox->setVisible(errorLine);
        m_column->activate(); // the list moves now, so the overlay below lands on it
    }

    const auto overlay = emptyOverlay(nothingVisible);
    if (!overlay) {
        m_overlay->hide();
        return;
    }
    auto* label = static_cast<SidebarOverlayLabel*>(m_overlay);
    label->setText(overlay->text);
    switch (overlay->look) {
    case EmptyOverlay::Look::Error:
        label->setFont(AppFonts::inter(13));
        label->setToken(Theme::textSecondary);
        label->setContentsMargins(16, 16, 16, 16);
        break;
    case EmptyOverlay::Look::Prominent:
        label->setFont(AppFonts::inter(12));
        label->setToken(Theme::textSecondary);
        label->setContentsMargins(12, 0, 12, 0);
        break;
    case EmptyOverlay::Look::Faint:
        label->setFont(AppFonts::inter(12));
        label->setToken(Theme::textFaint);
        label->setContentsMargins(12, 0, 12, 0);
        break;
    }
    label->setGeometry(m_scroll->geometry());
    label->show();
    label->raise();
}

QString AgentSidebarView::overlayText() const
{
    return m_overlay->isHidden() ? QString() : m_overlay->text();
}

QString AgentSidebarView::errorLineText() const
{
    return m_errorLineBox->isHidden() ? QString() : m_errorLine->text();
}

bool AgentSidebarView::showsLoadingSpinner() const
{
    return m_loadingSpinner;
}

SidebarRow* AgentSidebarView::rowFor(const QString& identity) const
{
    return m_list->rowFor(identity);
}

SidebarRow* AgentSidebarView::memberRowFor(const QString& teamSlug, const QString& agentId) const
{
    return m_list->memberRowFor(teamSlug, agentId);
}

SidebarRow* AgentSidebarView::participantRowFor(const QString& projectSlug, const QString& memberId) const
{
    return m_list->participantRowFor(projectSlug, memberId);
}

SymbolButton* AgentSidebarView::rowButton(const QString& identity, const QString& symbol) const
{
    const SidebarRow* row = rowFor(identity);
    if (!row)
        return nullptr;
    for (SymbolButton* b : row->findChildren<SymbolButton*>())
        if (b->symbol() == symbol)
            return b;
    return nullptr;
}

SymbolButton* AgentSidebarView::memberMenuButton(const QString& teamSlug, const QString& agentId) const
{
    const SidebarRow* row = memberRowFor(teamSlug, agentId);
    return row ? row->findChild<SymbolButton*>() : nullptr;
}

QAbstractButton* AgentSidebarView::sectionHeader(const QString& sectionId) const
{
    return m_list->sectionHeader(sectionId);
}

QAbstractButton* AgentSidebarView::retryButton(const QString& projectSlug) const
{
    return m_list->retryButton(projectSlug);
}
