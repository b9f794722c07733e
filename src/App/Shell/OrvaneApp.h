#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

class APIClient;
class QAction;
class QMainWindow;
class RootView;
class SessionViewModel;

// The application: the one session, the theme preference, the fonts, the main window with
// the root view and the single settings window, and the menu commands.
//
// Quitting never cuts off a message or a file on its way: while a chat model of the main
// view has a send, an upload or a stop request in flight, a quit (the last window closed,
// "Quit Varnel") hides the main window and waits until that work settles, then quits.
// Each request ends by itself (answer, failure or its time-out), so the wait ends too.
class OrvaneApp : public QObject {
    Q_OBJECT
public:
    static constexpr int minimumWidth = 440;
    static constexpr int minimumHeight = 560;
    static constexpr int defaultWidth = 1280;
    static constexpr int defaultHeight = 820;
    static constexpr int settingsWidth = 880;
    static constexpr int settingsHeight = 660;
    // The start task waits at most this long for the first frame.
    static constexpr int startWithoutFrameMs = 250;

    // On the application's shared client; tests pass a client of their own.
    explicit OrvaneApp(APIClient& api);
    OrvaneApp();
    ~OrvaneApp() override;

    // The name the desktop knows the application by: its desktop entry is
    // "<desktopFileName>.desktop", and that entry's StartupWMClass is the class of the windows
    // (the application's name), so the desktop groups them under the launcher's icon.
    static inline const QString desktopFileName = QStringLiteral("orvane");
    // Names the application before the first window: the scope of its settings, its version,
    // its windows' class and its desktop entry.
    static void nameApplication();
    // Process-wide setup before the first window: fonts, style, default font.
    static void prepareApplication();

    // The main window's first place: the default size where the screen's available area has
    // room for it and the frame around it, else that area less the frame (a small screen, or
    // a scale factor that shrinks it), centred in the area. The minimum size gives way where
    // the area is smaller still, so the whole window, footer included, is on the screen.
    struct FirstPlace {
        QRect geometry; // of the window's content
        QSize minimum;
    };
    static FirstPlace firstPlace(const QRect& available, const QMargins& frame);

    // Shows the main window and, once its first frame is on screen, runs the start task (the
    // update badge and the session's start-up load).
    void show();
    // Opens the settings window, or brings it to the front when it is open.
    void openSettings();
    // "About …": the brand orb, the name and the version; one box at a time.
    void showAbout();
    QWidget* aboutBox() const { return m_aboutBox; }
    // A URL the application was asked to open: handed to the Google sign-in.
    void openURL(const QUrl& url);

    SessionViewModel& session() const { return *m_session; }
    QMainWindow* mainWindow() const { return m_mainWindow.get(); }
    RootView* rootView() const { return m_root; }
    QWidget* settingsWindow() const { return m_settingsWindow; }
    QAction* settingsAction() const { return m_settingsAction; }
    // "Check for Updates…": a forced check of the update feed (AppUpdater).
    QAction* checkForUpdatesAction() const { return m_checkForUpdatesAction; }

Q_SIGNALS:
    // A quit waits for work in flight to settle.
    void quitDeferred();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void placeFirstWindow();
    QCoro::Task<void> start();
    // Whether a quit has to wait for work in flight; if so, the quit follows once it settled.
    bool deferQuit();

    std::unique_ptr<SessionViewModel> m_session;
    std::unique_ptr<QMainWindow> m_mainWindow;
    RootView* m_root = nullptr;
    QPointer<QWidget> m_settingsWindow;
    QPointer<QWidget> m_aboutBox;
    QAction* m_settingsAction = nullptr;
    QAction* m_checkForUpdatesAction = nullptr;
    std::optional<QCoro::Task<void>> m_startTask;
    bool m_quitWaiting = false;
};
