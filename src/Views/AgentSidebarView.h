#pragma once

#include "Models/Agent.h"
#include "Models/Project.h"
#include "Models/ProjectMember.h"
#include "Models/SidebarItem.h"
#include "Models/SidebarSection.h"
#include "Models/SidebarTab.h"
#include "Views/AlertBox.h"

#include <QAbstractButton>
#include <QDialog>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AgentListViewModel;
class CreatingAgentPill;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class SidebarRow;
class SidebarPromptDialog;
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
// operations; renames, deletions and team changes go through its dialogs.
//
// The rows are rebuilt from the model whenever it changes (coalesced to one rebuild per
// turn of the event loop); a worker row's run state survives rebuilds.
class AgentSidebarView : public QWidget {
    Q_OBJECT
public:
    static inline const QString collapsedSectionsKey = QStringLiteral("qx-collapsed-sections");
    static inline const QString expandedTeamsKey = QStringLiteral("qx-expanded-teams");

    // What the delete confirmation deletes: a model chat (archived) or an employee.
    enum class DeleteTargetKind { Chat, Agent };

    // The dialogs' state. A pending action is known by its target (an id or slug); the
    // show flags only present the dialogs. Confirming clears the target first, so one
    // dialog can not fire twice.
    struct DialogState {
        std::optional<QString> renameTargetId;
        QString renameText;
        bool showRename = false;
        std::optional<QString> deleteTargetId;
        QString deleteTargetName;
        DeleteTargetKind deleteTargetKind = DeleteTargetKind::Chat;
        bool showDelete = false;
        std::optional<QString> projectRenameSlug;
        QString projectRenameText;
        bool showProjectRename = false;
        std::optional<QString> projectDeleteSlug;
        QString projectDeleteName;
        bool showProjectDelete = false;
        std::optional<QString> addMemberTeamSlug;
        QString addMemberTeamLabel;
        QString addMemberBrief;
        bool showAddMember = false;
        std::optional<QString> memberRenameId;
        QString memberRenameSlug;
        QString memberRenameDraft;
        bool showMemberRename = false;
    };

    // The text laid over the list when there is nothing to show, and how it looks.
    struct EmptyOverlay {
        enum class Look { Error, Prominent, Faint };
        QString text;
        Look look;
        bool operator==(const EmptyOverlay&) const = default;
    };

    // What stands under an expanded project, first case that holds.
    enum class RosterBlock { Loading, Error, Empty, List };

    explicit AgentSidebarView(AgentListViewModel& vm, QWidget* parent = nullptr);
    ~AgentSidebarView() override;

    AgentListViewModel& model() const { return m_vm; }

    // ---- Rules (no widgets) ------------------------------------------------------------

    // The sections narrowed to items whose title (an agent's name, a team's or project's
    // label), lower-cased, contains the query: the search text trimmed of blanks and tabs
    // and lower-cased. Sections left empty are dropped; an empty query keeps all.
    static QList<SidebarSection> visibleSections(const QList<SidebarSection>& sections, const QString& searchText);
    // The identities the arrow keys move through, in display order: collapsed titled
    // sections skipped; an expanded team followed by its members' ids.
    static QStringList flatIds(const QList<SidebarSection>& visible, const QSet<QString>& collapsed,
                               const QSet<QString>& expandedTeams);
    // The selection after one arrow step (-1 up, +1 down), held at the ends; nothing when
    // the list is empty. Without a selection in the list: the first entry going down,
    // the last going up.
    static std::optional<QString> steppedSelection(const QStringList& flatIds, const std::optional<QString>& selected,
                                                   int step);
    // The empty state, first case that holds: the error with no agents; nothing while the
    // first load runs (its spinner shows); "No active employees yet" on the employees tab
    // when it has no sections; "No matches"; then the tab's own text for an empty tab.
    static std::optional<EmptyOverlay> emptyOverlay(SidebarTab tab, const std::optional<QString>& error,
                                                    bool hasAgents, bool isLoading, bool agentsTabEmpty,
                                                    const QString& searchText, bool visibleEmpty);
    // A team member's name as shown (see memberDisplayName in Models).
    static QString memberDisplayName(const QString& name, const QString& teamSlug);
    // The tooltip of an agent row: "Orchestrator", "Employee" or "Worker".
    static QString typeLabel(const Agent& agent);
    // Under a project's label: "No participants yet", "1 participant", "N participants".
    static QString participantLine(const std::optional<qint64>& membersCount);
    // The identity of a participant row: "team:" + slug, else the agent's id.
    static std::optional<QString> participantId(const ProjectMember& member);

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
    std::optional<EmptyOverlay> emptyOverlay() const;
    RosterBlock rosterBlock(const QString& projectSlug) const;
    const DialogState& dialogState() const { return m_dialog; }

    // The version the update pill announces; nothing hides the pill.
    void setAvailableVersion(const std::optional<QString>& version);

    // ---- Menus (built anew each time; the caller pops them up or deletes them) ----------

    // The context menu of a row; null for a team (no context menu).
    QMenu* contextMenu(const SidebarItem& item);
    QMenu* agentActionsMenu(const Agent& agent);
    QMenu* teamAddMenu(const SidebarItem::Team& team);
    QMenu* projectAddMenu(const Project& project);
    QMenu* projectActionsMenu(const Project& project);
    QMenu* memberMenu(const Agent& member, const QString& teamSlug);
    // Null for a participant without an agent.
    QMenu* participantMenu(const ProjectMember& member);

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
    // The dialog on screen (text entry or confirmation), and the two message dialogs.
    QDialog* openDialog() const { return m_openDialog; }
    AlertBox* projectErrorBox() const { return m_projectErrorBox; }
    AlertBox* agentErrorBox() const { return m_agentErrorBox; }
    // The menu a row's button or context click popped up last, while it is open.
    QMenu* openMenu() const { return m_openMenu; }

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
    void scheduleRebuild();
    void rebuildList();
    void runStartTask();

    QWidget* sectionView(const SidebarSection& section);
    void addItemRows(const SidebarItem& item, QVBoxLayout* into);
    SidebarRow* rowButton(const SidebarItem& item);
    void fillAgentRow(SidebarRow* row, const Agent& agent);
    void fillTeamRow(SidebarRow* row, const SidebarItem::Team& team, qint64 unread);
    void fillProjectRow(SidebarRow* row, const Project& project);
    SidebarRow* memberRow(const Agent& member, const QString& teamSlug);
    QWidget* projectMemberRows(const QString& slug);
    SidebarRow* projectMemberRow(const QString& projectSlug, const ProjectMember& member);
    SymbolButton* menuButton(const QString& symbol, const QString& help, std::function<QMenu*()> build,
                             bool agentMenu, qreal points = 10);
    void popUp(QMenu* menu, const QPoint& globalPos);
    WorkerRunViewModel& runModelFor(const QString& agentId);

    // Dialog openers (fill the fields, set the show flag, present the dialog).
    void openRename(const Agent& agent);
    void openDeleteChat(const Agent& agent);
    void openDeleteAgent(const QString& id, const QString& shownName);
    void openProjectRename(const Project& project);
    void openProjectDelete(const Project& project);
    void openAddMember(const QString& slug, const QString& label);
    void openMemberRename(const Agent& member, const QString& teamSlug);
    void openDelete(DeleteTargetKind kind, const QString& id, const QString& shownName, const QString& message,
                    const QString& destructive);
    void presentDialog(QDialog* dialog);
    // Ties a dialog to its state: the draft follows the text, confirming runs `commit`,
    // cancelling drops the target; either way the show flag goes down.
    void presentPrompt(SidebarPromptDialog* dialog, QString& draft, bool& shown, std::optional<QString>& target,
                       void (AgentSidebarView::*commit)());
    void presentConfirmation(QMessageBox* box, bool& shown, std::optional<QString>& target,
                             void (AgentSidebarView::*commit)());
    void syncErrorBoxes();
    void hireFromMarketplaceForTeam(const QString& slug, const QString& label);
    void hireFromMarketplaceForProject(const Project& project);
    void memberAction(const QString& agentId, const QString& action, const QString& teamSlug);

    // The confirming actions.
    void commitRename();
    void commitDelete();
    void commitProjectRename();
    void commitProjectDelete();
    void commitMemberRename();
    void commitAddMember();

    AgentListViewModel& m_vm;
    QString m_searchText;
    DialogState m_dialog;
    std::optional<QString> m_availableVersion;

    QVBoxLayout* m_column = nullptr;
    SidebarTabBar* m_tabBar = nullptr;
    QWidget* m_createRow = nullptr;
    CreatingAgentPill* m_creatingPill = nullptr;
    QWidget* m_creatingPillBox = nullptr;
    SidebarSearchField* m_search = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_listContent = nullptr;
    QVBoxLayout* m_list = nullptr;
    QLabel* m_overlay = nullptr;
    QLabel* m_errorLine = nullptr;
    QWidget* m_errorLineBox = nullptr;
    UpdateAvailablePill* m_updatePill = nullptr;
    QWidget* m_updatePillBox = nullptr;

    bool m_rebuildPending = false;
    bool m_loadingSpinner = false;
    QHash<QString, SidebarRow*> m_itemRows;
    QHash<QString, SidebarRow*> m_memberRows;
    QHash<QString, SidebarRow*> m_participantRows;
    QHash<QString, QAbstractButton*> m_sectionHeaders;
    QHash<QString, QAbstractButton*> m_retryButtons;
    QHash<QString, WorkerRunViewModel*> m_runModels;
    QList<QWidget*> m_listWidgets;

    QPointer<QDialog> m_openDialog;
    QPointer<AlertBox> m_projectErrorBox;
    QPointer<AlertBox> m_agentErrorBox;
    QPointer<QMenu> m_openMenu;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
