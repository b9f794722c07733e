#include "Views/Widgets/AlertBox.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

const char* const destructiveProperty = "alertDestructive";

} // namespace

AlertBox::AlertBox(Icon icon, const QString& title, const QString& message, QWidget* parent)
    : QMessageBox(parent)
{
    setIcon(icon);
    setWindowTitle(ShownText::line(title));
    setTextFormat(Qt::PlainText);
    setText(title);
    if (!message.isEmpty())
        setMessage(message);
    titleLabel()->setFont(AppFonts::system(13, QFont::DemiBold));
    applyLook();
}

QLabel* AlertBox::titleLabel() const
{
    return findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

QLabel* AlertBox::messageLabel() const
{
    return findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"));
}

QPushButton* AlertBox::addAction(const QString& text, ButtonRole role)
{
    QPushButton* button = addButton(text, role);
    // Return never confirms by itself: no button is the default.
    button->setAutoDefault(false);
    button->setDefault(false);
    if (role == DestructiveRole)
        button->setProperty(destructiveProperty, true);
    if (role == RejectRole)
        setEscapeButton(button);
    applyLook();
    return button;
}

bool AlertBox::isDestructive(const QAbstractButton* button)
{
    return button && button->property(destructiveProperty).toBool();
}

void AlertBox::setMessage(const QString& message)
{
    setInformativeText(message);
    // A message from the service is shown as it stands, never read as markup.
    if (QLabel* label = messageLabel()) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(AppFonts::system(12));
    }
    fit();
}

int AlertBox::titleBarWidth(const QFont& font, const QString& title)
{
    // The window manager sets the title in a bold face of about the interface's size.
    QFont bold = font;
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(title) + titleBarAllowance;
}

int AlertBox::fittingWidth() const
{
    int width = qMax(bodyWidth, titleBarWidth(font(), windowTitle()));
    if (const QScreen* screen = this->screen())
        width = qMin(width, screen->availableGeometry().width());
    return width;
}

void AlertBox::fit()
{
    // The message box sizes itself when it is shown, whenever a text changes and on every
    // layout request; the width rule is applied over that.
    if (m_fitting || !isVisible() || !layout())
        return;
    m_fitting = true;
    const int width = qMax(this->width(), fittingWidth());
    layout()->activate();
    const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width)
                                                     : layout()->totalMinimumSize().height();
    setFixedSize(width, height);
    m_fitting = false;
}

void AlertBox::applyLook()
{
    for (QAbstractButton* button : buttons()) {
        if (!isDestructive(button))
            continue;
        QPalette look = button->palette();
        look.setColor(QPalette::Button, Theme::danger.on(this));
        look.setColor(QPalette::ButtonText, Theme::inkText.on(this));
        button->setPalette(look);
    }
}

void AlertBox::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), Theme::elev.on(this));
}

bool AlertBox::event(QEvent* event)
{
    const bool handled = QMessageBox::event(event);
    // The message box sizes itself again on every layout request.
    if (event->type() == QEvent::LayoutRequest)
        fit();
    return handled;
}

void AlertBox::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    fit();
}

void AlertBox::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    switch (event->type()) {
    case QEvent::PaletteChange:
        // An appearance switch: the tokens resolve to the other values.
        applyLook();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        fit();
        break;
    default:
        break;
    }
}
