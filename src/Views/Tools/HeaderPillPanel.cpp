/*
 * Ties a pill button to at most one popover, whose pointer is also the open state. `setOpen` makes
 * the content, wraps it in a popover and lets `adopt` listen for its closing; however it closes,
 * `closed` leads to `forget`, which clears the pointer and announces the change. `takeOver` moves
 * a live popover from one pill to another without making its content again.
 */
#include "Views/Tools/HeaderPillPanel.h"

#include "ViewModels/Foundation/HeaderPopoverNotices.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>

namespace {

constexpr qreal chevronPoints = 8;

} // namespace

HeaderPillPanel::HeaderPillPanel(const QString& symbol, const QString& label, bool compact, PanelMaker panel,
                                 NotificationHub* hub, QWidget* parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_compact(compact)
    , m_make(std::move(panel))
{
    setText(label);
    setAccessibleName(label);
    setFont(AppFonts::inter(PillFace::labelPoints, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    // A click on the pill itself does not take the keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { setOpen(!isOpen()); });
    HeaderPopoverNotices::observe(hub, this, [this] { setOpen(false); });
}

HeaderPillPanel::~HeaderPillPanel()
{
    // Disconnecting comes first, so that `closed` cannot call `forget` on a pill that is being
    // destroyed or make it emit `openChanged`.
    if (ToolPopover* popover = m_popover) {
        disconnect(popover, nullptr, this, nullptr);
        popover->dismiss();
    }
}

void HeaderPillPanel::setOpen(bool open, QWidget* anchor)
{
    if (!open) {
        if (m_popover)
            m_popover->dismiss(); // forgets it through `closed`
        return;
    }
    // Opening while open replaces the popover, with freshly made content.
    if (m_popover)
        m_popover->dismiss();
    // With no maker, or one that returns null, the pill stays closed and no `openChanged(true)` is
    // sent.
    QWidget* content = m_make ? m_make() : nullptr;
    if (!content)
        return;
    auto* popover = new ToolPopover(content, anchor ? anchor : this, ToolPopover::Placement::Below, window());
    popover->setObjectName(QStringLiteral("headerPopover"));
    // Adopted before it opens, so a closing at any moment from then on is noticed.
    adopt(popover);
    popover->open();
    Q_EMIT openChanged(true);
}

void HeaderPillPanel::adopt(ToolPopover* popover)
{
    m_popover = popover;
    connect(popover, &ToolPopover::closed, this, &HeaderPillPanel::forget);
    update();
}

void HeaderPillPanel::forget()
{
    // Makes a repeated `closed` harmless: the change is announced once for each popover.
    if (!m_popover)
        return;
    disconnect(m_popover, nullptr, this, nullptr);
    m_popover = nullptr;
    update();
    Q_EMIT openChanged(false);
}

void HeaderPillPanel::takeOver(HeaderPillPanel& other, QWidget* anchor)
{
    ToolPopover* popover = other.m_popover;
    // Nothing to move, or the popover is already this pill's, which also covers a pill taking over
    // from itself.
    if (!popover || popover == m_popover)
        return;
    // The old pill must let go first; otherwise the popover's later closing would still reach it.
    // Its pointer is cleared directly rather than through `forget`, so it does not announce a
    // closing while the panel stays on screen.
    disconnect(popover, nullptr, &other, nullptr);
    other.m_popover = nullptr;
    other.update();
    if (m_popover)
        m_popover->dismiss();
    // A given anchor wins. Without one, a popover anchored to the old pill, or to nothing, moves
    // to this pill, and one anchored to some third widget stays there.
    if (anchor || popover->anchor() == &other || !popover->anchor())
        popover->setAnchor(anchor ? anchor : this);
    adopt(popover);
}

PillFace HeaderPillPanel::face() const
{
    if (m_hover || isOpen())
        return {Theme::surfaceHi.on(this), Theme::borderSoft.on(this), Theme::textPrimary.on(this)};
    return {Theme::surface.on(this), Theme::borderSoft.on(this), Theme::textSecondary.on(this)};
}

QSize HeaderPillPanel::sizeHint() const
{
    // The parts are those that `paintEvent` steps through: symbol, gap, then label and gap unless
    // compact, then the chevron. A label 50 wide thus adds 50 plus one gap.
    int width = 2 * PillFace::horizontalPadding + int(PillFace::symbolPoints) + PillFace::gap + int(chevronPoints);
    if (!m_compact)
        width += PillFace::gap + QFontMetrics(font()).horizontalAdvance(text());
    return {width, PillFace::height};
}

void HeaderPillPanel::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    m_hover = true;
    update();
}

void HeaderPillPanel::leaveEvent(QEvent* event)
{
    QAbstractButton::leaveEvent(event);
    m_hover = false;
    update();
}

void HeaderPillPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const PillFace look = face();
    look.paintBackground(p, QRectF(rect()));
    qreal x = PillFace::horizontalPadding;
    const QRectF symbol(x, (height() - PillFace::symbolPoints) / 2, PillFace::symbolPoints, PillFace::symbolPoints);
    Symbols::paint(p, symbol, m_symbol, look.foreground);
    x = symbol.right() + PillFace::gap;
    if (!m_compact) {
        // The same whole-number measure as in `sizeHint`, so the chevron ends exactly at the right
        // padding.
        const int textWidth = QFontMetrics(font()).horizontalAdvance(text());
        p.setFont(font());
        p.setPen(look.foreground);
        p.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
        x += textWidth + PillFace::gap;
    }
    // Set only now, so that the chevron alone is faint.
    p.setOpacity(0.5);
    Symbols::paint(p, QRectF(x, (height() - chevronPoints) / 2, chevronPoints, chevronPoints),
                   u"chevron.down", look.foreground);
}
