#include "App/Shell/OrvaneApp.h"

#include "App/Shell/AppStyle.h"
#include "App/Shell/AppUpdater.h"
#include "App/Shell/DomainsWiring.h"
#include "App/Shell/FirstFrame.h"
#include "App/Shell/SettingsWiring.h"
#include "App/Shell/ShellWiring.h"
#include "Core/Foundation/Config.h"
#include "Models/Foundation/PerformanceTrace.h"
#include "Net/Account/GoogleLoopbackAuthService.h"
#include "Net/Http/APIClient.h"
#include "Services/Account/AppBootstrapService.h"
#include "Services/Account/AuthService.h"
#include "Services/Agents/AgentService.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "ViewModels/ChatScreen/ChatModelStore.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Foundation/LocalFileOpener.h"
#include "ViewModels/Projects/ProjectModelStore.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/AboutBox.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Shell/SettingsPages.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemeMode.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileOpenEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <utility>

namespace {

std::unique_ptr<SessionViewModel> makeSession(APIClient& api)
{
    AuthService auth(api);
    AppBootstrapService bootstrap(auth, AgentService(api));
    bootstrap.setTrace(&PerformanceTrace::begin, &PerformanceTrace::end);
    // Google sign-in opens the consent page in the user's default browser.
    auto google = std::make_shared<GoogleLoopbackAuthService>([](const QUrl& url) { QDesktopServices::openUrl(url); });
    return std::make_unique<SessionViewModel>(auth, std::move(google), std::move(bootstrap));
}

} // namespace

OrvaneApp::OrvaneApp()
    : OrvaneApp(APIClient::shared())
{
}

OrvaneApp::OrvaneApp(APIClient& api)
{
    m_session = makeSession(api);
    prepareApplication();
    // Links in texts open in the user's browser; AddressOpener lets only http(s) through.
    AddressOpener::setOpener([](const QUrl& url) { QDesktopServices::openUrl(url); });
    // Downloaded documents open in the desktop's default application; LocalFileOpener lets
    // only the document cache's copies through.
    LocalFileOpener::setOpener([](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
    // "qx-theme-mode": "gray" is dark, anything else light; the appearance page changes it
    // through ThemeMode, which repaints every open window.
    ThemeMode::shared().apply();

    m_mainWindow = std::make_unique<QMainWindow>();
    m_mainWindow->setWindowTitle(Config::serviceName);
    placeFirstWindow();
    m_root = new RootView(*m_session, mainWindowModels(*m_session));
    m_mainWindow->setCentralWidget(m_root);
    buildMenus();

    qApp->installEventFilter(this);
}

OrvaneApp::~OrvaneApp()
{
    m_quitWaiting = false; // the main view goes with the window: no quit is asked for then
    if (qApp)
        qApp->removeEventFilter(this);
    delete m_settingsWindow.data();
}

void OrvaneApp::nameApplication()
{
    QApplication::setOrganizationName(Config::appName);
    // On X11 the windows' class is the application's name.
    QApplication::setApplicationName(Config::appName);
    QApplication::setApplicationVersion(QStringLiteral(ORVANE_VERSION));
    // On Wayland the windows' application identifier is the desktop entry's name.
    QGuiApplication::setDesktopFileName(desktopFileName);
}

void OrvaneApp::prepareApplication()
{
    AppFonts::registerBundled();
    QApplication::setStyle(new AppStyle);
    QApplication::setFont(AppFonts::inter(13));
}

OrvaneApp::FirstPlace OrvaneApp::firstPlace(const QRect& available, const QMargins& frame)
{
    const QSize room = available.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    const QSize size = QSize(defaultWidth, defaultHeight).boundedTo(room);
    const QSize minimum = QSize(minimumWidth, minimumHeight).boundedTo(room);
    QRect geometry(QPoint(), size);
    // The frame centred in the area, the content inside it.
    QRect outer = geometry.marginsAdded(frame);
    outer.moveCenter(available.center());
    geometry.moveTopLeft(outer.topLeft() + QPoint(frame.left(), frame.top()));
    return {geometry, minimum};
}

void OrvaneApp::placeFirstWindow()
{
    const QScreen* screen = m_mainWindow->screen();
    if (!screen) {
        m_mainWindow->setMinimumSize(minimumWidth, minimumHeight);
        m_mainWindow->resize(defaultWidth, defaultHeight);
        return;
    }
    // The window system's frame is known once the window is on the screen; until then the
    // title bar the style would draw stands for it.
    const int title = m_mainWindow->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const int border = m_mainWindow->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QMargins frame(border, title + border, border, border);
    const FirstPlace place = firstPlace(screen->availableGeometry(), frame);
    m_mainWindow->setMinimumSize(place.minimum);
    m_mainWindow->setGeometry(place.geometry);
}

void OrvaneApp::buildMenus()
{
    // No File menu: the application has no New commands.
    QMenu* app = m_mainWindow->menuBar()->addMenu(Config::serviceName);

    auto* about = app->addAction(QStringLiteral("About %1").arg(Config::serviceName));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, &OrvaneApp::showAbout);

    // A forced check of the update feed, its result in a message box.
    m_checkForUpdatesAction = app->addAction(QStringLiteral("Check for Updates…"));
    m_checkForUpdatesAction->setMenuRole(QAction::ApplicationSpecificRole);
    AppUpdater::connectCheckAction(m_checkForUpdatesAction, m_mainWindow.get());
    // The sidebar's update pill asks for the same check.
    connect(&AppUpdater::badge(), &UpdateBadgeModel::checkRequested, this,
            [window = QPointer<QWidget>(m_mainWindow.get())] { auto check = AppUpdater::checkForUpdates(window.data()); });

    app->addSeparator();
    m_settingsAction = app->addAction(QStringLiteral("Settings…"));
    m_settingsAction->setMenuRole(QAction::PreferencesRole);
    m_settingsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_settingsAction->setShortcutContext(Qt::ApplicationShortcut);
    connect(m_settingsAction, &QAction::triggered, this, &OrvaneApp::openSettings);

    app->addSeparator();
    auto* quit = app->addAction(QStringLiteral("Quit %1").arg(Config::serviceName));
    quit->setMenuRole(QAction::QuitRole);
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

void OrvaneApp::showAbout()
{
    if (m_aboutBox) {
        m_aboutBox->raise();
        m_aboutBox->activateWindow();
        return;
    }
    auto* box = new AboutBox(Config::serviceName, MainView::appVersion(), m_mainWindow.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_aboutBox = box;
    box->open();
}

void OrvaneApp::show()
{
    m_mainWindow->show();
    // The start task's first requests set up the network layer (the TLS library with it):
    // the window's first frame goes out before, and the task starts right after it, or
    // after a moment should the window not be painted (mapped out of sight).
    const auto begin = [this] {
        if (!m_startTask)
            m_startTask.emplace(start());
    };
    FirstFrame::watch(m_mainWindow.get(), begin);
    QTimer::singleShot(startWithoutFrameMs, this, begin);
}

QCoro::Task<void> OrvaneApp::start()
{
    // The update badge first (it returns at once), then the session settles.
    AppUpdater::badge().start();
    co_await m_session->bootstrap();
}

void OrvaneApp::openSettings()
{
    if (!m_settingsWindow) {
        // The window's check runs the menu's, its message over the settings window.
        const auto check = [](QWidget* over) {
            auto checking = AppUpdater::checkForUpdates(over);
            Q_UNUSED(checking);
        };
        auto* window =
            new SettingsWindowView({*m_session, AppUpdater::badge(), check,
                                    SettingsPages::all(domainsModels(*m_session)), settingsModels(*m_session)});
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QStringLiteral("Settings"));
        window->resize(settingsWidth, settingsHeight);
        m_settingsWindow = window;
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

void OrvaneApp::openURL(const QUrl& url)
{
    m_session->googleAuth().handleCallback(url);
}

bool OrvaneApp::deferQuit()
{
    auto* main = qobject_cast<MainView*>(m_root->content());
    ChatModelStore* chats = main ? &main->chatModels() : nullptr;
    ProjectModelStore* projects = main ? &main->projectModels() : nullptr;
    const auto working = [chats = QPointer<ChatModelStore>(chats), projects = QPointer<ProjectModelStore>(projects)] {
        return (chats && chats->hasWorkInFlight()) || (projects && projects->hasWorkInFlight());
    };
    if (!working())
        return false;
    m_mainWindow->hide();
    if (!m_quitWaiting) {
        m_quitWaiting = true;
        // Quits once neither store has a write on its way (or the stores are gone).
        const auto quit = [this, working] {
            if (!working() && std::exchange(m_quitWaiting, false))
                QCoreApplication::quit();
        };
        connect(chats, &ChatModelStore::workSettled, this, quit);
        connect(projects, &ProjectModelStore::workSettled, this, quit);
        connect(chats, &QObject::destroyed, this, [this] {
            if (std::exchange(m_quitWaiting, false))
                QCoreApplication::quit();
        });
        Q_EMIT quitDeferred();
    }
    return true;
}

bool OrvaneApp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::Quit && deferQuit())
        return true;
    if (watched == qApp && event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
        if (url.isValid() && !url.isLocalFile()) {
            openURL(url);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
