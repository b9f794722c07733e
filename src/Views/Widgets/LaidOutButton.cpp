#include "Views/Widgets/LaidOutButton.h"

#include <QLayout>

LaidOutButton::LaidOutButton(QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Its labels draw in their own colours: a label takes its text colour from the background
    // role it inherits, and a button's (Button) would give it the button text colour.
    setBackgroundRole(QPalette::Window);
    setForegroundRole(QPalette::WindowText);
    // A button's own policy would keep it one line tall.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QSize LaidOutButton::sizeHint() const
{
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

QSize LaidOutButton::minimumSizeHint() const
{
    return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
}

bool LaidOutButton::hasHeightForWidth() const
{
    return layout() && layout()->hasHeightForWidth();
}

int LaidOutButton::heightForWidth(int width) const
{
    return layout() ? layout()->heightForWidth(width) : -1;
}

void LaidOutButton::passClicks(std::initializer_list<QWidget*> children)
{
    for (QWidget* child : children)
        if (child)
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LaidOutButton::paintEvent(QPaintEvent*)
{
}
