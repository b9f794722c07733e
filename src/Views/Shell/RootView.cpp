/*
 * Maps the session's status to one of three screens and swaps the child widget to match. The
 * constructor runs sync() once and stateChanged runs it again; it either passes the current user
 * record to the existing main view or deletes the old screen and builds the next. The splash is a
 * separate child stacked above the content, so the first real screen is already in place while it
 * fades.
 */
#include "Views/Shell/RootView.h"

#include "Models/Foundation/PerformanceTrace.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Shell/MainView.h"
#include "Views/Account/SplashView.h"
#include "Views/Widgets/Theme.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QVariantAnimation>

RootView::RootView(SessionViewModel& session, MainWindowModels mainWindow, QWidget* parent)
    : QWidget(parent)
    , m_session(session)
    , m_mainWindow(std::move(mainWindow))
{
    // Qt no longer erases the background first, so paintEvent must fill the whole rect.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_session, &SessionViewModel::stateChanged, this, &RootView::sync);
    // A session that is already settled gets no splash. sync() still sees the Splash screen being
    // left, but the null m_splash skips the fade.
    if (m_session.status() == SessionViewModel::Status::Unknown) {
        m_splash = new SplashView(QColor::fromRgb(SplashView::defaultBrandPurple), this);
        m_splash->setGeometry(rect());
        m_splash->show();
    }
    sync();
}

void RootView::sync()
{
    Screen wanted = Screen::Splash;
    switch (m_session.status()) {
    case SessionViewModel::Status::Unknown:
        wanted = Screen::Splash;
        break;
    case SessionViewModel::Status::LoggedOut:
        wanted = Screen::SignIn;
        break;
    case SessionViewModel::Status::LoggedIn:
        wanted = Screen::Main;
        break;
    }
    // A new record for the same signed-in user keeps the main view.
    if (wanted == m_screen && (wanted == Screen::Splash || m_content)) {
        if (auto* main = qobject_cast<MainView*>(m_content.data()); main && m_session.user())
            main->setUser(*m_session.user());
        return;
    }

    // Only the first settling of the session leaves the splash; it never comes back.
    const bool leavingSplash = m_screen == Screen::Splash && wanted != Screen::Splash;
    m_screen = wanted;

    // The delete also nulls the QPointer, so m_content stays empty unless a branch below fills it.
    if (m_content)
        delete m_content.data();
    // Logged in without a user record builds nothing; with m_content null the early return above
    // does not apply, so the next stateChanged tries again.
    if (wanted == Screen::SignIn)
        m_content = new AuthView(m_session, this);
    else if (wanted == Screen::Main && m_session.user())
        m_content = new MainView(m_session, m_mainWindow, *m_session.user(), this);
    if (m_content) {
        m_content->setGeometry(rect());
        m_content->show();
        // The new child was stacked on top and would otherwise cover the splash.
        if (m_splash)
            m_splash->raise();
    }

    if (leavingSplash && m_splash) {
        PerformanceTrace::event("RootContentReady");
        dismissSplash();
    }
}

void RootView::dismissSplash()
{
    if (!m_splash)
        return;
    if (m_reduceMotion) {
        delete m_splash.data();
        return;
    }
    auto* opacity = new QGraphicsOpacityEffect(m_splash);
    m_splash->setGraphicsEffect(opacity);
    auto* fade = new QVariantAnimation(m_splash);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(fadeMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade, &QVariantAnimation::valueChanged, opacity,
            [opacity](const QVariant& value) { opacity->setOpacity(value.toReal()); });
    SplashView* splash = m_splash;
    // Deletion is deferred because the animation emitting this signal is itself a child of the
    // splash.
    connect(fade, &QVariantAnimation::finished, splash, [splash] { splash->deleteLater(); });
    fade->start();
}

void RootView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
    if (m_splash)
        m_splash->setGeometry(rect());
}

void RootView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::bg.on(this));
}
