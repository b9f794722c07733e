/*
 * Stacks three labels in a column over a painted surface, so that the whole button is one click
 * target. The labels hold the texts and the getters read them back from there; the row keeps no
 * copy of its own. Size questions go to the column layout, because the height depends on how the
 * body and action wrap at a given width.
 */
#include "Views/Projects/ProjectAttentionRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal frameRadius = 11;

} // namespace

// The labels start without a parent; adding them to the column, which is installed on this row,
// makes them its children and so ties their lifetime to it.
ProjectAttentionRow::ProjectAttentionRow(const QString& caption, const QString& body, const QFont& bodyFont,
                                         const QString& action, QWidget* parent)
    : QAbstractButton(parent)
    , m_caption(new ThemedLabel(caption, AppFonts::mono(9.5, QFont::Bold), Theme::textSecondary))
    , m_body(new ThemedLabel(body, bodyFont, Theme::textPrimary))
    , m_action(new ThemedLabel(action, AppFonts::inter(11), Theme::accent))
{
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(3);
    m_body->setWordWrap(true);
    m_action->setWordWrap(true);
    for (ThemedLabel* label : {m_caption, m_body, m_action}) {
        // The row takes the clicks on its texts.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString ProjectAttentionRow::caption() const
{
    return m_caption->text();
}

QString ProjectAttentionRow::body() const
{
    return m_body->text();
}

QString ProjectAttentionRow::actionText() const
{
    return m_action->text();
}

QSize ProjectAttentionRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize ProjectAttentionRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

// The width includes the column's margins: at 300 the labels wrap within 276.
int ProjectAttentionRow::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

void ProjectAttentionRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget; on the bare rectangle its outer half would be clipped.
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), frameRadius, frameRadius);
    painter.fillPath(frame, Theme::actionSurface.on(this));
    painter.setPen(QPen(Theme::actionBorder.on(this), 1));
    painter.drawPath(frame);
}
