/*
 * Builds one storefront card as a single large button, with its content laid out once in the
 * constructor. The ready flag fixed there decides the rest: only a ready card takes focus, accepts
 * clicks, offers a menu and shows a ring. Clicks and the menu action both end in the same open
 * callback. Hover events drive an animation whose value the paint routine turns into the ring's
 * opacity. The service badge lies outside the layout and follows the avatar through an event
 * filter.
 */
#include "Views/Marketplace/MarketplaceEmployeeCard.h"

#include "Views/Marketplace/MarketplacePill.h"
#include "Views/Marketplace/ServiceBadgeIcon.h"
#include "Views/Media/AvatarView.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Motion.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr int inset = 26;
constexpr qreal badgeDisc = 24;
constexpr qreal badgeLogo = 15;
constexpr qreal badgeOverhang = 3;
constexpr qreal exampleOpacity = 0.82;

// The white disc under a service's logo, with its hairline and its soft shadow; the logo sits
// in its middle. It overhangs the avatar's bottom-trailing corner, so it is laid over the card
// rather than into its rows, and its widget is large enough for the shadow.
class BadgeDisc : public QWidget {
public:
    // Room on each side of the disc for its shadow, which would otherwise be cut off at the
    // widget's edge. The widget is 24 + 2 * 6 = 36 wide, and eventFilter subtracts this margin
    // again when it places the disc.
    static constexpr int margin = 6;

    BadgeDisc(const QString& address, QWidget* parent) : QWidget(parent)
    {
        // The disc lies above the card, so without this it would take the mouse events in its
        // corner of the avatar.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(int(badgeDisc) + 2 * margin, int(badgeDisc) + 2 * margin);
        logo = new ServiceBadgeIcon(address, badgeLogo, this);
        // The half difference (24 - 15) / 2 = 4.5 is cut to 4, so the logo starts 10 from the
        // widget's left and top edges.
        logo->move(margin + int((badgeDisc - badgeLogo) / 2), margin + int((badgeDisc - badgeLogo) / 2));
    }

    ServiceBadgeIcon* logo = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF disc(margin, margin, badgeDisc, badgeDisc);
        QPainterPath shape;
        shape.addEllipse(disc);
        // Painted before the white fill, which then covers the part of the shadow under the disc.
        DropShadow::paint(painter, shape, QColor(0, 0, 0, 31), 3, QPointF(0, 2));
        painter.fillPath(shape, Qt::white);
        painter.setPen(QPen(QColor(0, 0, 0, 20), 1));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel inwards, so that the one pixel line stays within the disc's 24 pixels.
        painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

// The check mark before an example task: the symbol in a faint accent circle.
class CheckDot : public QWidget {
public:
    // One pixel taller than wide, because the circle of 15 is drawn from y = 1.
    explicit CheckDot(QWidget* parent) : QWidget(parent) { setFixedSize(15, 16); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor wash = Theme::accent.on(this);
        wash.setAlphaF(0.10);
        const QRectF circle(0, 1, 15, 15); // lowered by a point, to sit on the text's first line
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        painter.drawEllipse(circle);
        Symbols::paint(painter, QRectF(circle.center() - QPointF(4, 4), QSizeF(8, 8)), u"checkmark",
                       Theme::accent.on(this));
    }
};

// The looks in this file leave `clickable` at false, which makes the pills transparent to the
// mouse; the card beneath them stays the one button.
MarketplacePill::Look toolLook()
{
    return {AppFonts::inter(11.5, QFont::Bold), {Theme::accent}, MarketplacePill::Tint{Theme::accent, 0.10},
            std::nullopt, QMargins(10, 5, 10, 5)};
}

MarketplacePill::Look soonLook()
{
    return {AppFonts::inter(11, QFont::Bold), {Theme::accent}, MarketplacePill::Tint{Theme::accent, 0.10},
            MarketplacePill::Tint{Theme::accent, 0.22}, QMargins(11, 5, 11, 5)};
}

// Both variants share font and padding, so the footer is equally tall on ready and unready cards.
// Only the unready one has an outline.
MarketplacePill::Look actionLook(bool ready)
{
    if (ready)
        return {AppFonts::inter(13, QFont::Bold), {Theme::bg}, MarketplacePill::Tint{Theme::textPrimary}, std::nullopt,
                QMargins(20, 10, 20, 10)};
    return {AppFonts::inter(13, QFont::Bold), {Theme::textFaint}, MarketplacePill::Tint{Theme::surfaceHi},
            MarketplacePill::Tint{Theme::border}, QMargins(20, 10, 20, 10)};
}

} // namespace

// `worker` and `onOpen` are moved into the members first, so the body must read m_worker and
// m_onOpen; the parameters no longer hold the values.
MarketplaceEmployeeCard::MarketplaceEmployeeCard(MarketplaceWorker worker, bool ready, std::function<void()> onOpen,
                                                 QWidget* parent)
    : LaidOutButton(parent)
    , m_worker(std::move(worker))
    , m_ready(ready)
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("marketplaceCard"));
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(minimumCardHeight);
    if (m_ready) {
        setAccessibleName(m_worker.name() + QStringLiteral(", ") + m_worker.specialtyLabel() + QStringLiteral(". View profile"));
        setAccessibleDescription(QStringLiteral("Opens hiring details"));
        setFocusPolicy(Qt::TabFocus);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // An empty std::function would throw when called, so a card made without a callback
            // ignores the click.
            if (m_onOpen)
                m_onOpen();
        });
    } else {
        setAccessibleName(m_worker.name() + QStringLiteral(", ") + m_worker.specialtyLabel() + QStringLiteral(", coming soon"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
    }
    // Follows both branches because it reuses the name they have just set. paintEvent does not
    // draw this text.
    setText(accessibleName());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);

    // Header: the avatar (its logo laid over it), the name over the specialty, the "Soon" tag.
    auto* header = new QHBoxLayout;
    header->setSpacing(15);
    m_avatar = new AvatarView(m_worker.fields().avatarUrl, m_worker.name(), avatarSide, true, this);
    header->addWidget(m_avatar, 0, Qt::AlignVCenter);
    if (const auto& address = m_worker.serviceBadgeURL()) {
        auto* disc = new BadgeDisc(*address, this);
        m_badge = disc->logo;
        // The avatar has no final place yet. The layout moves it later, and the filter then puts
        // the disc at its corner; without a service address neither disc nor filter exists, and
        // m_badge stays null.
        m_avatar->installEventFilter(this);
        disc->setObjectName(QStringLiteral("badgeDisc"));
    }
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_name = new ClampedLabel(m_worker.name(), AppFonts::inter(17.5, QFont::Bold), Theme::textPrimary, 1, this);
    m_specialty = new ClampedLabel(m_worker.specialtyLabel(), AppFonts::inter(13, QFont::DemiBold), Theme::textSecondary, 2, this);
    titles->addWidget(m_name);
    titles->addWidget(m_specialty);
    header->addLayout(titles, 1);
    header->addSpacing(8);
    if (!m_ready) {
        m_soon = new MarketplacePill(QStringLiteral("Soon"), soonLook(), this);
        header->addWidget(m_soon, 0, Qt::AlignVCenter);
    }
    column->addLayout(header);

    // The pitch, then the example tasks and the tools, each with the gap it keeps above it.
    column->addSpacing(14);
    m_pitch = new ClampedLabel(m_worker.shortPitch(), AppFonts::inter(13.5, QFont::Medium), Theme::textSecondary, 3, this);
    column->addWidget(m_pitch);
    // The gap and the caption belong to the list: with no tasks none of them is added, so no empty
    // section remains. The tools below follow the same rule.
    if (!m_worker.showcaseTasks().isEmpty()) {
        column->addSpacing(15);
        QFont captionFont = AppFonts::mono(10, QFont::Bold);
        captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
        auto* caption = new ThemedLabel(QStringLiteral("EXAMPLE TASKS"), captionFont, Theme::textFaint, this);
        caption->setObjectName(QStringLiteral("examplesCaption"));
        column->addWidget(caption);
        // No limit is applied here; as many rows appear as the worker supplies tasks.
        for (const QString& task : m_worker.showcaseTasks()) {
            column->addSpacing(7);
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            row->addWidget(new CheckDot(this), 0, Qt::AlignTop);
            auto* text = new ThemedLabel(task, AppFonts::inter(12.5, QFont::Medium), Theme::textPrimary, this);
            // Wrapping makes the row's height depend on the card's width, which is why the card
            // must be asked through heightForWidth.
            text->setWordWrap(true);
            m_examples.append(text);
            row->addWidget(text, 1, Qt::AlignTop);
            column->addLayout(row);
        }
    }
    if (!m_worker.showcaseTools().isEmpty()) {
        column->addSpacing(14);
        auto* pills = new FlowLayout(6, 6, Qt::AlignLeft);
        for (const QString& tool : m_worker.showcaseTools()) {
            auto* pill = new MarketplacePill(tool, toolLook(), this);
            m_tools.append(pill);
            pills->addWidget(pill);
        }
        column->addLayout(pills);
    }

    // The footer keeps to the bottom of every card, however tall its row makes it.
    column->addSpacing(18);
    column->addStretch(1);
    column->addWidget(new OrvDivider(Theme::borderSoft, Qt::Horizontal, this));
    column->addSpacing(16);
    auto* footer = new QHBoxLayout;
    footer->setSpacing(10);
    footer->addStretch(1);
    m_action = new MarketplacePill(m_ready ? QStringLiteral("View profile") : QStringLiteral("Coming soon"),
                                   actionLook(m_ready), this);
    m_action->setObjectName(QStringLiteral("cardAction"));
    footer->addWidget(m_action);
    column->addLayout(footer);

    // Runs after all the content has been added, since it reaches only the children that exist by
    // now. The search stops at direct children, so the logo inside the badge disc is not visited.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        passClicks({child});
    applyFixedColors();

    m_ringAnimation.setDuration(ringMilliseconds);
    m_ringAnimation.setEasingCurve(QEasingCurve::OutQuad);
    // Each animation step stores the ring's strength and asks for a repaint; paintEvent only reads
    // m_ring.
    connect(&m_ringAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_ring = value.toReal();
        update();
    });
}

// Gives the example texts the primary colour at 82 percent opacity. The result is a plain colour
// worked out for the current theme, so changeEvent has to call this again when the palette
// changes.
void MarketplaceEmployeeCard::applyFixedColors()
{
    QColor faded = Theme::textPrimary.on(this);
    faded.setAlphaF(exampleOpacity);
    for (ThemedLabel* label : std::as_const(m_examples))
        label->setFixedColor(faded);
}

void MarketplaceEmployeeCard::changeEvent(QEvent* event)
{
    LaidOutButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyFixedColors();
}

// Keeps the badge on the avatar's bottom right corner whenever the layout moves or resizes the
// avatar. The event is only observed: it goes on to the base class in every case.
bool MarketplaceEmployeeCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_avatar && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        if (auto* disc = findChild<QWidget*>(QStringLiteral("badgeDisc"), Qt::FindDirectChildrenOnly)) {
            const QRect avatar = m_avatar->geometry();
            // 58 - 24 + 3 = 37 puts the disc from 37 to 61, which is 3 beyond the avatar's 58.
            // Taking off the margin of 6 gives the widget's own position, 31 from the avatar's
            // left edge.
            const int left = avatar.left() + int(avatarSide - badgeDisc + badgeOverhang) - BadgeDisc::margin;
            const int top = avatar.top() + int(avatarSide - badgeDisc + badgeOverhang) - BadgeDisc::margin;
            disc->move(left, top);
            // Raised so that the disc is drawn over its sibling, the avatar.
            disc->raise();
        }
    }
    return LaidOutButton::eventFilter(watched, event);
}

// Applies the minimum to the height the content needs: 350 becomes 390, while 420 stays 420.
// MarketplaceGridRow sizes its cards by this value.
int MarketplaceEmployeeCard::heightForWidth(int width) const
{
    return std::max(minimumCardHeight, LaidOutButton::heightForWidth(width));
}

QSize MarketplaceEmployeeCard::sizeHint() const
{
    QSize hint = LaidOutButton::sizeHint();
    hint.setHeight(std::max(minimumCardHeight, hint.height()));
    return hint;
}

// Limits clicks to the rounded shape. With a radius of 22 the point (2, 2) is about 28 from the
// corner's centre at (22, 22), so it lies outside and does not press the card.
bool MarketplaceEmployeeCard::hitButton(const QPoint& pos) const
{
    if (!m_ready)
        return false;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    return shape.contains(pos);
}

// Records the hover and sends the ring towards its new target. On an unready card the target stays
// 0, so the flag changes but no animation starts.
void MarketplaceEmployeeCard::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    m_ringAnimation.stop();
    const qreal target = ringTarget();
    // Reached, for example, when the pointer leaves before the first step: the ring is still at 0
    // and has nowhere to go.
    if (m_ring == target)
        return;
    // Starts from the present strength, so a reversal does not jump: leaving at 0.4 fades from 0.4
    // to 0, again over the full 120 milliseconds.
    m_ringAnimation.setStartValue(m_ring);
    m_ringAnimation.setEndValue(target);
    m_ringAnimation.start();
}

void MarketplaceEmployeeCard::enterEvent(QEnterEvent* event)
{
    LaidOutButton::enterEvent(event);
    setHovered(true);
}

void MarketplaceEmployeeCard::leaveEvent(QEvent* event)
{
    LaidOutButton::leaveEvent(event);
    setHovered(false);
}

QMenu* MarketplaceEmployeeCard::makeContextMenu(QWidget* parent)
{
    if (!m_ready)
        return nullptr;
    auto* menu = new QMenu(parent);
    QAction* view = menu->addAction(QStringLiteral("View profile"));
    // With the card as context object, the connection ends if the card is destroyed before the
    // menu.
    connect(view, &QAction::triggered, this, [this] {
        if (m_onOpen)
            m_onOpen();
    });
    return menu;
}

void MarketplaceEmployeeCard::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeContextMenu(this);
    if (!menu) {
        // Ignoring the event lets it travel on to the parent widget.
        event->ignore();
        return;
    }
    // popup() returns at once, so the menu must outlive this function. It deletes itself on
    // closing; otherwise each request would leave another menu behind as a child of the card.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MarketplaceEmployeeCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel so that the one pixel border falls on whole pixels and is not cut
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, cornerRadius, cornerRadius);
    painter.fillPath(shape, Theme::elev.on(this));
    painter.setPen(QPen(Theme::border.on(this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
    // The ring goes over the ordinary border along the same path, so at 0.5 the two colours blend
    // evenly. The clamp keeps the alpha in the range setAlphaF accepts.
    if (m_ready && m_ring > 0) {
        QColor ring = Theme::borderStrong.on(this);
        ring.setAlphaF(std::clamp<qreal>(m_ring, 0, 1));
        painter.setPen(QPen(ring, 1));
        painter.drawPath(shape);
    }
    if (m_ready)
        FocusRing::paint(painter, *this, QRectF(rect()), cornerRadius);
}
