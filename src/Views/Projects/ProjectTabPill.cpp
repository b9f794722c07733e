/*
 * Draws a tab button by hand from one number, m_look, which runs from 0 to 1 and blends in the
 * fill, outline, shadow and text colour. setActive() either jumps to the end value or lets the
 * animation feed setLook() step by step. Each step repaints the pill and the area around it on the
 * holder, where paintShadow() draws. badgeSize() serves both sizeHint() and paintEvent(), so the
 * room asked for matches what is drawn.
 */
#include "Views/Projects/ProjectTabPill.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/Motion.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QEasingCurve>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 10;
constexpr int verticalPadding = 7;
constexpr int gap = 6;
constexpr qreal symbolSide = 13; // the symbol at 11 points, as the icon font draws it
constexpr int badgeHeight = 18;
constexpr int badgePadding = 5;
constexpr qreal cornerRadius = 10;
// The active pill's shadow: sRGB (60, 40, 120) at 10 %, radius 7, 2 points down.
constexpr QRgb shadowRgb = qRgb(60, 40, 120);
constexpr qreal shadowOpacity = 0.10;
constexpr qreal shadowRadius = 7;
constexpr QPointF shadowOffset{0, 2};

QFont titleFont()
{
    return AppFonts::inter(12.5, QFont::Bold);
}

QFont badgeFont()
{
    return AppFonts::system(10, QFont::Black);
}

// Blends each channel in a straight line: t 0 gives `from`, 1 gives `to`. The alpha of both is
// dropped and the result is opaque.
QColor mixed(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

// m_titleText is built from m_title, since the argument has been moved from by then; m_title must
// therefore stay declared before it in the class.
ProjectTabPill::ProjectTabPill(QString title, QString symbol, QWidget* parent)
    : QAbstractButton(parent)
    , m_title(std::move(title))
    , m_titleText(m_title, titleFont())
    , m_symbol(std::move(symbol))
{
    m_titleText.beginLayout();
    m_titleText.createLine();
    m_titleText.endLayout();
    setText(m_title);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(accessibleLabel(m_title, m_badge));
    m_motion.setDuration(activeAnimationMs);
    QEasingCurve easeOut;
    // QEasingCurve takes a plain function pointer here, so the lambda cannot capture anything.
    easeOut.setCustomType([](qreal progress) { return Motion::easeOut(progress); });
    m_motion.setEasingCurve(easeOut);
    connect(&m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { setLook(value.toReal()); });
}

QString ProjectTabPill::badgeText(qint64 badge)
{
    if (badge < 1)
        return {};
    return badge >= 100 ? QStringLiteral("99+") : QString::number(badge);
}

QString ProjectTabPill::accessibleLabel(const QString& title, qint64 badge)
{
    if (badge < 1)
        return title;
    return title + QStringLiteral(", ") + QString::number(badge) + QStringLiteral(" need you");
}

void ProjectTabPill::setBadge(qint64 badge)
{
    if (m_badge == badge)
        return;
    // The length of the shown text decides whether the layout is told. From 9 to 10 it grows and
    // the size hint is asked for again; from 150 to 200 it stays "99+" and just the accessible
    // name changes.
    const bool resized = badgeText(m_badge).size() != badgeText(badge).size();
    m_badge = badge;
    setAccessibleName(accessibleLabel(m_title, m_badge));
    if (resized)
        updateGeometry();
    update();
}

void ProjectTabPill::setActive(bool active, bool animated)
{
    // The same state is still acted on while the animation runs, so an unanimated call can cut it
    // short and jump to the end.
    if (m_active == active && m_motion.state() != QAbstractAnimation::Running)
        return;
    m_active = active;
    setChecked(active);
    // A running animation would overwrite the look set below at its next step.
    m_motion.stop();
    if (!animated) {
        setLook(active ? 1 : 0);
        return;
    }
    // Starting from the look reached avoids a jump: a pill deactivated at 0.4 runs from 0.4 to 0,
    // over the full duration.
    m_motion.setStartValue(m_look);
    m_motion.setEndValue(active ? 1.0 : 0.0);
    m_motion.start();
}

void ProjectTabPill::setLook(qreal look)
{
    m_look = look;
    update();
    // The shadow lies outside the pill, on what holds it.
    if (QWidget* holder = parentWidget()) {
        // This gives 7 * 2 + 1 = 15 pixels on each side. Without this update the holder would keep
        // the shadow of an earlier look.
        const int reach = int(shadowRadius * 2 + 1);
        holder->update(geometry().adjusted(-reach, -reach, reach, reach));
    }
}

void ProjectTabPill::paintShadow(QPainter& painter) const
{
    if (m_look <= 0)
        return;
    QColor shadow = QColor(shadowRgb);
    // The opacity follows the look: at 0.5 the shadow is at 5 %.
    shadow.setAlphaF(float(shadowOpacity * m_look));
    QPainterPath shape;
    // geometry() is in the holder's coordinates, so the painter must be set up for the holder and
    // not for the pill.
    shape.addRoundedRect(QRectF(geometry()), cornerRadius, cornerRadius);
    DropShadow::paint(painter, shape, shadow, shadowRadius, shadowOffset);
}

QSize ProjectTabPill::badgeSize() const
{
    const QString text = badgeText(m_badge);
    if (text.isEmpty())
        return {};
    const int width = QFontMetrics(badgeFont()).horizontalAdvance(text) + 2 * badgePadding;
    // The width is never less than the height, so a short count gets a circle: text 6 wide needs 6
    // + 10 = 16 and gets 18, text 20 wide gets 30.
    return {std::max(badgeHeight, width), badgeHeight};
}

QSize ProjectTabPill::sizeHint() const
{
    const QFontMetrics title(titleFont());
    // These are the same steps paintEvent() takes along x, and both must change together. A title
    // 60 wide gives 10 + 13 + 6 + 60 + 10 = 99, and a badge 18 wide adds 24 more.
    int width = horizontalPadding + int(symbolSide) + gap + title.horizontalAdvance(m_title) + horizontalPadding;
    const QSize badge = badgeSize();
    if (!badge.isEmpty())
        width += gap + badge.width();
    // The badge height counts even without a badge, so the pill does not grow taller when one
    // appears.
    const int height = std::max({title.height(), badgeHeight, int(symbolSide)}) + 2 * verticalPadding;
    return {width, height};
}

void ProjectTabPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel puts the 1 pixel outline on pixel centres, sharp and inside the widget.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_look > 0) {
        QPainterPath shape;
        shape.addRoundedRect(area, cornerRadius, cornerRadius);
        QColor fill = Theme::elev.on(this);
        fill.setAlphaF(float(m_look));
        p.fillPath(shape, fill);
        QColor border = Theme::border.on(this);
        border.setAlphaF(float(m_look));
        p.setPen(QPen(border, 1));
        p.drawPath(shape);
    }
    // The pill takes focus by Tab and not by a click, so clicking it does not bring up this ring.
    if (hasFocus()) {
        QColor ring = Theme::accent.on(this);
        ring.setAlphaF(0.6f);
        QPainterPath shape;
        shape.addRoundedRect(area, cornerRadius, cornerRadius);
        p.setPen(QPen(ring, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }

    // The text is primary while active or under the pointer, faint otherwise.
    const QColor ink = mixed(Theme::textFaint.on(this), Theme::textPrimary.on(this), m_hovering ? 1.0 : m_look);
    qreal x = horizontalPadding;
    const qreal middle = height() / 2.0;
    Symbols::paint(p, QRectF(x, middle - symbolSide / 2, symbolSide, symbolSide), m_symbol, ink);
    x += symbolSide + gap;
    const QFontMetrics title(titleFont());
    // The layout holds no colour of its own and is drawn with this pen.
    p.setPen(ink);
    m_titleText.draw(&p, QPointF(x, middle - title.height() / 2.0));
    x += title.horizontalAdvance(m_title);

    const QSize badge = badgeSize();
    if (!badge.isEmpty()) {
        x += gap;
        const QRectF box(x, middle - badge.height() / 2.0, badge.width(), badge.height());
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(capsule, Theme::accent.on(this));
        p.setFont(badgeFont());
        p.setPen(Theme::inkText.on(this));
        p.drawText(box, Qt::AlignCenter, badgeText(m_badge));
    }
}

void ProjectTabPill::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    // Hovering changes the text and symbol at once, without the animation; fill and shadow stay
    // with the look.
    m_hovering = true;
    update();
}

void ProjectTabPill::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hovering = false;
    update();
}
