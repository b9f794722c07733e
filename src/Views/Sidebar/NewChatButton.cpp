/*
 * Paints a rounded card with a plus, a caption and a faded pencil, and turns a click into two
 * navigation calls on the view model. The view model is held by reference, so it must outlive the
 * button.
 */
#include "Views/Sidebar/NewChatButton.h"

#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

NewChatButton::NewChatButton(AgentListViewModel& vm, QWidget* parent)
    : QAbstractButton(parent)
    , m_vm(vm)
{
    setText(QStringLiteral("New chat"));
    setFont(AppFonts::inter(12.5, QFont::Medium));
    setFocusPolicy(Qt::NoFocus);
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Closing runs before the composer flag is set, so it cannot act on the composer being
        // opened.
        m_vm.navigation().closeDetailScreens();
        m_vm.navigation().setComposingNewChat(true);
    });
}

QSize NewChatButton::sizeHint() const
{
    return {240, 32};
}

QSize NewChatButton::minimumSizeHint() const
{
    return {100, 32};
}

void NewChatButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset keeps the 1-wide border inside the widget, so its outer half is not cut
    // off.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 11, 11);
    painter.fillPath(shape, Theme::surfaceHi.on(this));
    painter.setPen(QPen(Theme::borderSoft.on(this), 1));
    painter.drawPath(shape);

    const QColor ink = Theme::textPrimary.on(this);
    const qreal mid = height() / 2.0;
    qreal x = 10;
    Symbols::paint(painter, QRectF(x, mid - 6.5, 13, 13), u"plus.circle.fill", ink);
    x += 13 + 7;
    painter.setFont(font());
    painter.setPen(ink);
    // The caption's room ends 7 before the pencil: at width 240, x is 30 and the text gets 182,
    // ending at 212, with the pencil starting at 219.
    painter.drawText(QRectF(x, 0, width() - x - 10 - 11 - 7, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    painter.setOpacity(0.6);
    Symbols::paint(painter, QRectF(width() - 10 - 11, mid - 5.5, 11, 11), u"square.and.pencil", ink);
}
