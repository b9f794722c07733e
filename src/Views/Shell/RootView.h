#pragma once

#include "ViewModels/Shell/MainWindowModels.h"
#include "Views/Account/SplashView.h"

#include <QPointer>
#include <QWidget>

class SessionViewModel;

// The whole content of the main window: the splash until the session settles, then the
// sign-in screen while nobody is signed in and the main view for a signed-in user. The splash
// fades out over 0.18 s when it leaves (at once with reduced motion); the change between
// signed out and signed in is not animated. Each change of screen builds the new screen anew.
class RootView : public QWidget {
    Q_OBJECT
public:
    enum class Screen { Splash, SignIn, Main };
    Q_ENUM(Screen)

    static constexpr int fadeMs = 180;

    // The main view's models are made by `mainWindow`.
    RootView(SessionViewModel& session, MainWindowModels mainWindow, QWidget* parent = nullptr);

    Screen screen() const { return m_screen; }
    // The sign-in screen or the main view; nothing while the splash shows.
    QWidget* content() const { return m_content; }
    // The splash while it shows or fades out.
    SplashView* splash() const { return m_splash; }

    // Qt has no system-wide reduce-motion setting; nothing sets this but tests.
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce) { m_reduceMotion = reduce; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    void dismissSplash();

    SessionViewModel& m_session;
    MainWindowModels m_mainWindow;
    Screen m_screen = Screen::Splash;
    QPointer<QWidget> m_content;
    QPointer<SplashView> m_splash;
    bool m_reduceMotion = false;
};
