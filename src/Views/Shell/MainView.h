#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Account/User.h"
#include "Models/Shell/AdaptiveSidebar.h"
#include "ViewModels/Shell/MainWindowModels.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/SidePanel/SidePanelHost.h"
#include "Views/Widgets/TokenLabel.h"

#include <QCoroTask>
#include <QPushButton>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AgentSidebarView;
class ChatModelStore;
class ProjectModelStore;
class DirectoryNotificationRouter;
class FullSizeContentWindow;
class GridBackground;
class SessionViewModel;
class SidePanelModel;
class SymbolButton;

// The content of the main window while a user is signed in: the sidebar column (its
// chrome row with the sidebar and marketplace buttons, the directory sidebar, the usage
// card and the account footer), the detail area routed by the directory's state, and the
// side panel at the trailing edge. It owns the directory model and the side panel model
// for as long as the user stays signed in, runs the directory's start-up load when it
// comes on screen, answers the application's in-process notifications and asks the
// session to keep itself warm.
//
// The sidebar collapses by itself when the window becomes narrower than 720 points and
// comes back when it widens again, unless the user toggled it in between; the collapsed
// state is kept in "qx-sidebar-collapsed", the side panel's width in
// "qx-browser-panel-width".
class MainView : public QWidget {
    Q_OBJECT
public:
    static constexpr int sidebarWidth = 280;
    static constexpr int animationMs = 200;

    // The detail area's screen, as the directory's state routes it.
    // The screen beside the sidebar: the one the directory asks for, or none.
    using DetailKind = DirectoryNavigation::DetailScreen;

    // Of the session's user, its models made by `models`.
    MainView(SessionViewModel& session, MainWindowModels models, User user, QWidget* parent = nullptr);
    ~MainView() override;

    const User& user() const { return m_user; }
    // A newer record of the same signed-in user.
    void setUser(const User& user);

    AgentListViewModel& agentsVM() const { return *m_agentsVM; }
    SidePanelModel& sidePanel() const { return *m_sidePanel; }
    // The chat models of the session, kept across chat switches.
    ChatModelStore& chatModels() const { return *m_chatModels; }
    // The project screens' models of the session, kept across project and tab switches.
    ProjectModelStore& projectModels() const { return *m_projectModels; }

    // ---- Sidebar and chrome -------------------------------------------------------------

    bool sidebarCollapsed() const;
    // Hides or shows the sidebar column (animated unless motion is reduced).
    void setSidebarCollapsed(bool collapsed);
    const AdaptiveSidebar& adaptiveSidebar() const { return m_adaptive; }
    qreal trafficLightCenterY() const { return m_trafficLightCenterY; }
    bool isFullscreen() const { return m_isFullscreen; }
    // What the window reports (FullSizeContentWindow); tests set them too. A reported
    // centre means the window's title-bar buttons lie over the content.
    void setTrafficLightCenterY(qreal y);
    void setFullscreen(bool fullscreen);
    // Whether the chrome rows keep clear of title-bar buttons over the content: only for a
    // window that reported where its buttons are, and not in full screen. A window that
    // keeps its platform frame (so here) has none in the content.
    bool hasTitleBarButtons() const;

    // The version shown in the footer: the application's version, else "—".
    static QString appVersion();

    // ---- Layout -------------------------------------------------------------------------

    // The width the detail area has beside the sidebar column (never negative).
    qreal availableWidth() const;
    // The room the detail area leaves at its trailing side for the side panel.
    qreal sidePanelReserve() const;

    // ---- Detail area --------------------------------------------------------------------

    DetailKind detailKind() const { return m_detailKind; }
    QWidget* detailScreen() const { return m_detailScreen; }
    // Routes the detail area now instead of at the next turn of the event loop.
    void syncDetailNow();
    // The first message waiting for the chat that opens next; taken once.
    std::optional<QString> consumePendingMessage();

    // ---- Widgets (tests drive them) ------------------------------------------------------

    AgentSidebarView* sidebar() const { return m_sidebar; }
    QWidget* sidebarColumn() const { return m_sidebarColumn; }
    QWidget* sidebarChromeRow() const { return m_columnChrome; }
    // The floating chrome row; null while the sidebar shows.
    QWidget* windowChrome() const { return m_windowChrome; }
    SymbolButton* sidebarToggle() const;
    SymbolButton* marketplaceButton() const;
    SymbolButton* settingsButton() const { return m_settingsButton; }
    SidePanelHost* sidePanelHost() const { return m_sidePanelHost; }
    // The footer's name line ("Account" without a full name), e-mail and version.
    TokenLabel* accountLabel() const { return m_nameLabel; }
    TokenLabel* emailLabel() const { return m_emailLabel; }
    TokenLabel* versionLabel() const { return m_versionLabel; }
    // Signs out. The main window shows no sign-out control of its own (the settings
    // window's profile page carries it); this hidden button keeps the way out drivable.
    QPushButton* signOutButton() const { return m_signOut; }

    // How the settings window is opened: by default the window's "Settings…" command.
    void setOpenSettings(std::function<void()> open);
    // Qt has no system-wide reduce-motion setting; nothing sets this but tests.
    void setReduceMotion(bool reduce) { m_reduceMotion = reduce; }

Q_SIGNALS:
    void detailChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSidebarColumn();
    QWidget* buildChromeRow(bool floating);
    QWidget* buildFooter();
    void syncChromeRows();
    void relayout();
    void applyAdaptiveRule();
    void animateSidebar(bool collapsed);
    void toggleFromColumn();
    void toggleFromFloating();
    void openMarketplace();
    void openSettings();
    void scheduleDetailSync();
    void syncDetail();
    void syncSidePanel();
    void syncSidePanelExpansion();
    // Moves `value` to `target` over `animation`, or at once when motion is reduced or the
    // window is not shown.
    void animatePanel(QVariantAnimation& animation, qreal& value, qreal target);
    void removeClosedSidePanel();
    void subscribe();
    void onTabChanged();
    QCoro::Task<void> start();
    // Signs the session out on the next turn of the event loop (a 401 from a model).
    std::function<void()> signOutLater();
    void keepWarm();

    SessionViewModel& m_session;
    MainWindowModels m_models;
    User m_user;
    std::unique_ptr<AgentListViewModel> m_agentsVM;
    SidePanelModel* m_sidePanel;
    // Declared after the models it acts on: it goes first.
    std::unique_ptr<DirectoryNotificationRouter> m_notifications;
    // The session's chat models, kept across chat switches.
    std::unique_ptr<ChatModelStore> m_chatModels;
    // The session's project models; they go before the directory they tell.
    std::unique_ptr<ProjectModelStore> m_projectModels;
    AdaptiveSidebar m_adaptive;
    qreal m_trafficLightCenterY = 14;
    bool m_titleBarButtonsInContent = false;
    bool m_isFullscreen = false;
    bool m_reduceMotion = false;
    bool m_started = false;
    bool m_laidOut = false;
    qreal m_lastWidth = -1;
    std::function<void()> m_openSettings;

    GridBackground* m_background = nullptr;
    QWidget* m_sidebarColumn = nullptr;
    QWidget* m_columnChrome = nullptr;
    QPointer<QWidget> m_windowChrome;
    AgentSidebarView* m_sidebar = nullptr;
    SymbolButton* m_settingsButton = nullptr;
    TokenLabel* m_nameLabel = nullptr;
    TokenLabel* m_emailLabel = nullptr;
    TokenLabel* m_versionLabel = nullptr;
    class AvatarView* m_footerAvatar = nullptr;
    QPushButton* m_signOut = nullptr;
    QWidget* m_detail = nullptr;
    QPointer<QWidget> m_detailScreen;
    DetailKind m_detailKind = DetailKind::None;
    QString m_detailKey;
    bool m_detailSyncPending = false;
    QPointer<SidePanelHost> m_sidePanelHost;
    FullSizeContentWindow* m_windowProbe = nullptr;

    // The sidebar column's visible fraction while it slides in or out.
    qreal m_sidebarShown = 1;
    QVariantAnimation m_sidebarSlide;
    // The side panel's visible fraction while it slides in or out, and how far it has grown
    // over the detail area (0 its own width, 1 expanded).
    qreal m_panelShown = 0;
    qreal m_panelExpansion = 0;
    QVariantAnimation m_panelSlide;
    QVariantAnimation m_panelGrowth;

    Lifetime m_lifetime;
};
