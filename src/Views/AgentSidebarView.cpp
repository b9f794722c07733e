#include "Views/AgentSidebarView.h"

#include "App/AppUpdater.h"
#include "Models/MemberDisplayName.h"
#include "Models/StoredIdSet.h"
#include "Net/APIClient.h"
#include "ViewModels/AgentListViewModel.h"
#include "ViewModels/CreateAgentViewModel.h"
#include "ViewModels/TeamMenuViewModel.h"
#include "ViewModels/WorkerRunViewModel.h"
#include "Views/AppFonts.h"
#include "Views/AvatarView.h"
#include "Views/CreatingAgentPill.h"
#include "Views/FleetActivityButton.h"
#include "Views/NewAgentButton.h"
#include "Views/NewChatButton.h"
#include "Views/NewProjectButton.h"
#include "Views/NewTeamButton.h"
#include "Views/SidebarPromptDialog.h"
#include "Views/SidebarRow.h"
#include "Views/SidebarSearchField.h"
#include "Views/SidebarTabBar.h"
#include "Views/SidebarWorkflowRunButton.h"
#include "Views/Symbols.h"
#include "Views/SymbolButton.h"
#include "Views/SymbolView.h"
#include "Views/TeamAvatar.h"
#include "Views/Theme.h"
#include "Views/ThemedSpinner.h"
#include "Views/TokenLabel.h"
#include "Views/UnreadBadge.h"
#include "Views/UpdateAvailablePill.h"

#include <QCoroTask>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kWorker = QStringLiteral("worker");

// Blanks and tabs only: the search query keeps its line breaks.
QString trimBlanksAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString itemTitle(const SidebarItem& item)
{
    if (const Agent* agent = item.agent())
        return agent->name;
    if (const SidebarItem::Team* team = item.team())
        return team->label;
    if (const Project* project = item.project())
        return project->label;
    return {};
}

QString memberKey(const QString& a, const QString& b)
{
    return a + QLatin1Char('\n') + b;
}

// A section header: the title, a small chevron that points right while the section is
// collapsed, and the rest of the row; the whole row toggles the section.
class SectionHeader : public QAbstractButton {
public:
    SectionHeader(const QString& title, bool collapsed, QWidget* parent = nullptr)
        : QAbstractButton(parent)
        , m_collapsed(collapsed)
    {
        setText(title);
        setFont(AppFonts::inter(12));
        setFocusPolicy(Qt::NoFocus);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    bool isCollapsed() const { return m_collapsed; }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {200, metrics.height() + 14 + 5};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor faint = Theme::textFaint.on(this);
        const QFontMetricsF metrics(font());
        const QRectF line(8, 14, width() - 16, height() - 19);
        painter.setFont(font());
        painter.setPen(faint);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, text());
        const qreal x = line.left() + metrics.horizontalAdvance(text()) + 5;
        painter.translate(x + 4, line.center().y());
        painter.rotate(m_collapsed ? -90 : 0);
        Symbols::paint(painter, QRectF(-4, -4, 8, 8), u"chevron.down", faint);
    }

private:
    bool m_collapsed;
};

// A QLabel in a Theme token, re-coloured when the appearance changes.
class OverlayLabel : public QLabel {
public:
    OverlayLabel(QWidget* parent)
        : QLabel(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setWordWrap(true);
        setAlignment(Qt::AlignCenter);
        setTextFormat(Qt::PlainText);
    }
    void setToken(const ThemeColor& token)
    {
        m_token = token;
        apply();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange && !m_applying)
            apply();
    }

private:
    void apply()
    {
        m_applying = true;
        QPalette p = palette();
        p.setColor(QPalette::WindowText, m_token.on(this));
        setPalette(p);
        m_applying = false;
    }
    ThemeColor m_token = Theme::textSecondary;
    bool m_applying = false;
};

// A plain text button ("Retry") in a Theme token.
class TextButton : public QAbstractButton {
public:
    TextButton(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent = nullptr)
        : QAbstractButton(parent)
        , m_token(token)
    {
        setText(text);
        setFont(font);
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()) + 2, metrics.height()};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(m_token.on(this));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    ThemeColor m_token;
};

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

// Adds a menu entry with an optional symbol; `run` is called when it is chosen.
template <class Fn>
QAction* addEntry(QMenu* menu, const QString& title, QObject* context, Fn run, QStringView symbol = {},
                  const QColor& ink = {})
{
    QAction* action = symbol.isEmpty() ? menu->addAction(title) : menu->addAction(Symbols::icon(symbol, ink, 14), title);
    QObject::connect(action, &QAction::triggered, context, run);
    return action;
}

} // namespace

// ---- Rules ---------------------------------------------------------------------------------

QList<SidebarSection> AgentSidebarView::visibleSections(const QList<SidebarSection>& sections,
                                                        const QString& searchText)
{
    const QString query = trimBlanksAndTabs(searchText).toLower();
    if (query.isEmpty())
        return sections;
    QList<SidebarSection> out;
    for (const SidebarSection& section : sections) {
        SidebarSection kept{section.id, section.title, {}};
        for (const SidebarItem& item : section.items)
            if (itemTitle(item).toLower().contains(query))
                kept.items.append(item);
        if (!kept.items.isEmpty())
            out.append(kept);
    }
    return out;
}

QStringList AgentSidebarView::flatIds(const QList<SidebarSection>& visible, const QSet<QString>& collapsed,
                                      const QSet<QString>& expandedTeams)
{
    QStringList ids;
    for (const SidebarSection& section : visible) {
        if (section.title && collapsed.contains(section.id))
            continue;
        for (const SidebarItem& item : section.items) {
            ids.append(item.id());
            if (const SidebarItem::Team* team = item.team(); team && expandedTeams.contains(team->slug))
                for (const Agent& member : team->members)
                    ids.append(member.id);
        }
    }
    return ids;
}

std::optional<QString> AgentSidebarView::steppedSelection(const QStringList& flatIds,
                                                          const std::optional<QString>& selected, int step)
{
    if (flatIds.isEmpty())
        return std::nullopt;
    const qsizetype at = selected ? flatIds.indexOf(*selected) : -1;
    if (at < 0)
        return step > 0 ? flatIds.first() : flatIds.last();
    const qsizetype next = std::clamp<qsizetype>(at + step, 0, flatIds.size() - 1);
    return flatIds.at(next);
}

std::optional<AgentSidebarView::EmptyOverlay>
AgentSidebarView::emptyOverlay(SidebarTab tab, const std::optional<QString>& error, bool hasAgents, bool isLoading,
                               bool agentsTabEmpty, const QString& searchText, bool visibleEmpty)
{
    if (error && !hasAgents)
        return EmptyOverlay{*error, EmptyOverlay::Look::Error};
    // While the first load runs its spinner stands in the list: an empty state is for a
    // list that loaded empty.
    if (isLoading && !hasAgents)
        return std::nullopt;
    // "No active employees yet" speaks of the employees tab; over the chat and project
    // tabs it would hide their own lists, so it stands on that tab only.
    if (tab == SidebarTab::Agents && !isLoading && agentsTabEmpty)
        return EmptyOverlay{QStringLiteral("No active employees yet"), EmptyOverlay::Look::Prominent};
    if (!visibleEmpty)
        return std::nullopt;
    if (!searchText.isEmpty())
        return EmptyOverlay{QStringLiteral("No matches"), EmptyOverlay::Look::Faint};
    switch (tab) {
    case SidebarTab::Chat:
        return EmptyOverlay{QStringLiteral("Tap New chat to start"), EmptyOverlay::Look::Faint};
    case SidebarTab::Agents:
        return EmptyOverlay{QStringLiteral("No employees yet"), EmptyOverlay::Look::Faint};
    case SidebarTab::Projects:
        return EmptyOverlay{QStringLiteral("No projects yet \u2014 create one to share memory and materials"),
                            EmptyOverlay::Look::Faint};
    }
    return std::nullopt;
}

QString AgentSidebarView::memberDisplayName(const QString& name, const QString& teamSlug)
{
    return ::memberDisplayName(name, teamSlug);
}

QString AgentSidebarView::typeLabel(const Agent& agent)
{
    if (agent.isOrchestrator.value_or(false))
        return QStringLiteral("Orchestrator");
    if (agent.isEmployer.value_or(false))
        return QStringLiteral("Employee");
    if (agent.agentType == QLatin1String("employee"))
        return QStringLiteral("Employee");
    return QStringLiteral("Worker");
}

QString AgentSidebarView::participantLine(const std::optional<qint64>& membersCount)
{
    if (!membersCount)
        return QStringLiteral("No participants yet");
    if (*membersCount == 1)
        return QStringLiteral("1 participant");
    return QString::number(*membersCount) + QStringLiteral(" participants");
}

std::optional<QString> AgentSidebarView::participantId(const ProjectMember& member)
{
    if (member.team)
        return SidebarItem::teamPrefix + member.team->slug;
    if (member.agent)
        return member.agent->id;
    return std::nullopt;
}

// ---- Construction --------------------------------------------------------------------------

AgentSidebarView::AgentSidebarView(AgentListViewModel& vm, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setFocusPolicy(Qt::ClickFocus);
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
    connect(model, &AgentListViewModel::projectActionErrorChanged, this, &AgentSidebarView::syncErrorBoxes);
    connect(model, &AgentListViewModel::agentActionErrorChanged, this, &AgentSidebarView::syncErrorBoxes);

    // The update pill follows the update badge; a click runs the application's check.
    UpdateBadgeModel& badge = AppUpdater::badge();
    connect(&badge, &UpdateBadgeModel::availableVersionChanged, this,
            [this, &badge] { setAvailableVersion(badge.availableVersion()); });
    connect(this, &AgentSidebarView::updateRequested, this, [this] { auto check = AppUpdater::checkForUpdates(window()); });
    setAvailableVersion(badge.availableVersion());

    syncTop();
    rebuildList();
    syncErrorBoxes();
}

AgentSidebarView::~AgentSidebarView()
{
    *m_alive = false;
}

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
        rebuildNow();
    });

    // The directory's error above a list that is still shown (a refused rename, a failed
    // teammate); with no agents the overlay shows it instead.
    auto* errorLine = new OverlayLabel(nullptr);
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
    m_listContent = new QWidget;
    m_listContent->setAutoFillBackground(false);
    m_list = new QVBoxLayout(m_listContent);
    m_list->setContentsMargins(8, 0, 8, 8);
    m_list->setSpacing(1);
    m_list->addStretch(1);
    m_scroll->setWidget(m_listContent);
    // The sidebar column's surface shows through the list (setWidget fills by default).
    m_listContent->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_column->addWidget(m_scroll, 1);

    m_overlay = new OverlayLabel(this);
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
    rebuildNow();
}

QList<SidebarSection> AgentSidebarView::visibleSections() const
{
    return visibleSections(m_vm.tabbedSections(), m_searchText);
}

QSet<QString> AgentSidebarView::collapsed() const
{
    return StoredIdSet::parse(QSettings().value(collapsedSectionsKey).toString());
}

void AgentSidebarView::toggleCollapse(const QString& sectionId)
{
    QSettings settings;
    settings.setValue(collapsedSectionsKey,
                      StoredIdSet::toggled(settings.value(collapsedSectionsKey).toString(), sectionId));
    scheduleRebuild();
}

QSet<QString> AgentSidebarView::expandedTeams() const
{
    return StoredIdSet::parse(QSettings().value(expandedTeamsKey).toString());
}

void AgentSidebarView::toggleTeam(const QString& slug)
{
    QSettings settings;
    settings.setValue(expandedTeamsKey, StoredIdSet::toggled(settings.value(expandedTeamsKey).toString(), slug));
    scheduleRebuild();
}

QStringList AgentSidebarView::flatIds() const
{
    return flatIds(visibleSections(), collapsed(), expandedTeams());
}

void AgentSidebarView::moveSelection(int step)
{
    if (const auto next = steppedSelection(flatIds(), m_vm.selectedId(), step))
        m_vm.setSelectedId(*next);
}

bool AgentSidebarView::isSelected(const SidebarItem& item) const
{
    if (const Project* project = item.project())
        return m_vm.selectedProjectSlug() && *m_vm.selectedProjectSlug() == project->slug;
    return m_vm.selectedId() && *m_vm.selectedId() == item.id();
}

std::optional<AgentSidebarView::EmptyOverlay> AgentSidebarView::emptyOverlay() const
{
    return emptyOverlay(m_vm.tab(), m_vm.error(), !m_vm.agents().isEmpty(), m_vm.isLoading(),
                        m_vm.sections().isEmpty(), m_searchText, visibleSections().isEmpty());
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

void AgentSidebarView::rebuildList()
{
    m_rebuildPending = false;
    const int scrollY = m_scroll->verticalScrollBar()->value();

    // Rows may be in the middle of handling the click that caused this: they go later.
    for (QWidget* w : std::as_const(m_listWidgets)) {
        m_list->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    m_listWidgets.clear();
    m_itemRows.clear();
    m_memberRows.clear();
    m_participantRows.clear();
    m_sectionHeaders.clear();
    m_retryButtons.clear();

    int at = 0;
    auto add = [&](QWidget* w) {
        m_list->insertWidget(at++, w);
        m_listWidgets.append(w);
    };

    m_loadingSpinner = m_vm.isLoading() && m_vm.agents().isEmpty();
    if (m_loadingSpinner) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 16, 0, 16);
        row->addWidget(new ThemedSpinner(Theme::green, 16), 0, Qt::AlignHCenter);
        add(box);
    }

    QSet<QString> workers;
    for (const SidebarSection& section : visibleSections()) {
        add(sectionView(section));
        for (const SidebarItem& item : section.items)
            if (const Agent* agent = item.agent(); agent && agent->agentType == kWorker)
                workers.insert(agent->id);
    }
    // Run state is kept only for workers still listed.
    for (auto it = m_runModels.begin(); it != m_runModels.end();) {
        if (!workers.contains(it.key()) && !it.value()->isBusy() && !it.value()->isRunning()) {
            it.value()->deleteLater();
            it = m_runModels.erase(it);
        } else {
            ++it;
        }
    }

    syncOverlay();
    QTimer::singleShot(0, m_scroll, [scroll = QPointer<QScrollArea>(m_scroll), scrollY] {
        if (scroll)
            scroll->verticalScrollBar()->setValue(scrollY);
    });
}

QWidget* AgentSidebarView::sectionView(const SidebarSection& section)
{
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    bool showItems = true;
    if (section.title) {
        const bool isCollapsed = collapsed().contains(section.id);
        auto* header = new SectionHeader(*section.title, isCollapsed);
        const QString id = section.id;
        connect(header, &QAbstractButton::clicked, this, [this, id] { toggleCollapse(id); });
        m_sectionHeaders.insert(id, header);
        column->addWidget(header);
        showItems = !isCollapsed;
    }
    if (showItems)
        for (const SidebarItem& item : section.items)
            addItemRows(item, column);
    return view;
}

void AgentSidebarView::addItemRows(const SidebarItem& item, QVBoxLayout* into)
{
    into->addWidget(rowButton(item));
    if (const SidebarItem::Team* team = item.team(); team && expandedTeams().contains(team->slug)) {
        for (const Agent& member : team->members)
            into->addWidget(memberRow(member, team->slug));
    } else if (const Project* project = item.project(); project && m_vm.expandedProjects().contains(project->slug)) {
        into->addWidget(projectMemberRows(project->slug));
    }
}

SidebarRow* AgentSidebarView::rowButton(const SidebarItem& item)
{
    auto* row = new SidebarRow;
    row->setSelected(isSelected(item));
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
        if (QMenu* menu = contextMenu(copy))
            popUp(menu, row->mapToGlobal(pos));
    });

    if (const Agent* agent = item.agent())
        fillAgentRow(row, *agent);
    else if (const SidebarItem::Team* team = item.team())
        fillTeamRow(row, *team, m_vm.unread(item));
    else if (const Project* project = item.project())
        fillProjectRow(row, *project);
    m_itemRows.insert(item.id(), row);
    return row;
}

void AgentSidebarView::fillAgentRow(SidebarRow* row, const Agent& agent)
{
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    row->setToolTip(typeLabel(agent));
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
                                  [this, copy] { return agentActionsMenu(copy); }, true));
}

void AgentSidebarView::fillTeamRow(SidebarRow* row, const SidebarItem::Team& team, qint64 unread)
{
    QHBoxLayout* content = row->contentLayout();
    content->setSpacing(8);
    row->setToolTip(QStringLiteral("Team \u00B7 ") + QString::number(team.members.size()));
    content->addWidget(new TeamAvatar(team.members));
    content->addWidget(textLabel(team.label, AppFonts::inter(13), Theme::textPrimary));
    addFlexibleSpace(content);
    if (unread >= 1)
        content->addWidget(new UnreadBadge(unread));
    const SidebarItem::Team copy = team;
    content->addWidget(menuButton(QStringLiteral("plus"), QStringLiteral("Add a teammate"),
                                  [this, copy] { return teamAddMenu(copy); }, false));
    const bool expanded = expandedTeams().contains(team.slug);
    auto* chevron = new SymbolButton(QStringLiteral("chevron.down"), 8, {20, 20});
    chevron->setColor(Theme::textFaint);
    chevron->setRotation(expanded ? 0 : -90);
    chevron->setToolTip(expanded ? QStringLiteral("Hide members") : QStringLiteral("Show members"));
    const QString slug = team.slug;
    connect(chevron, &QAbstractButton::clicked, this, [this, slug] { toggleTeam(slug); });
    content->addWidget(chevron);
}

void AgentSidebarView::fillProjectRow(SidebarRow* row, const Project& project)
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
    texts->addWidget(textLabel(participantLine(project.membersCount), AppFonts::inter(10.5), Theme::textFaint));
    content->addLayout(texts);
    addFlexibleSpace(content);

    const Project copy = project;
    content->addWidget(menuButton(QStringLiteral("plus"), QStringLiteral("Add a participant"),
                                  [this, copy] { return projectAddMenu(copy); }, false));
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Project actions"),
                                  [this, copy] { return projectActionsMenu(copy); }, false));
    const bool expanded = m_vm.expandedProjects().contains(project.slug);
    auto* chevron = new SymbolButton(QStringLiteral("chevron.down"), 8, {20, 20});
    chevron->setColor(Theme::textFaint);
    chevron->setRotation(expanded ? 0 : -90);
    chevron->setToolTip(expanded ? QStringLiteral("Hide participants") : QStringLiteral("Show participants"));
    const QString slug = project.slug;
    connect(chevron, &QAbstractButton::clicked, this, [this, slug] { m_vm.toggleProject(slug); });
    content->addWidget(chevron);
}

SidebarRow* AgentSidebarView::memberRow(const Agent& member, const QString& teamSlug)
{
    auto* row = new SidebarRow;
    row->setSelected(m_vm.selectedId() && *m_vm.selectedId() == member.id);
    row->setToolTip(member.name + QStringLiteral(" \u2014 solo chat and memory"));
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
    content->addWidget(textLabel(memberDisplayName(member.name, teamSlug), AppFonts::inter(12.5), Theme::textPrimary));
    addFlexibleSpace(content);
    const qint64 unread = m_vm.unread().value(member.id, 0);
    if (unread >= 1)
        content->addWidget(new UnreadBadge(unread));
    const Agent copy = member;
    // The member menu's icon is a little larger and lighter than the row menus'.
    content->addWidget(menuButton(QStringLiteral("ellipsis"), QStringLiteral("Member settings"),
                                  [this, copy, teamSlug] { return memberMenu(copy, teamSlug); }, true, 11));
    m_memberRows.insert(memberKey(teamSlug, member.id), row);
    return row;
}

QWidget* AgentSidebarView::projectMemberRows(const QString& slug)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);

    auto indented = [](QWidget* inner) {
        auto* box = new QWidget;
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(34, 4, 0, 4);
        row->setSpacing(8);
        row->addWidget(inner);
        row->addStretch(1);
        return box;
    };

    switch (rosterBlock(slug)) {
    case RosterBlock::Loading:
        column->addWidget(indented(new ThemedSpinner(Theme::textSecondary, 12)));
        break;
    case RosterBlock::Error: {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(textLabel(QStringLiteral("Couldn\u2019t load participants"), AppFonts::inter(11), Theme::danger));
        auto* retry = new TextButton(QStringLiteral("Retry"), AppFonts::inter(11, QFont::Medium), Theme::green);
        connect(retry, &QAbstractButton::clicked, this, [this, slug] { auto load = m_vm.loadProjectRoster(slug, true); });
        row->addWidget(retry);
        m_retryButtons.insert(slug, retry);
        QWidget* box = indented(line);
        box->setToolTip(m_vm.projectRosterErrors().value(slug));
        column->addWidget(box);
        break;
    }
    case RosterBlock::Empty:
        column->addWidget(
            indented(textLabel(QStringLiteral("Empty \u2014 hire someone into it"), AppFonts::inter(11), Theme::textFaint)));
        break;
    case RosterBlock::List:
        for (const ProjectMember& member : m_vm.projectRosters().value(slug))
            column->addWidget(projectMemberRow(slug, member));
        break;
    }
    return block;
}

SidebarRow* AgentSidebarView::projectMemberRow(const QString& projectSlug, const ProjectMember& member)
{
    auto* row = new SidebarRow;
    const std::optional<QString> identity = participantId(member);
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
                                      [this, copy] { return participantMenu(copy); }, true));
        row->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(row, &QWidget::customContextMenuRequested, this, [this, row, copy](const QPoint& pos) {
            if (QMenu* menu = participantMenu(copy))
                popUp(menu, row->mapToGlobal(pos));
        });
    }
    m_participantRows.insert(memberKey(projectSlug, member.id), row);
    return row;
}

SymbolButton* AgentSidebarView::menuButton(const QString& symbol, const QString& help, std::function<QMenu*()> build,
                                           bool agentMenu, qreal points)
{
    auto* button = new SymbolButton(symbol, points, {18, 20});
    button->setColor(Theme::textFaint);
    button->setToolTip(help);
    if (agentMenu)
        button->setEnabled(!m_vm.deletingAgentId().has_value());
    connect(button, &QAbstractButton::clicked, this, [this, button, build] {
        if (QMenu* menu = build())
            popUp(menu, button->mapToGlobal(QPoint(0, button->height())));
    });
    return button;
}

void AgentSidebarView::popUp(QMenu* menu, const QPoint& globalPos)
{
    if (m_openMenu)
        m_openMenu->close();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    m_openMenu = menu;
    menu->popup(globalPos);
}

WorkerRunViewModel& AgentSidebarView::runModelFor(const QString& agentId)
{
    auto it = m_runModels.find(agentId);
    if (it == m_runModels.end())
        it = m_runModels.insert(agentId, new WorkerRunViewModel(agentId, m_vm.agentService().api(), nullptr, this));
    return **it;
}

WorkerRunViewModel* AgentSidebarView::runModel(const QString& agentId) const
{
    return m_runModels.value(agentId, nullptr);
}

void AgentSidebarView::syncSelection()
{
    // Selection changes repaint the rows without rebuilding them.
    for (const SidebarSection& section : visibleSections())
        for (const SidebarItem& item : section.items)
            if (SidebarRow* row = m_itemRows.value(item.id()))
                row->setSelected(isSelected(item));
    const std::optional<QString> selected = m_vm.selectedId();
    for (auto it = m_memberRows.cbegin(); it != m_memberRows.cend(); ++it)
        it.value()->setSelected(selected && it.key().section(QLatin1Char('\n'), 1) == *selected);
    for (SidebarRow* row : std::as_const(m_participantRows)) {
        const QVariant identity = row->property("orvIdentity");
        row->setSelected(selected && identity.isValid() && identity.toString() == *selected);
    }
}

void AgentSidebarView::syncOverlay()
{
    const std::optional<QString>& error = m_vm.error();
    const bool errorLine = error && !m_vm.agents().isEmpty();
    m_errorLine->setText(errorLine ? *error : QString());
    if (m_errorLineBox->isHidden() == errorLine) {
        m_errorLineBox->setVisible(errorLine);
        m_column->activate(); // the list moves now, so the overlay below lands on it
    }

    const auto overlay = emptyOverlay();
    if (!overlay) {
        m_overlay->hide();
        return;
    }
    auto* label = static_cast<OverlayLabel*>(m_overlay);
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
    return m_itemRows.value(identity, nullptr);
}

SidebarRow* AgentSidebarView::memberRowFor(const QString& teamSlug, const QString& agentId) const
{
    return m_memberRows.value(memberKey(teamSlug, agentId), nullptr);
}

SidebarRow* AgentSidebarView::participantRowFor(const QString& projectSlug, const QString& memberId) const
{
    return m_participantRows.value(memberKey(projectSlug, memberId), nullptr);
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
    return m_sectionHeaders.value(sectionId, nullptr);
}

QAbstractButton* AgentSidebarView::retryButton(const QString& projectSlug) const
{
    return m_retryButtons.value(projectSlug, nullptr);
}

// ---- Menus ---------------------------------------------------------------------------------

QMenu* AgentSidebarView::contextMenu(const SidebarItem& item)
{
    if (item.team())
        return nullptr;
    auto* menu = new QMenu(this);
    const QColor ink = Theme::textPrimary.on(this);
    if (const Project* project = item.project()) {
        const Project copy = *project;
        addEntry(menu, QStringLiteral("Rename"), this, [this, copy] { openProjectRename(copy); }, u"pencil", ink);
        menu->addSeparator();
        addEntry(menu, QStringLiteral("Delete"), this, [this, copy] { openProjectDelete(copy); }, u"trash", ink);
        return menu;
    }
    const Agent agent = *item.agent();
    if (m_vm.isModelChat(agent)) {
        addEntry(menu, QStringLiteral("Rename"), this, [this, agent] { openRename(agent); }, u"pencil", ink);
        menu->addSeparator();
        addEntry(menu, QStringLiteral("Delete"), this, [this, agent] { openDeleteChat(agent); }, u"trash", ink);
    } else {
        addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, agent] { openDeleteAgent(agent.id, agent.name); }, u"trash", ink);
    }
    return menu;
}

QMenu* AgentSidebarView::agentActionsMenu(const Agent& agent)
{
    auto* menu = new QMenu(this);
    menu->setEnabled(!m_vm.deletingAgentId().has_value());
    const Agent copy = agent;
    if (m_vm.isModelChat(agent)) {
        addEntry(menu, QStringLiteral("Rename\u2026"), this, [this, copy] { openRename(copy); });
        menu->addSeparator();
        addEntry(menu, QStringLiteral("Delete chat"), this, [this, copy] { openDeleteChat(copy); });
    } else {
        addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, copy] { openDeleteAgent(copy.id, copy.name); });
    }
    return menu;
}

QMenu* AgentSidebarView::teamAddMenu(const SidebarItem::Team& team)
{
    auto* menu = new QMenu(this);
    const QColor ink = Theme::textPrimary.on(this);
    const QString slug = team.slug;
    const QString label = team.label;
    addEntry(menu, QStringLiteral("Create employee"), this, [this, slug, label] { openAddMember(slug, label); }, u"sparkles", ink);
    addEntry(menu, QStringLiteral("Hire from marketplace"), this, [this, slug, label] { hireFromMarketplaceForTeam(slug, label); }, u"storefront", ink);
    return menu;
}

QMenu* AgentSidebarView::projectAddMenu(const Project& project)
{
    auto* menu = new QMenu(this);
    const QColor ink = Theme::textPrimary.on(this);
    const Project copy = project;
    addEntry(menu, QStringLiteral("Create employee"), this, [this, copy] { m_vm.startCreateAgentForProject(copy.slug, copy.label); }, u"sparkles", ink);
    addEntry(menu, QStringLiteral("Hire from marketplace"), this, [this, copy] { hireFromMarketplaceForProject(copy); }, u"storefront", ink);
    return menu;
}

QMenu* AgentSidebarView::projectActionsMenu(const Project& project)
{
    auto* menu = new QMenu(this);
    const QColor ink = Theme::textPrimary.on(this);
    const Project copy = project;
    addEntry(menu, QStringLiteral("Rename"), this, [this, copy] { openProjectRename(copy); }, u"pencil", ink);
    menu->addSeparator();
    addEntry(menu, QStringLiteral("Delete"), this, [this, copy] { openProjectDelete(copy); }, u"trash", ink);
    return menu;
}

QMenu* AgentSidebarView::memberMenu(const Agent& member, const QString& teamSlug)
{
    auto* menu = new QMenu(this);
    menu->setEnabled(!m_vm.deletingAgentId().has_value());
    const Agent copy = member;
    addEntry(menu, QStringLiteral("Rename\u2026"), this, [this, copy, teamSlug] { openMemberRename(copy, teamSlug); });
    menu->addSeparator();
    addEntry(menu, QStringLiteral("Remove from team"), this, [this, copy, teamSlug] { memberAction(copy.id, QStringLiteral("remove"), teamSlug); });
    addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, copy, teamSlug] {
        openDeleteAgent(copy.id, memberDisplayName(copy.name, teamSlug));
    });
    return menu;
}

QMenu* AgentSidebarView::participantMenu(const ProjectMember& member)
{
    if (!member.agent)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setEnabled(!m_vm.deletingAgentId().has_value());
    const ProjectMember::AgentRef agent = *member.agent;
    addEntry(menu, QStringLiteral("Delete agent\u2026"), this, [this, agent] { openDeleteAgent(agent.id, agent.name); });
    return menu;
}

void AgentSidebarView::hireFromMarketplaceForTeam(const QString& slug, const QString& label)
{
    // Exactly one hire target stands afterwards: this team's.
    m_vm.setPendingCreateProject(std::nullopt);
    m_vm.setPendingHireProject(std::nullopt);
    m_vm.setPendingHireTeam(AgentListViewModel::Target{slug, label});
    m_vm.closeDetailScreens();
    m_vm.setShowingMarketplace(true);
}

void AgentSidebarView::hireFromMarketplaceForProject(const Project& project)
{
    m_vm.setPendingCreateProject(std::nullopt);
    m_vm.setPendingHireTeam(std::nullopt);
    m_vm.setPendingHireProject(AgentListViewModel::Target{project.slug, project.label});
    m_vm.closeDetailScreens();
    m_vm.setShowingMarketplace(true);
}

namespace {

// One change through the team's menu model, then the list reloaded (while it is still there).
QCoro::Task<void> changeTeam(QPointer<AgentListViewModel> vm, APIClient* api, QString slug,
                             std::function<QCoro::Task<void>(TeamMenuViewModel&)> change)
{
    {
        TeamMenuViewModel team(slug, slug, *api);
        auto changed = change(team);
        co_await changed;
    }
    if (vm) {
        auto reload = vm->load();
        co_await reload;
    }
}

} // namespace

void AgentSidebarView::memberAction(const QString& agentId, const QString& action, const QString& teamSlug)
{
    auto task = changeTeam(QPointer<AgentListViewModel>(&m_vm), &m_vm.agentService().api(), teamSlug,
                           [agentId, action](TeamMenuViewModel& team) { return team.memberAction(agentId, action); });
}

// ---- Dialogs -------------------------------------------------------------------------------

void AgentSidebarView::presentDialog(QDialog* dialog)
{
    if (m_openDialog)
        m_openDialog->close();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_openDialog = dialog;
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (m_openDialog == dialog)
            m_openDialog = nullptr;
    });
    dialog->open();
}

void AgentSidebarView::presentPrompt(SidebarPromptDialog* dialog, QString& draft, bool& shown,
                                     std::optional<QString>& target, void (AgentSidebarView::*commit)())
{
    connect(dialog, &SidebarPromptDialog::textEdited, this, [&draft](const QString& t) { draft = t; });
    connect(dialog, &SidebarPromptDialog::confirmed, this, [this, &shown, commit] {
        shown = false;
        (this->*commit)();
    });
    connect(dialog, &SidebarPromptDialog::cancelled, this, [&shown, &target] {
        shown = false;
        target.reset();
    });
    presentDialog(dialog);
}

void AgentSidebarView::presentConfirmation(QMessageBox* box, bool& shown, std::optional<QString>& target,
                                           void (AgentSidebarView::*commit)())
{
    connect(box, &QMessageBox::buttonClicked, this, [this, box, &shown, &target, commit](QAbstractButton* button) {
        shown = false;
        if (box->buttonRole(button) == QMessageBox::DestructiveRole)
            (this->*commit)();
        else
            target.reset();
    });
    presentDialog(box);
}

void AgentSidebarView::openRename(const Agent& agent)
{
    m_dialog.renameText = agent.name;
    m_dialog.renameTargetId = agent.id;
    m_dialog.showRename = true;
    auto* dialog = new SidebarPromptDialog(QStringLiteral("Rename chat"), {}, QStringLiteral("Chat name"),
                                           m_dialog.renameText, QStringLiteral("Rename"), false, this);
    presentPrompt(dialog, m_dialog.renameText, m_dialog.showRename, m_dialog.renameTargetId,
                  &AgentSidebarView::commitRename);
}

namespace {

QMessageBox* confirmation(const QString& title, const QString& message, const QString& destructive, QWidget* parent)
{
    auto* box = new AlertBox(QMessageBox::Warning, title, message, parent);
    box->addAction(destructive, QMessageBox::DestructiveRole);
    box->addAction(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    return box;
}

QString deleteTitle(const QString& shownName)
{
    return QStringLiteral("Delete \u201C") + shownName + QStringLiteral("\u201D?");
}

} // namespace

void AgentSidebarView::openDelete(DeleteTargetKind kind, const QString& id, const QString& shownName,
                                  const QString& message, const QString& destructive)
{
    m_dialog.deleteTargetKind = kind;
    m_dialog.deleteTargetName = shownName;
    m_dialog.deleteTargetId = id;
    m_dialog.showDelete = true;
    auto* box = confirmation(deleteTitle(shownName), message, destructive, this);
    presentConfirmation(box, m_dialog.showDelete, m_dialog.deleteTargetId, &AgentSidebarView::commitDelete);
}

void AgentSidebarView::openDeleteChat(const Agent& agent)
{
    openDelete(DeleteTargetKind::Chat, agent.id, agent.name, QStringLiteral("This removes the chat from your list."),
               QStringLiteral("Delete chat"));
}

void AgentSidebarView::openDeleteAgent(const QString& id, const QString& shownName)
{
    openDelete(DeleteTargetKind::Agent, id, shownName,
               QStringLiteral("Chat history, memory, goals and tasks are permanently deleted. The agent "
                              "is also removed from any team or project. This cannot be undone."),
               QStringLiteral("Delete agent"));
}

void AgentSidebarView::openProjectRename(const Project& project)
{
    m_dialog.projectRenameSlug = project.slug;
    m_dialog.projectRenameText = project.label;
    m_dialog.showProjectRename = true;
    auto* dialog = new SidebarPromptDialog(QStringLiteral("Rename project"), {}, QStringLiteral("Project name"),
                                           m_dialog.projectRenameText, QStringLiteral("Rename"), true, this);
    presentPrompt(dialog, m_dialog.projectRenameText, m_dialog.showProjectRename, m_dialog.projectRenameSlug,
                  &AgentSidebarView::commitProjectRename);
}

void AgentSidebarView::openProjectDelete(const Project& project)
{
    m_dialog.projectDeleteSlug = project.slug;
    m_dialog.projectDeleteName = project.label;
    m_dialog.showProjectDelete = true;
    auto* box = confirmation(deleteTitle(project.label),
                             QStringLiteral("Shared memory, materials and the feed are erased. Your employees and "
                                            "teams stay in the account."),
                             QStringLiteral("Delete project"), this);
    presentConfirmation(box, m_dialog.showProjectDelete, m_dialog.projectDeleteSlug,
                        &AgentSidebarView::commitProjectDelete);
}

void AgentSidebarView::openAddMember(const QString& slug, const QString& label)
{
    m_dialog.addMemberTeamSlug = slug;
    m_dialog.addMemberTeamLabel = label;
    m_dialog.addMemberBrief.clear();
    m_dialog.showAddMember = true;
    auto* dialog = new SidebarPromptDialog(
        QStringLiteral("New teammate \u2014 ") + label,
        QStringLiteral("AI will generate the employee and add them to the team (takes about a minute)."),
        QStringLiteral("Describe the teammate\u2026"), QString(), QStringLiteral("Create"), false, this);
    presentPrompt(dialog, m_dialog.addMemberBrief, m_dialog.showAddMember, m_dialog.addMemberTeamSlug,
                  &AgentSidebarView::commitAddMember);
}

void AgentSidebarView::openMemberRename(const Agent& member, const QString& teamSlug)
{
    m_dialog.memberRenameId = member.id;
    m_dialog.memberRenameSlug = teamSlug;
    m_dialog.memberRenameDraft = memberDisplayName(member.name, teamSlug);
    m_dialog.showMemberRename = true;
    auto* dialog = new SidebarPromptDialog(QStringLiteral("Rename teammate"), {}, QStringLiteral("Handle"),
                                           m_dialog.memberRenameDraft, QStringLiteral("Rename"), false, this);
    presentPrompt(dialog, m_dialog.memberRenameDraft, m_dialog.showMemberRename, m_dialog.memberRenameId,
                  &AgentSidebarView::commitMemberRename);
}

void AgentSidebarView::syncErrorBoxes()
{
    auto sync = [this](QPointer<AlertBox>& box, const std::optional<QString>& error, const QString& title,
                       std::function<void()> clear) {
        if (!error) {
            if (box)
                box->close();
            return;
        }
        if (box) {
            box->setMessage(*error);
            return;
        }
        auto* message = new AlertBox(QMessageBox::Warning, title,
                                     error->isEmpty() ? QStringLiteral("Please try again.") : *error, this);
        message->addAction(QStringLiteral("OK"), QMessageBox::RejectRole);
        message->setAttribute(Qt::WA_DeleteOnClose);
        // Any dismissal clears the error.
        connect(message, &QMessageBox::finished, this, [&box, clear] {
            box = nullptr;
            clear();
        });
        box = message;
        message->open();
    };
    sync(m_projectErrorBox, m_vm.projectActionError(), QStringLiteral("Project action failed"),
         [vm = QPointer<AgentListViewModel>(&m_vm)] {
             if (vm)
                 vm->setProjectActionError(std::nullopt);
         });
    sync(m_agentErrorBox, m_vm.agentActionError(), QStringLiteral("Couldn\u2019t delete agent"),
         [vm = QPointer<AgentListViewModel>(&m_vm)] {
             if (vm)
                 vm->setAgentActionError(std::nullopt);
         });
}

// ---- Confirming actions --------------------------------------------------------------------

void AgentSidebarView::commitRename()
{
    if (!m_dialog.renameTargetId)
        return;
    const QString id = *m_dialog.renameTargetId;
    const QString text = m_dialog.renameText;
    m_dialog.renameTargetId.reset();
    auto task = m_vm.rename(id, text);
}

void AgentSidebarView::commitDelete()
{
    if (!m_dialog.deleteTargetId)
        return;
    const QString id = *m_dialog.deleteTargetId;
    const DeleteTargetKind kind = m_dialog.deleteTargetKind;
    m_dialog.deleteTargetId.reset();
    if (kind == DeleteTargetKind::Chat) {
        auto task = m_vm.deleteChat(id);
    } else {
        auto task = m_vm.deleteAgent(id);
    }
}

void AgentSidebarView::commitProjectRename()
{
    if (!m_dialog.projectRenameSlug)
        return;
    const QString slug = *m_dialog.projectRenameSlug;
    const QString text = m_dialog.projectRenameText;
    m_dialog.projectRenameSlug.reset();
    auto task = m_vm.renameProject(slug, text);
}

void AgentSidebarView::commitProjectDelete()
{
    if (!m_dialog.projectDeleteSlug)
        return;
    const QString slug = *m_dialog.projectDeleteSlug;
    m_dialog.projectDeleteSlug.reset();
    auto task = m_vm.deleteProject(slug);
}

void AgentSidebarView::commitMemberRename()
{
    if (!m_dialog.memberRenameId)
        return;
    const QString id = *m_dialog.memberRenameId;
    const QString slug = m_dialog.memberRenameSlug;
    const QString handle = m_dialog.memberRenameDraft.trimmed();
    m_dialog.memberRenameId.reset();
    if (handle.isEmpty())
        return;
    auto task = changeTeam(QPointer<AgentListViewModel>(&m_vm), &m_vm.agentService().api(), slug,
                           [id, handle](TeamMenuViewModel& team) { return team.renameMember(id, handle); });
}

void AgentSidebarView::commitAddMember()
{
    if (!m_dialog.addMemberTeamSlug)
        return;
    const QString slug = *m_dialog.addMemberTeamSlug;
    m_dialog.addMemberTeamSlug.reset();
    const QString brief = m_dialog.addMemberBrief.trimmed();
    if (brief.isEmpty())
        return;
    auto task = m_vm.addTeamMember(slug, brief);
}
