/*
 * Builds a status card once from its inputs, then shows or hides parts of it as the reader unfolds
 * it. The frame and headline report hover and clicks through eventFilter(), which calls
 * setHovering() or toggle(). A change of the expanded flag goes through refresh(), which sets what
 * is visible, measures again and places the frame. Size queries and placement share frameWidth(),
 * so the height promised to the row is the height the frame takes.
 */
#include "Views/Cards/ChatStatusCardView.h"

#include "Models/Cards/StatusCardText.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Symbols.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Given to the frame as its fill factor while the pointer is over a card that can be acted on; at
// rest the factor is 1.0.
constexpr qreal hoverFillFactor = 0.82;

// A circle of the accent at 0.11 behind the badge's symbol.
class Badge : public QWidget {
public:
    Badge(const QString& symbol, const ChatCardPalette& palette, QWidget* parent)
        : QWidget(parent), m_symbol(symbol), m_palette(palette)
    {
        setFixedSize(18, 18);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = m_palette.accentOn(this);
        QColor wash = accent;
        // Scales the accent's own alpha instead of replacing it: 0.72 × 0.11 leaves the circle at
        // about 0.08, while the symbol keeps 0.72.
        wash.setAlphaF(accent.alphaF() * 0.11f);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawEllipse(rect());
        // Insets of 4 leave the symbol a 10 × 10 box inside the 18 × 18 circle.
        Symbols::paint(p, QRectF(rect()).adjusted(4, 4, -4, -4), m_symbol, accent);
    }

private:
    QString m_symbol;
    ChatCardPalette m_palette;
};

// The divider over the expanded part, in the palette's border.
class Divider : public QWidget {
public:
    Divider(const ChatCardPalette& palette, QWidget* parent) : QWidget(parent), m_palette(palette)
    {
        setFixedHeight(15); // 7 above, the line, 7 below
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 7, width(), 1), m_palette.borderOn(this));
    }

private:
    ChatCardPalette m_palette;
};

} // namespace

// m_in must stay declared before the palette, the full detail and the expandable flag: members are
// initialised in declaration order and these three are derived from it. `inputs` has been moved
// from by then, so the body reads m_in.
ChatStatusCardView::ChatStatusCardView(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_in(std::move(inputs))
    , m_palette(ChatCardPalette::forTone(m_in.presentation.tone))
    , m_fullDetail(StatusCardText::fullDetail(m_in.presentation))
    , m_canExpand(StatusCardText::canExpand(m_in.presentation))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const MessagePresentation& pres = m_in.presentation;
    const bool alert = pres.variant == MessageVariant::alert;

    m_frame = new ChatCardFrame(this);
    m_frame->setShape(11);
    m_frame->setFill(m_palette.background, ChatCardPalette::backgroundOpacity);
    m_frame->setOutline(m_palette.border, ChatCardPalette::borderOpacity);
    // Qt sends HoverEnter and HoverLeave only to widgets with this attribute; without it
    // eventFilter() would not learn of the pointer.
    m_frame->setAttribute(Qt::WA_Hover);
    m_frame->installEventFilter(this);
    auto* column = new QVBoxLayout(m_frame);
    column->setContentsMargins(11, 7, 11, 7);
    column->setSpacing(0);

    m_headline = new QWidget(m_frame);
    m_headline->installEventFilter(this);
    if (m_canExpand)
        m_headline->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(m_headline);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    // The message's own icon wins; without one the variant decides between the triangle and the
    // check mark.
    const QString icon = !pres.icon.isEmpty() ? pres.icon
        : alert                               ? QStringLiteral("exclamationmark.triangle.fill")
                                              : QStringLiteral("checkmark.circle.fill");
    row->addWidget(new Badge(icon, m_palette, m_headline));
    m_title = new CardText(pres.title, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary, m_headline);
    m_title->setOneLine();
    // Lets a click on the title land on the headline, whose release event toggles the card. The
    // summary and the chevron do the same.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_title, 0);
    const QString inlineDetail = StatusCardText::inlineDetail(pres);
    m_summary = new CardText(QStringLiteral("\u00B7 ") + inlineDetail, AppFonts::inter(11.5), Theme::textSecondary,
                             m_headline);
    m_summary->setOneLine();
    m_summary->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The label's text starts with the dot even when there is no detail, so it can't show whether
    // there is anything to display. refresh() reads this property instead.
    m_summary->setProperty("hasText", !inlineDetail.isEmpty());
    // The title keeps its width first; the summary takes what is left.
    m_summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    row->addWidget(m_summary, 1);
    if (m_in.metaLabel) {
        auto* time = new CardText(*m_in.metaLabel, AppFonts::inter(10.5), Theme::textFaint, m_headline);
        time->setOneLine();
        time->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        PlainToolTip::set(*time, m_in.metaFullLabel.value_or(QString()));
        row->addWidget(time);
    }
    // m_chevron stays null on a card that cannot expand, which is why refresh() tests it.
    if (m_canExpand) {
        m_chevron = new SymbolView(QStringLiteral("chevron.right"), 10, m_headline);
        m_chevron->setColor(m_palette.accent);
        m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_chevron);
    }
    if (m_in.onOpen) {
        m_open = new CardButton(QStringLiteral("Open"), CardButton::Look::bordered, m_palette.accent, m_headline);
        PlainToolTip::set(*m_open, QStringLiteral("Open linked details"));
        connect(m_open, &CardButton::clicked, this, [this] { m_in.onOpen(); });
        row->addWidget(m_open);
    }
    column->addWidget(m_headline);

    // Built in full even while folded, and also on a card that cannot expand; refresh() only
    // switches its visibility.
    m_details = new QWidget(m_frame);
    auto* details = new QVBoxLayout(m_details);
    details->setContentsMargins(25, 0, 0, 0);
    details->setSpacing(6);
    details->addWidget(new Divider(m_palette, m_details));
    if (!m_fullDetail.isEmpty()) {
        auto* detail = new CardText(m_fullDetail, AppFonts::inter(11.5), Theme::textSecondary, m_details);
        detail->setSelectable(true);
        details->addWidget(detail);
    }
    if (!pres.nextAction.isEmpty()) {
        auto* next = new CardText(pres.nextAction, AppFonts::inter(11, QFont::DemiBold), m_palette.accent, m_details);
        next->setOpacity(ChatCardPalette::accentOpacity);
        details->addWidget(next);
    }
    column->addWidget(m_details);
    setAccessibleName(spokenLabel());
    // Comes last because it touches the summary, details, chevron and frame, all of which must
    // exist; it also gives the frame its first geometry.
    refresh();
}

QString ChatStatusCardView::spokenLabel() const
{
    const bool alert = m_in.presentation.variant == MessageVariant::alert;
    return (alert ? QStringLiteral("Issue") : QStringLiteral("Completed")) + QStringLiteral(": ")
        + m_in.presentation.title + QStringLiteral(". ") + m_fullDetail;
}

void ChatStatusCardView::toggle()
{
    if (!m_canExpand)
        return;
    m_expanded = !m_expanded;
    refresh();
}

void ChatStatusCardView::setHovering(bool hovering)
{
    m_hovering = hovering;
    const bool acts = m_in.onOpen || m_canExpand;
    // A card with no link and nothing to unfold keeps its resting fill, although m_hovering still
    // records the pointer.
    m_frame->setFillFactor(m_hovering && acts ? hoverFillFactor : 1.0);
}

void ChatStatusCardView::refresh()
{
    m_summary->setVisible(!m_expanded && m_summary->property("hasText").toBool());
    m_details->setVisible(m_expanded && m_canExpand);
    if (m_chevron)
        m_chevron->setName(m_expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"));
    // The layout caches its size hints, so they are dropped before measuring. updateGeometry()
    // tells the parent layout that the height may have changed, and placeFrame() resizes the frame
    // even if the row keeps its size and no resize event follows.
    m_frame->layout()->invalidate();
    updateGeometry();
    placeFrame(width());
}

// Returns an empty menu when there is neither a link nor a detail, so a caller should check before
// showing it.
QMenu* ChatStatusCardView::makeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (m_in.onOpen)
        menu->addAction(QStringLiteral("Open details"), this, [this] { m_in.onOpen(); });
    if (!m_fullDetail.isEmpty())
        menu->addAction(QStringLiteral("Copy details"), this, [this] { copyDetails(); });
    return menu;
}

void ChatStatusCardView::copyDetails() const
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(StatusCardText::copyText(m_in.presentation));
}

int ChatStatusCardView::frameWidth(int available) const
{
    QLayout* column = m_frame->layout();
    int natural = column->totalSizeHint().width();
    // isVisibleTo() looks at hidden flags up to the frame, so it answers correctly before the card
    // is on screen. The summary's Ignored width policy counts as 0 in the layout's hint, hence its
    // one-line width is added here, plus 9.
    if (m_summary->isVisibleTo(m_frame))
        natural += m_summary->fontMetrics().horizontalAdvance(m_summary->text()) + 2 + 7;
    if (m_details->isVisibleTo(m_frame))
        natural = maximumWidth; // a wrapping detail takes what it is given
    // A natural width of 700 gives 560 in a row of 900 and 500 in a row of 500; a natural 300
    // stays 300 in both.
    return std::max(0, std::min({natural, maximumWidth, available}));
}

int ChatStatusCardView::heightForWidth(int width) const
{
    return m_frame->heightForWidth(frameWidth(width));
}

QSize ChatStatusCardView::sizeHint() const
{
    const int width = frameWidth(maximumWidth);
    return QSize(width, m_frame->heightForWidth(width));
}

void ChatStatusCardView::resizeEvent(QResizeEvent* event)
{
    placeFrame(event->size().width());
}

void ChatStatusCardView::placeFrame(int available)
{
    const int width = frameWidth(available);
    m_frame->setGeometry(0, 0, width, m_frame->heightForWidth(width));
}

void ChatStatusCardView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeMenu(this);
    // exec() runs its own event loop until the menu closes. An empty menu is not shown but is
    // still deleted, since as a child it would otherwise stay until the card goes.
    if (!menu->isEmpty())
        menu->exec(event->globalPos());
    menu->deleteLater();
}

bool ChatStatusCardView::eventFilter(QObject* watched, QEvent* event)
{
    // Hover is only observed: the event goes on to the base class, so the frame still handles it.
    if (watched == m_frame && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave))
        setHovering(event->type() == QEvent::HoverEnter);
    if (watched == m_headline && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Letting go outside the headline after pressing on it does not toggle, so a click can be
        // cancelled by dragging away.
        if (mouse->button() == Qt::LeftButton && m_headline->rect().contains(mouse->position().toPoint()))
            toggle();
        // Consumes a release of whichever button on the headline, including one that did not
        // toggle.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QVariant ChatStatusCardView::rowViewState() const
{
    // A folded card yields an invalid QVariant, which toBool() reads as false, so restoring it
    // leaves a new card folded.
    return m_expanded ? QVariant(true) : QVariant();
}

void ChatStatusCardView::restoreRowViewState(const QVariant& state)
{
    // Goes through toggle(), so a stored `true` has no effect on a card that cannot expand.
    if (state.toBool() != m_expanded)
        toggle();
}
