#pragma once

#include "App/Shell/OrvaneApp.h"
#include "Views/Account/AuthView.h"
#include "Views/Settings/SettingsWindowView.h"
#include "Views/Shell/RootView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QTest>

// Driving the settings window through the real application, as the owner does: signing in on
// the sign-in screen, Ctrl+, from the main window, picking from a menu by mouse, clicking a
// control scrolled into view. The void helpers record a test failure and return early; check
// QTest::currentTestFailed() (or the pointer they fill) before going on.

// The settings window on screen, if one is.
inline SettingsWindowView* shownSettingsWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* settings = qobject_cast<SettingsWindowView*>(w); settings && settings->isVisible())
            return settings;
    return nullptr;
}

// Shows the app, signs in on its sign-in screen with the e-mail address and password typed,
// and waits for the main screen.
inline void signInThroughTheApp(OrvaneApp& app, const QString& email, const QString& password)
{
    app.show();
    QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
    auto* auth = qobject_cast<AuthView*>(app.rootView()->content());
    QVERIFY(auth);
    QTest::keyClicks(auth->emailField(), email);
    QTest::keyClicks(auth->passwordField(), password);
    QTest::keyClick(auth->passwordField(), Qt::Key_Return);
    QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::Main);
}

// The seeded owner most tests sign in as.
inline void signInAsMayaThroughTheApp(OrvaneApp& app)
{
    signInThroughTheApp(app, QStringLiteral("maya.lindqvist@example.com"), QStringLiteral("orvane-demo-7421"));
}

// Ctrl+, in the active main window; `window` is the settings window once it is shown.
inline void openSettingsWithShortcut(OrvaneApp& app, SettingsWindowView*& window)
{
    window = nullptr;
    app.mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(app.mainWindow()));
    QTest::keyClick(app.mainWindow(), Qt::Key_Comma, Qt::ControlModifier);
    QTRY_VERIFY(shownSettingsWindow());
    window = shownSettingsWindow();
}

// Opens the combo box's list and clicks the entry with this text.
inline void pickFromMenu(QComboBox* menu, const QString& name)
{
    const int index = menu->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    menu->showPopup();
    QTRY_VERIFY(menu->view()->isVisible());
    QAbstractItemView* list = menu->view();
    const QRect item = list->visualRect(list->model()->index(index, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    QTRY_VERIFY(!menu->view()->isVisible());
}

// Brings the widget into its scroll area's view and clicks it.
inline void clickInView(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(widget);
            break;
        }
    QTest::mouseClick(widget, Qt::LeftButton);
}
