#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTest>

// Opens the menu from its button, as the owner does, and chooses `action` in it; false when
// the menu does not open, the action is disabled (the menu is closed again) or the menu stays.
inline bool choose(QAbstractButton* button, QMenu* menu, QAction* action)
{
    QTest::mouseClick(button, Qt::LeftButton);
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        return false;
    if (!action->isEnabled()) {
        menu->close();
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    return QTest::qWaitFor([menu] { return !menu->isVisible(); }, 2000);
}
