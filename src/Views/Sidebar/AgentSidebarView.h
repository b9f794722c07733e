#pragma once

#include "Models/Agents/Agent.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/SidebarItem.h"
#include "Models/Agents/SidebarSection.h"
#include "Models/Navigation/SidebarTab.h"
#include "ViewModels/Sidebar/SidebarRowInputs.h"
#include "ViewModels/Sidebar/SidebarRules.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class CreatingAgentPill;
class QLabel;
class QVBoxLayout;
class SidebarRow;
class SidebarDialogs;
class SidebarMenus;
class SidebarRowFactory;
class SidebarRowList;
class SidebarSearchField;
class SidebarTabBar;
class SymbolButton;
class UpdateAvailablePill;
class WorkerRunViewModel;

// The left column of the main window below its chrome row: the tab bar, the creation
// buttons of the current tab, the search field, the scrolling list of the tab's sections
// with their rows (employees, workers, model chats, teams with their members, projects
// with their participants), the empty-state texts, and the update pill at the bottom.
// It draws the directory model and changes it only through the model's fields and
// operations; renames, deletions and team changes go through its dialogs (SidebarDialogs),
// the rows' menus are SidebarMenus, the rows are built by SidebarRowFactory and kept in
// SidebarRowList, and the rules that need no widgets are SidebarRules.
//
// Whenever the model changes (coalesced to one pass per turn of the event loop) or the
// search text changes (at once), the list is brought up to date in place: the list holds
// every entry as data (SidebarEntries) and widgets only for the entries near its viewport,
// and only entries whose inputs changed are built anew; a worker row's run state outlives
// its row.
class AgentSidebarView : public QWidget {
    Q_OBJECT
public:
    static inline const QString collapsedSectionsKey = AgentListViewModel::collapsedSectionsKey;
    static inline const QString expandedTeamsKey = AgentListViewModel::expandedTeamsKey;

    using EmptyOverlay = SidebarRules::EmptyOverlay;

    using RosterBlock = SidebarRules::RosterBlock;

    explicit AgentSidebarView(AgentListViewModel& vm, QWidget* parent = nullptr);
    ~AgentSidebarView() override;

    AgentListViewModel& model() const { return m_vm; }

    // ---- State of this sidebar ---------------------------------------------------------

    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QList<SidebarSection> visibleSections() const;
    QStringList flatIds() const;
    void moveSelection(int step);
    QSet<QString> collapsed() const;
    void toggleCollapse(const QString& sectionId);
    QSet<QString> expandedTeams() const;
    void toggleTeam(const QString& slug);
    bool isSelected(const SidebarItem& item) const;
    // What covers the list, given whether the search leaves nothing to show.
    std::optional<EmptyOverlay> emptyOverlay(bool nothingVisible) const;
    RosterBlock rosterBlock(const QString& projectSlug) const;
    // Whether the entry's row stands for the selection (the selected agent, team, member or
    // participant, or the open project).
    bool isSelected(const SidebarRowInputs& inputs) const;

    // The version the update pill announces; nothing hides the pill.
    void setAvailableVersion(const std::optional<QString>& version);

    // The rows' menus, and the rename, delete and add-teammate flows with their dialogs.
    SidebarMenus& menus() const { return *m_menus; }
    SidebarDialogs& dialogs() const { return *m_dialogs; }

    // ---- Widgets (tests drive them) -----------------------------------------------------

    SidebarTabBar* tabBar() const { return m_tabBar; }
    SidebarSearchField* searchField() const { return m_search; }
    QWidget* createButtons() const { return m_createRow; }
    CreatingAgentPill* creatingPill() const { return m_creatingPill; }
    UpdateAvailablePill* updatePill() const { return m_updatePill; }
    // The row of an item by its identity.
    SidebarRow* rowFor(const QString& identity) const;
    SidebarRow* memberRowFor(const QString& teamSlug, const QString& agentId) const;
    SidebarRow* participantRowFor(const QString& projectSlug, const QString& memberId) const;
    // Where an item's row stands in the list's content, whether or not it has a widget now
    // (only rows near the viewport have one).
    std::optional<QRect> placeOf(const QString& identity) const;
    // The menu or expand buttons inside an item's row, by symbol ("ellipsis", "plus",
    // "chevron.down") or the run button's model.
    SymbolButton* rowButton(const QString& identity, const QString& symbol) const;
    SymbolButton* memberMenuButton(const QString& teamSlug, const QString& agentId) const;
    QAbstractButton* sectionHeader(const QString& sectionId) const;
    QAbstractButton* retryButton(const QString& projectSlug) const;
    WorkerRunViewModel* runModel(const QString& agentId) const;
    // The text over the list, empty when none shows.
    QString overlayText() const;
    // The directory's error above the list, empty when none shows.
    QString errorLineText() const;
    bool showsLoadingSpinner() const;
    // The menu a row's button or context click popped up last, while it is open.
    QMenu* openMenu() const;

    // Brings the rows up to date now instead of at the next turn of the event loop.
    void rebuildNow();

Q_SIGNALS:
    // The update pill was clicked (the sidebar then runs the application's update check).
    void updateRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildFrame();
    void syncTop();
    void syncSelection();
    void syncOverlay();
    void syncOverlay(bool nothingVisible);
    void scheduleRebuild();
    // What asks for a rebuild: a keystroke in the search field, or anything else.
    enum class RebuildCause { Search, Other };
    void rebuildList(RebuildCause cause = RebuildCause::Other);
    void runStartTask();

    AgentListViewModel& m_vm;
    QString m_searchText;
    SidebarDialogs* m_dialogs = nullptr;
    SidebarMenus* m_menus = nullptr;
    SidebarRowFactory* m_rows = nullptr;
    std::optional<QString> m_availableVersion;

    QVBoxLayout* m_column = nullptr;
    SidebarTabBar* m_tabBar = nullptr;
    QWidget* m_createRow = nullptr;
    CreatingAgentPill* m_creatingPill = nullptr;
    QWidget* m_creatingPillBox = nullptr;
    SidebarSearchField* m_search = nullptr;
    SidebarRowList* m_list = nullptr;
    QLabel* m_overlay = nullptr;
    QLabel* m_errorLine = nullptr;
    QWidget* m_errorLineBox = nullptr;
    UpdateAvailablePill* m_updatePill = nullptr;
    QWidget* m_updatePillBox = nullptr;

    bool m_rebuildPending = false;
    bool m_loadingSpinner = false;
};
