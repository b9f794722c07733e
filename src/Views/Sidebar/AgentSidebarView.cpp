/*
 * Lays out the sidebar column and keeps it in step with the directory and navigation models.
 * Directory signals go through scheduleRebuild() to rebuildList(); selection signals reach only
 * syncSelection(), which touches rows that already exist; changes of the tab or the creation flow
 * reach syncTop(). rebuildList() filters the sections, hands the entries to the row list and ends
 * with the selection and the overlay, so both follow the new rows. Collapsed sections and expanded
 * teams are not held here but read from the stored preferences on each use. buildFrame() has to
 * run before any sync method, since it creates the widgets they use.
 */
#include "Views/Sidebar/AgentSidebarView.h"

#include "Models/Foundation/StoredIdSet.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Sidebar/SidebarEntries.h"
#include "ViewModels/Sidebar/SidebarPreferences.h"
#include "ViewModels/Sidebar/SidebarRules.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"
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
#include "Views/Sidebar/SidebarRow.h"
#include "Views/Sidebar/SidebarSearchField.h"
#include "Views/Sidebar/SidebarTabBar.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Theme.h"
#include "Views/Sidebar/UpdateAvailablePill.h"

#include <QCoroTask>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The agentType() value by which rebuildList() picks the agents whose run state is kept.
const QString kWorker = QStringLiteral("worker");

} // namespace

// ---- Construction --------------------------------------------------------------------------

AgentSidebarView::AgentSidebarView(AgentListViewModel& vm, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
{
    // keyPressEvent() gets the arrow keys only while this widget has focus; a click gives it, and
    // the Tab key passes it by.
    setFocusPolicy(Qt::ClickFocus);
    // The order matters: the menus take the dialogs by reference, the factory takes the menus, and
    // the list made in buildFrame() calls the factory for its rows.
    m_dialogs = new SidebarDialogs(m_vm, this);
    m_menus = new SidebarMenus(m_vm, *m_dialogs, this);
    m_rows = new SidebarRowFactory(m_vm, *m_menus, this);
    connect(m_rows, &SidebarRowFactory::teamToggled, this, &AgentSidebarView::toggleTeam);
    connect(m_rows, &SidebarRowFactory::sectionToggled, this, &AgentSidebarView::toggleCollapse);
    buildFrame();

    AgentListViewModel* model = &m_vm;
    // The braced list deduces a single pointer type, so a signal added here needs the same
    // signature as the others. Several of them firing together still cost one rebuild.
    for (auto signal :
         {&AgentDirectory::agentsChanged, &AgentDirectory::sectionsChanged, &AgentDirectory::unreadChanged,
          &AgentDirectory::teamUnreadChanged, &AgentDirectory::deletingAgentIdChanged,
          &AgentDirectory::projectRostersChanged, &AgentDirectory::projectRosterLoadingChanged,
          &AgentDirectory::projectRosterErrorsChanged, &AgentDirectory::projectsChanged,
          &AgentDirectory::isLoadingChanged, &AgentDirectory::errorChanged, &AgentDirectory::localModelChatIdsChanged})
        connect(&model->directory(), signal, this, &AgentSidebarView::scheduleRebuild);
    connect(&model->navigation(), &DirectoryNavigation::expandedProjectsChanged, this,
            &AgentSidebarView::scheduleRebuild);
    // The buttons change at once while the list waits for the scheduled pass; the new tab may also
    // need data that is not loaded yet.
    connect(&model->navigation(), &DirectoryNavigation::tabChanged, this, [this] {
        syncTop();
        scheduleRebuild();
        runStartTask();
    });
    // A selection alters no entry, only which row is highlighted, so no rebuild is asked for.
    connect(&model->navigation(), &DirectoryNavigation::selectedIdChanged, this, &AgentSidebarView::syncSelection);
    connect(&model->navigation(), &DirectoryNavigation::selectedProjectSlugChanged, this,
            &AgentSidebarView::syncSelection);
    connect(&model->navigation(), &DirectoryNavigation::creatingAgentChanged, this, &AgentSidebarView::syncTop);
    connect(&m_vm.navigation().createFlow(), &CreateAgentViewModel::stepChanged, this, &AgentSidebarView::syncTop);
    // The tick's value is not read: each change counts as one request to focus the search field.
    connect(model, &AgentListViewModel::searchFocusTickChanged, this, [this] { m_search->focusField(); });

    // The update pill follows the application's update badge; a click asks the badge for
    // the application's check.
    UpdateBadgeModel& badge = UpdateBadgeModel::application();
    connect(&badge, &UpdateBadgeModel::availableVersionChanged, this,
            [this, &badge] { setAvailableVersion(badge.availableVersion()); });
    connect(this, &AgentSidebarView::updateRequested, &badge, &UpdateBadgeModel::requestCheck);
    // The signal reports only later changes, so a version the badge already knows has to be read
    // once here.
    setAvailableVersion(badge.availableVersion());

    // The first fill is done directly, not scheduled, so the column is complete when the
    // constructor returns.
    syncTop();
    rebuildList();
}

AgentSidebarView::~AgentSidebarView() = default;

// Creates the widgets from top to bottom; the order of the addWidget() calls is the order on
// screen. The overlay is the exception: it joins no layout and is placed by syncOverlay().
void AgentSidebarView::buildFrame()
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);

    // Wraps a widget in a box whose layout margins are its padding. Hiding the box instead of the
    // widget inside removes the padding too, so a hidden pill leaves no gap. The layouts take over
    // parentage, which is why neither needs a parent when it is made.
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
    // A click only tells the model; the buttons and the list follow from the tabChanged signal
    // that comes back.
    connect(m_tabBar, &SidebarTabBar::tabChosen, this, [this](SidebarTab tab) { m_vm.navigation().selectTab(tab); });

    // Stays empty until syncTop() fills it with the buttons of the current tab.
    m_createRow = new QWidget;
    m_column->addWidget(m_createRow);

    m_creatingPill = new CreatingAgentPill(m_vm);
    m_creatingPillBox = boxed(m_creatingPill, 10, 0, 10, 8);
    m_column->addWidget(m_creatingPillBox);

    m_search = new SidebarSearchField;
    m_column->addWidget(boxed(m_search, 10, 0, 10, 8));
    // The text is stored before the rebuild because visibleSections() filters by m_searchText. The
    // Search cause tells rebuildList() that the directory itself did not change.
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

    // The first callback builds the widget of an entry, the second sets the selection on an
    // existing one. For a widget that is not a SidebarRow the cast gives null and nothing is set.
    m_list = new SidebarRowList([this](const SidebarRowInputs& inputs) { return m_rows->make(inputs); },
                                [this](QWidget* widget, const SidebarRowInputs& inputs) {
                                    if (auto* row = qobject_cast<SidebarRow*>(widget))
                                        row->setSelected(isSelected(inputs));
                                });
    // The stretch of 1 gives the list all the spare height, which keeps the update pill at the
    // bottom.
    m_column->addWidget(m_list, 1);

    m_overlay = new SidebarOverlayLabel(this);
    m_overlay->hide();

    m_updatePill = new UpdateAvailablePill(QString());
    m_updatePillBox = boxed(m_updatePill, 10, 8, 10, 8);
    m_updatePillBox->hide();
    m_column->addWidget(m_updatePillBox);
    // Signal to signal: the constructor links updateRequested to the badge, so a click ends in
    // requestCheck().
    connect(m_updatePill, &QAbstractButton::clicked, this, &AgentSidebarView::updateRequested);
}

void AgentSidebarView::paintEvent(QPaintEvent*)
{
    // Transparent: the sidebar column paints the background.
}

// ---- Top of the column ---------------------------------------------------------------------

void AgentSidebarView::syncTop()
{
    m_tabBar->setTab(m_vm.navigation().tab());

    // The creation buttons of the tab.
    const SidebarTab tab = m_vm.navigation().tab();
    // The property remembers which tab the buttons were built for. It is unset on the first call,
    // which therefore builds them; a later call for the same tab, such as after a step of the
    // creation flow, leaves the buttons alone.
    const QVariant shown = m_createRow->property("orvTab");
    if (!shown.isValid() || shown.toInt() != int(tab)) {
        // A widget holds one layout at a time, so the old one must go before the new grid is
        // installed. On the first call there is none, and deleting null does nothing.
        delete m_createRow->layout();
        // deleteLater() waits for the event loop, so a button is not destroyed while its own
        // signal may still be running; hide() takes it off the screen meanwhile. Direct children
        // are enough, as nested ones go with their parents.
        for (QWidget* child : m_createRow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            child->hide();
            child->deleteLater();
        }
        auto* row = new QGridLayout(m_createRow);
        row->setContentsMargins(10, 0, 10, 8);
        row->setSpacing(6);
        switch (tab) {
        case SidebarTab::Chat:
            row->addWidget(new NewChatButton(m_vm), 0, 0);
            break;
        case SidebarTab::Agents:
            // Positions are row, then column; the 1, 0, 1, 2 further down means row 1, column 0,
            // one row high and two columns wide.
            row->addWidget(new NewAgentButton(m_vm), 0, 0);
            row->addWidget(new NewTeamButton(m_vm), 0, 1);
            // A third caption does not fit beside the two in the sidebar's width: it takes the
            // row under them.
            row->addWidget(new FleetActivityButton(m_vm), 1, 0, 1, 2);
            break;
        case SidebarTab::Projects:
            row->addWidget(new NewProjectButton(m_vm), 0, 0);
            break;
        }
        m_createRow->setProperty("orvTab", int(tab));
    }

    m_creatingPill->refresh();
    // Shown only while a creation is under way and its own screen is not open. The texts are
    // refreshed first, so the pill never appears with old ones.
    m_creatingPillBox->setVisible(m_vm.navigation().createFlow().inProgress() && !m_vm.navigation().creatingAgent());
}

// Without a version only the box is hidden; the pill keeps its last text, which nobody sees until
// a new version replaces it.
void AgentSidebarView::setAvailableVersion(const std::optional<QString>& version)
{
    m_availableVersion = version;
    if (version)
        m_updatePill->setVersion(*version);
    m_updatePillBox->setVisible(version.has_value());
}

// Loads what the current tab needs when it comes on screen, either by a tab change or by the
// sidebar being shown. Only the projects tab needs anything.
void AgentSidebarView::runStartTask()
{
    if (m_vm.navigation().tab() != SidebarTab::Projects)
        return;
    // Nothing waits here for the load; the list learns of its progress through the directory
    // signals connected in the constructor.
    auto load = m_vm.directory().loadProjects(false);
}

void AgentSidebarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored, and does not start another load.
    if (!event->spontaneous())
        runStartTask();
    syncOverlay();
}

void AgentSidebarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The overlay is in no layout, so it has to be fitted to the list again after each resize.
    syncOverlay();
}

// ---- State ---------------------------------------------------------------------------------

void AgentSidebarView::setSearchText(const QString& text)
{
    // Reports back through textChanged, which rebuilds the list once (a text that does not
    // change reports nothing and changes nothing).
    m_search->setText(text);
}

// Filters anew on each call and caches nothing, which is why rebuildList() calls it once and
// passes the outcome on.
QList<SidebarSection> AgentSidebarView::visibleSections() const
{
    return SidebarRules::visibleSections(m_vm.tabbedSections(), m_searchText);
}

QSet<QString> AgentSidebarView::collapsed() const
{
    return StoredIdSet::parse(SidebarPreferences::collapsedSections().value());
}

// Writes the changed set back to the preference. No signal of the preference is connected here, so
// the rebuild must be asked for explicitly.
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

// Works like toggleCollapse(), but on the expanded teams, which are stored by slug.
void AgentSidebarView::toggleTeam(const QString& slug)
{
    const auto stored = SidebarPreferences::expandedTeams();
    stored.set(StoredIdSet::toggled(stored.value(), slug));
    scheduleRebuild();
}

// Uses the same filtered sections, collapsed ids and expanded teams as the list's entries, so the
// arrow keys step through what the list shows.
QStringList AgentSidebarView::flatIds() const
{
    return SidebarRules::flatIds(visibleSections(), collapsed(), expandedTeams());
}

void AgentSidebarView::moveSelection(int step)
{
    // Without a next id the selection stays as it is. Otherwise only the model is set, and the
    // highlight moves through selectedIdChanged.
    if (const auto next = SidebarRules::steppedSelection(flatIds(), m_vm.navigation().selectedId(), step))
        m_vm.navigation().setSelectedId(*next);
}

bool AgentSidebarView::isSelected(const SidebarItem& item) const
{
    // The open project is kept in a field of its own, by slug; the other items are compared with
    // the selected id.
    if (const Project* project = item.project())
        return m_vm.navigation().selectedProjectSlug() == project->slug;
    return m_vm.navigation().selectedId() == item.id();
}

// Gathers the state that SidebarRules decides on; an empty result leaves the list uncovered. The
// caller passes nothingVisible so that the filter need not run again.
std::optional<AgentSidebarView::EmptyOverlay> AgentSidebarView::emptyOverlay(bool nothingVisible) const
{
    const AgentDirectory& directory = m_vm.directory();
    return SidebarRules::emptyOverlay(m_vm.navigation().tab(), directory.error(), !directory.agents().isEmpty(),
                                      directory.isLoading(), directory.sections().isEmpty(), m_searchText,
                                      nothingVisible);
}

AgentSidebarView::RosterBlock AgentSidebarView::rosterBlock(const QString& projectSlug) const
{
    return SidebarEntries::rosterBlock(m_vm, projectSlug);
}

bool AgentSidebarView::isSelected(const SidebarRowInputs& inputs) const
{
    const std::optional<QString>& selected = m_vm.navigation().selectedId();
    // With nothing selected this matches no id, not even an empty one.
    const auto selects = [&selected](const QString& id) { return selected && *selected == id; };
    // Picks the comparison by the kind of entry at compile time. A team is matched by its prefixed
    // id: slug "design" needs the selected id to be teamPrefix followed by "design". Kinds not
    // named here, including any added later, fall to the last branch and are never selected.
    return std::visit(
        [&](const auto& in) {
            using In = std::decay_t<decltype(in)>;
            if constexpr (std::is_same_v<In, SidebarRowInputs::AgentRow>)
                return selects(in.agent.id);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::TeamRow>)
                return selects(SidebarItem::teamPrefix + in.team.slug);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::ProjectRow>)
                return m_vm.navigation().selectedProjectSlug() == in.project.slug;
            else if constexpr (std::is_same_v<In, SidebarRowInputs::MemberRow>)
                return selects(in.member.id);
            else if constexpr (std::is_same_v<In, SidebarRowInputs::ParticipantRow>) {
                // A participant without an id of its own can never be the selected one.
                const std::optional<QString> identity = SidebarRules::participantId(in.member);
                return identity.has_value() && selects(*identity);
            } else
                return false;
        },
        inputs.value);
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
    // Of several changes in one turn only the first arms the timer: five signals in a row give one
    // rebuild.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Passing this as the context drops the call if the sidebar is destroyed first. The flag is
    // tested again because a keystroke or rebuildNow() may have rebuilt the list in the meantime
    // and cleared it.
    QTimer::singleShot(0, this, [this] {
        if (m_rebuildPending)
            rebuildList();
    });
}

void AgentSidebarView::rebuildNow()
{
    rebuildList();
}

void AgentSidebarView::rebuildList(RebuildCause cause)
{
    // A keystroke leaves the directory as it was, so every row it hides is of an item still
    // listed; unless a change of the directory waits to be shown, which this rebuild shows.
    const bool directoryAsShown = cause == RebuildCause::Search && !m_rebuildPending;
    // Cleared only after the line above has read it. A keystroke with a rebuild waiting gives
    // directoryAsShown false and does the full work; the waiting timer then finds the flag cleared
    // and does nothing.
    m_rebuildPending = false;

    // Only a load with no agents listed yet shows the spinner; a reload keeps the present rows
    // without it.
    m_loadingSpinner = m_vm.directory().isLoading() && m_vm.directory().agents().isEmpty();
    const QList<SidebarSection> visible = visibleSections();
    m_list->setEntries(SidebarEntries(m_vm, visible, collapsed(), expandedTeams(), m_loadingSpinner), directoryAsShown);

    // Run state is kept for the workers the directory lists, shown or not: a worker row
    // hidden by the search comes back with its run state. A keystroke lists none fewer.
    if (!directoryAsShown) {
        QSet<QString> workers;
        for (const SidebarSection& section : m_vm.tabbedSections())
            for (const SidebarItem& item : section.items)
                if (const Agent* agent = item.agent(); agent && agent->agentType() == kWorker)
                    workers.insert(agent->id);
        m_rows->keepRunModelsOf(workers);
    }

    // Comes after setEntries(), because a row that was kept may still carry the highlight from
    // before.
    syncSelection();
    syncOverlay(visible.isEmpty());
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
    // Selection changes repaint the rows without rebuilding them; only rows with a widget
    // have something to repaint (the others are selected as they are made).
    for (const SidebarRowList::Shown& shown : m_list->shown())
        if (auto* row = qobject_cast<SidebarRow*>(shown.widget))
            row->setSelected(isSelected(shown.inputs));
}

// For callers with no filtered list at hand, namely showing and resizing; rebuildList() passes its
// own result to the other overload.
void AgentSidebarView::syncOverlay()
{
    syncOverlay(visibleSections().isEmpty());
}

void AgentSidebarView::syncOverlay(bool nothingVisible)
{
    const std::optional<QString>& error = m_vm.directory().error();
    const bool errorLine = error && !m_vm.directory().agents().isEmpty();
    m_errorLine->setText(errorLine ? *error : QString());
    // True exactly when the box is in the wrong state: hidden with an error to show, or shown with
    // none. isHidden() tells the box's own state, whereas isVisible() would also be false while
    // the whole sidebar is hidden.
    if (m_errorLineBox->isHidden() == errorLine) {
        m_errorLineBox->setVisible(errorLine);
        m_column->activate(); // the list moves now, so the overlay below lands on it
    }

    const auto overlay = emptyOverlay(nothingVisible);
    if (!overlay) {
        m_overlay->hide();
        return;
    }
    // The cast holds because buildFrame() makes m_overlay a SidebarOverlayLabel; the member's type
    // lacks setToken().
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
    // Both are direct children of this widget and share its coordinates, so the list's geometry
    // can be used unchanged.
    label->setGeometry(m_list->geometry());
    label->show();
    label->raise();
}

// Goes by isHidden(), so the answer is right even before the sidebar itself is on screen; a hidden
// overlay may still hold an old text.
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

std::optional<QRect> AgentSidebarView::placeOf(const QString& identity) const
{
    return m_list->placeOf(identity);
}

// Null when the item has no row widget at present or its row has no button with that symbol;
// otherwise the first match is returned.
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

// Takes the first symbol button found in the member's row, so a second one added there could
// change the result.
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
