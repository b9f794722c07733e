/*
 * Shows one message, either as the owner's right-aligned bubble or as an employee's block of
 * header, text and chips. The constructor builds the widgets once; when the text isn't ready,
 * awaitText fetches it and showPrepared puts it in later. After that, hover, fold, copy and
 * palette changes write to the existing widgets through the refresh methods and applyColors.
 * Whatever can change the height has to drop the remembered heights, because heightForWidth
 * answers from a cache kept per width.
 */
#include "Views/Transcript/MessageBubbleView.h"

#include "Models/Transcript/BubbleAttachment.h"
#include "Models/Transcript/BubbleMeta.h"
#include "Models/Chat/ChatTimestamp.h"
#include "Models/Transcript/BubbleTextPreparation.h"
#include "Models/Text/FoldToggle.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Transcript/AttachmentCapsule.h"
#include "Views/Media/AvatarView.h"
#include "Views/Transcript/BubbleTextView.h"
#include "Views/Transcript/ChoiceChipsRow.h"
#include "Views/Widgets/FlowChips.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Media/RemoteThumb.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr qreal bubbleRadius = 16;
constexpr qreal bubbleTailRadius = 6; // the bottom-right corner of the owner's bubble

// A rounded rectangle with its own radius at the bottom-right corner; `grow` is added to
// both radii (the outline's outer and inner edges).
QPainterPath bubbleShape(const QRectF& r, qreal grow)
{
    // Radii shrink with the box so that the arcs never overlap: 200 by 30 with grow 0.5 gives
    // min(16.5, 100, 15) = 15. The tail's radius is never larger than the others.
    const qreal big = std::max<qreal>(0, std::min({bubbleRadius + grow, r.width() / 2, r.height() / 2}));
    const qreal small = std::max<qreal>(0, std::min(bubbleTailRadius + grow, big));
    QPainterPath path;
    path.moveTo(r.left() + big, r.top());
    path.lineTo(r.right() - big, r.top());
    path.arcTo(QRectF(r.right() - 2 * big, r.top(), 2 * big, 2 * big), 90, -90);
    path.lineTo(r.right(), r.bottom() - small);
    path.arcTo(QRectF(r.right() - 2 * small, r.bottom() - 2 * small, 2 * small, 2 * small), 0, -90);
    path.lineTo(r.left() + big, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * big, 2 * big, 2 * big), 270, -90);
    path.lineTo(r.left(), r.top() + big);
    path.arcTo(QRectF(r.left(), r.top(), 2 * big, 2 * big), 180, -90);
    path.closeSubpath();
    return path;
}

// Sets the text roles of labels and buttons alike, so one helper serves both. The colour is
// resolved for the widget now, so it has to be set again after a theme change.
void setTextColor(QWidget* widget, const ThemeColor& token)
{
    QPalette p = widget->palette();
    const QColor color = token.on(widget);
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

QFont metaFont()
{
    return AppFonts::system(11, QFont::DemiBold);
}

} // namespace

MessageBubbleView::MessageBubbleView(Inputs inputs, RemoteImageStore* store, QWidget* parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    // A message that is prepared apart is only looked up here and may have no text yet; any other
    // is prepared on the spot. So m_preparing is true only for the first sort, when nothing is
    // held for it.
    const std::optional<BubbleText::Prepared> ready = BubbleTextPreparation::preparesApart(m_inputs.message)
        ? BubbleText::held(m_inputs.message)
        : BubbleText::prepared(m_inputs.message);
    m_preparing = !ready;
    if (ready) {
        m_text = ready->box;
        m_key = ready->key;
    }
    setAttribute(Qt::WA_Hover);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_copyReset.setSingleShot(true);
    m_copyReset.setInterval(copyAcknowledgeMs);
    connect(&m_copyReset, &QTimer::timeout, this, [this] {
        m_copied = false;
        refreshCopyButton();
    });
    if (isUser()) {
        buildUserRow(store);
    } else {
        // Has to come before the block is built, which takes the avatar and the name from the
        // handle.
        m_handle = BubbleMeta::memberHandle(m_inputs.message.metadata, m_inputs.aliases);
        buildAssistantBlock();
        // The cast holds because buildAssistantBlock puts nothing but an AvatarView into m_avatar.
        if (m_avatar && store)
            static_cast<AvatarView*>(m_avatar)->setStore(store);
    }
    // The refreshes use the meta label and the copy button without a null check, so they come
    // after the building.
    refreshText();
    refreshMeta();
    refreshCopyButton();
    applyColors();
    // Kept last: the coroutine runs at once up to its first suspension and may reach showPrepared
    // before the constructor returns, which needs the column and the placeholder.
    if (m_preparing)
        awaitText();
}

QCoro::Task<void> MessageBubbleView::awaitText()
{
    // Taken before the wait, while the bubble surely exists. After the wait no member may be
    // touched until the watch has been checked.
    const Lifetime::Watch watch = m_lifetime.watch();
    const BubbleText::Prepared prepared = co_await BubbleTextPreparation::prepared(m_inputs.message);
    if (!watch)
        co_return; // the bubble is gone (its chat closed, or the message changed)
    showPrepared(prepared);
}

void MessageBubbleView::showPrepared(const BubbleText::Prepared& prepared)
{
    // The flag, the text and the key are set first, because the body built below and refreshText
    // read them.
    m_preparing = false;
    m_text = prepared.box;
    m_key = prepared.key;
    if (isUser()) {
        if (folds())
            addToggle();
    } else {
        // The place is read before the placeholder goes, since deleting it also takes it out of
        // the layout. The body then lands between the header and any chips below.
        const int at = m_column->indexOf(m_placeholder);
        delete m_placeholder;
        m_placeholder = nullptr;
        buildAssistantBody(at);
    }
    // Unfolded at once, as a bubble made with its text is when the row restores it.
    m_expanded = m_expandWhenReady && folds();
    refreshText();
    // The toggle or the empty note may have been made just now and has no theme colour yet.
    applyColors();
}

// ---- Building ----------------------------------------------------------------------

void MessageBubbleView::buildMetaParts(QWidget* parent)
{
    // Both kinds of row use these two widgets; the caller puts them into its own layout.
    m_copyButton = new SymbolButton(QStringLiteral("doc.on.doc"), 11, QSize(16, 16), parent);
    PlainToolTip::set(*m_copyButton, QStringLiteral("Copy message"));
    m_copyButton->setCursor(Qt::PointingHandCursor);
    QSizePolicy keep = m_copyButton->sizePolicy();
    keep.setRetainSizeWhenHidden(true); // hover never changes the row's height
    m_copyButton->setSizePolicy(keep);
    connect(m_copyButton, &QAbstractButton::clicked, this, &MessageBubbleView::copyText);
    m_metaLabel = new PlainLabel(parent);
    m_metaLabel->setFont(metaFont());
}

void MessageBubbleView::buildUserRow(RemoteImageStore* store)
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(12);
    // Keeps the column off the left edge by at least this width and takes up spare room.
    outer->addSpacerItem(new QSpacerItem(userLeadingSpace, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* column = new QWidget(this);
    column->setMaximumWidth(userColumnMaxWidth);
    QSizePolicy columnPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    columnPolicy.setHeightForWidth(true);
    column->setSizePolicy(columnPolicy);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);

    // Without attachments nothing is added, so the bubble has no extra gap above it.
    if (QWidget* files = buildAttachments(store))
        stack->addWidget(files, 0, Qt::AlignRight);

    m_bubble = new QWidget(column);
    auto* padded = new QVBoxLayout(m_bubble);
    padded->setContentsMargins(16, 12, 16, 12);
    m_textView = new BubbleTextView(m_bubble);
    QFont ownerFont = AppFonts::inter(15, QFont::Medium);
    ownerFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.05);
    m_textView->setBodyFont(ownerFont);
    m_textView->setLineSpacing(userLineSpacing);
    m_textView->setColor(Theme::userBubbleText);
    padded->addWidget(m_textView);
    QSizePolicy bubblePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    bubblePolicy.setHeightForWidth(true);
    m_bubble->setSizePolicy(bubblePolicy);
    stack->addWidget(m_bubble, 0, Qt::AlignRight);

    // Set before addToggle, which inserts through it. The meta row is added afterwards and so ends
    // up under the toggle.
    m_column = stack;
    if (folds())
        addToggle();

    auto* metaRow = new QWidget(column);
    auto* line = new QHBoxLayout(metaRow);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    buildMetaParts(metaRow);
    line->addWidget(m_copyButton);
    line->addWidget(m_metaLabel);
    stack->addWidget(metaRow, 0, Qt::AlignRight);
    outer->addWidget(column, 1);
}

// Under the bubble, above the meta line.
void MessageBubbleView::addToggle()
{
    // Has the column as parent, not the bubble, so it stands outside the painted shape.
    m_toggle = new QToolButton(m_bubble->parentWidget());
    m_toggle->setAutoRaise(true);
    m_toggle->setFont(AppFonts::system(11, QFont::Bold));
    m_toggle->setCursor(Qt::PointingHandCursor);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
    // Found from the bubble's index, so the place is right both during construction and when the
    // text arrives later, with attachments above or not.
    m_column->insertWidget(m_column->indexOf(m_bubble) + 1, m_toggle, 0, Qt::AlignRight);
    // During construction this is false and the toggle appears with its parents. One added later
    // is shown at once instead of on a later turn of the event loop.
    if (isVisible())
        m_toggle->show();
}

QWidget* MessageBubbleView::buildAttachments(RemoteImageStore* store)
{
    const QList<BubbleAttachment> files = BubbleAttachment::of(m_inputs.message.metadata);
    if (files.isEmpty())
        return nullptr;
    auto* box = new QWidget(this);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    // Copied into each connection below, so a click doesn't depend on m_inputs.
    const auto open = m_inputs.onOpenAttachment;
    for (const BubbleAttachment& file : files) {
        QAbstractButton* item = nullptr;
        switch (file.kind) {
        case BubbleAttachment::Kind::Thumbnail: {
            auto* thumb = new RemoteThumb(file.url, box);
            if (store)
                thumb->setStore(store);
            thumb->setClickable(bool(open));
            item = thumb;
            break;
        }
        case BubbleAttachment::Kind::Capsule:
            item = new AttachmentCapsule(file.name, open ? AttachmentCapsule::Mode::Open
                                                         : AttachmentCapsule::Mode::Disabled, box);
            break;
        case BubbleAttachment::Kind::Inert:
            item = new AttachmentCapsule(file.name, AttachmentCapsule::Mode::Inert, box);
            break;
        }
        // An inert file never reacts to a click, even when there is a callback.
        if (open && file.kind != BubbleAttachment::Kind::Inert)
            connect(item, &QAbstractButton::clicked, this, [open, file] { open(file.name, file.url); });
        stack->addWidget(item, 0, Qt::AlignRight);
    }
    return box;
}

void MessageBubbleView::buildAssistantBlock()
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    const std::optional<QString> address = BubbleMeta::avatarAddress(m_handle, m_inputs.roster, m_inputs.agentAvatar);
    auto* avatar = new AvatarView(address, m_handle.value_or(m_inputs.agentName), 20, false, this);
    m_avatar = avatar;
    header->addWidget(avatar);
    // A known handle wins over the agent's name: the handle "sam" is shown as "@sam".
    m_nameLabel = new PlainLabel(m_handle ? QStringLiteral("@") + *m_handle : m_inputs.agentName, this);
    m_nameLabel->setFont(AppFonts::inter(14, QFont::DemiBold));
    header->addWidget(m_nameLabel);
    buildMetaParts(this);
    header->addWidget(m_metaLabel);
    header->addStretch(1);
    header->addWidget(m_copyButton);
    stack->addLayout(header);

    m_column = stack;
    if (m_preparing) {
        // A line's space, where the text comes.
        m_placeholder = new QWidget(this);
        // The 8 points are the body's margins, 4 above and 4 below, so a one-line text moves the
        // rows below it little or not at all.
        m_placeholder->setFixedHeight(QFontMetrics(AppFonts::inter(15, QFont::Medium)).height() + 8);
        stack->addWidget(m_placeholder);
    } else {
        // Appends right after the header; later, showPrepared passes the placeholder's index
        // instead.
        buildAssistantBody(stack->count());
    }

    if (!m_inputs.choiceChips.isEmpty()) {
        auto* choices = new QWidget(this);
        auto* padded = new QVBoxLayout(choices);
        padded->setContentsMargins(0, 4, 0, 0);
        padded->addWidget(new ChoiceChipsRow(m_inputs.choiceChips, m_inputs.onStarter, choices));
        stack->addWidget(choices);
    }
    if (const std::optional<QStringList> starters = m_inputs.message.metadata.starters(); starters && !starters->isEmpty())
        stack->addWidget(new FlowChips(*starters, m_inputs.onStarter, this));
}

// The employee's text, or the note of an empty reply, at that place of the block.
void MessageBubbleView::buildAssistantBody(int at)
{
    QWidget* shown = nullptr;
    // Exactly one of the Markdown view and the note is made, and the other pointer stays null. The
    // refresh methods rely on that check.
    if (!m_text.text.isEmpty()) {
        auto* body = new QWidget(this);
        auto* padded = new QVBoxLayout(body);
        padded->setContentsMargins(0, 4, 0, 4);
        m_markdownView = new MarkdownText(body);
        m_markdownView->setContextMenuPolicy(Qt::NoContextMenu); // the bubble's own menu (Copy) shows instead
        padded->addWidget(m_markdownView);
        // The body lays itself out again on its own (when the linked sites' icons arrive):
        // the heights remembered for it are then out of date.
        m_markdownBody = body;
        body->installEventFilter(this);
        QSizePolicy bodyPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        bodyPolicy.setHeightForWidth(true);
        body->setSizePolicy(bodyPolicy);
        shown = body;
    } else {
        m_emptyNote = new PlainLabel(BubbleMeta::emptyNote(m_inputs.message.metadata), this);
        QFont italic = AppFonts::inter(15, QFont::Medium);
        italic.setItalic(true);
        m_emptyNote->setFont(italic);
        m_emptyNote->setWordWrap(true);
        m_emptyNote->setContentsMargins(0, 4, 0, 4);
        shown = m_emptyNote;
    }
    // Inserted at an index, not appended, because chips may already stand below when the text
    // comes late.
    m_column->insertWidget(at, shown);
    if (isVisible())
        shown->show(); // put in after the bubble showed: shown now, not a turn later
}

// ---- State -------------------------------------------------------------------------

QString MessageBubbleView::visibleText() const
{
    return m_text.visible(folds() && !m_expanded);
}

std::optional<QString> MessageBubbleView::metaLabel() const
{
    return BubbleMeta::label(m_inputs.message.createdAt, m_hovering, m_inputs.modelLabel, m_inputs.spendLabel);
}

void MessageBubbleView::setHovering(bool hovering)
{
    // Without a change nothing is laid out again.
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    refreshMeta();
    refreshCopyButton();
}

void MessageBubbleView::setExpanded(bool expanded)
{
    // Text that doesn't fold ignores the call. This also keeps out employees' replies, which have
    // no m_textView.
    if (expanded == m_expanded || !folds())
        return;
    m_expanded = expanded;
    // Read before the text changes. A bubble that isn't shown, such as one whose state is
    // restored, takes its new height without motion.
    const bool onScreen = m_textView->isVisible() && m_textView->width() > 0;
    int from = m_textView->height();
    if (m_foldAnimation && m_foldAnimation->state() == QAbstractAnimation::Running) {
        from = m_foldAnimation->currentValue().toInt(); // a toggle while moving turns from where it is
        m_foldAnimation->stop();
    }
    // stop() emits no finished signal, so the height pinned by an interrupted move has to be
    // released here; otherwise the new text would keep the old limits.
    releaseTextHeight();
    refreshText();
    if (!onScreen)
        return;
    // The full height of the new text at the present width, for example from 60 folded to 240
    // unfolded.
    const int to = m_textView->heightForWidth(m_textView->width());
    if (from == to)
        return;
    // Made on the first fold and reused, so its signals are connected only once.
    if (!m_foldAnimation) {
        m_foldAnimation = new QVariantAnimation(this);
        m_foldAnimation->setDuration(foldAnimationMs);
        QEasingCurve easeInOut(QEasingCurve::BezierSpline);
        easeInOut.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        m_foldAnimation->setEasingCurve(easeInOut);
        connect(m_foldAnimation, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& value) { pinTextHeight(value.toInt()); });
        connect(m_foldAnimation, &QVariantAnimation::finished, this, &MessageBubbleView::releaseTextHeight);
    }
    m_foldAnimation->setStartValue(from);
    m_foldAnimation->setEndValue(to);
    // Pinned before the first step, so no layout in between sees the new text at its final height.
    pinTextHeight(from);
    m_foldAnimation->start();
}

// While the fold moves, the text (already the new one) is held at the animated height,
// clipped when it is taller; the layouts read the height through the text's limits.
void MessageBubbleView::pinTextHeight(int height)
{
    // Sets the minimum and the maximum together; releaseTextHeight has to undo both.
    m_textView->setFixedHeight(height);
    invalidateHeights();
}

void MessageBubbleView::releaseTextHeight()
{
    // Nothing is pinned, so the costly invalidation below is skipped.
    if (m_textView->minimumHeight() == 0 && m_textView->maximumHeight() == QWIDGETSIZE_MAX)
        return;
    m_textView->setMinimumHeight(0);
    m_textView->setMaximumHeight(QWIDGETSIZE_MAX);
    invalidateHeights();
}

void MessageBubbleView::refreshText()
{
    // An employee's reply that is still being prepared has neither view, and this then only drops
    // the heights.
    if (m_textView)
        m_textView->setContent(visibleText());
    // Under the key the chat model warms the message's blocks with, so an unfolded reply
    // that was warmed is drawn without parsing.
    // The reply's text is never folded, so the count prepared with it is the view's too.
    if (m_markdownView)
        m_markdownView->setContent(visibleText(), m_inputs.markdownStyle,
                                   MarkdownRenderCache::messageKey(m_inputs.markdownStyle, m_key), true,
                                   m_text.count);
    if (m_toggle)
        m_toggle->setText(FoldToggle::label(m_text.count, m_expanded));
    invalidateHeights();
}

void MessageBubbleView::refreshMeta()
{
    const std::optional<QString> label = metaLabel();
    // A message without a label hides the line, and the label can change with hovering, so the
    // heights are dropped at the end.
    m_metaLabel->setVisible(label.has_value());
    m_metaLabel->setText(label.value_or(QString()));
    PlainToolTip::set(*m_metaLabel, ChatTimestamp::fullLabel(m_inputs.message.createdAt).value_or(QString()));
    invalidateHeights();
}

void MessageBubbleView::refreshCopyButton()
{
    m_copyButton->setSymbol(m_copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
    m_copyButton->setColor(m_copied ? Theme::accent : Theme::textSecondary);
    // The checkmark stays until its timer runs out, even when the pointer has left the bubble.
    m_copyButton->setVisible(m_hovering || m_copied);
}

void MessageBubbleView::copyText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // A text still being prepared is prepared here: what is copied is never less than the message.
    clipboard->setText(m_preparing ? BubbleText::of(m_inputs.message).text : m_text.text);
    m_copied = true;
    m_copyReset.start(); // a second copy restarts the 1.2 s
    refreshCopyButton();
}

QMenu* MessageBubbleView::makeContextMenu()
{
    auto* menu = new QMenu(this);
    QAction* copy = menu->addAction(Symbols::icon(u"doc.on.doc", Theme::textSecondary.on(this), 14), QStringLiteral("Copy"));
    connect(copy, &QAction::triggered, this, &MessageBubbleView::copyText);
    return menu;
}

// ---- Size --------------------------------------------------------------------------

void MessageBubbleView::invalidateHeights()
{
    // Goes first, since the remembered heights belong to the content before the change. It runs on
    // every step of a fold too.
    m_heights.clear();
    // The nested layouts and their items keep heights for the widths last asked; a
    // hidden view hears nothing from its children, so drop those too.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->updateGeometry();
        if (QLayout* inner = child->layout())
            inner->invalidate();
    }
    if (layout())
        layout()->invalidate();
    updateGeometry();
}

bool MessageBubbleView::eventFilter(QObject* watched, QEvent* event)
{
    // Only listens: the event still goes on to the body. invalidateHeights would be wrong here, as
    // it invalidates the body's own layout and so would post the body another such request,
    // without end.
    if (watched == m_markdownBody && event->type() == QEvent::LayoutRequest) {
        m_heights.clear();
        m_markdownBody->updateGeometry();
        updateGeometry();
    }
    return QWidget::eventFilter(watched, event);
}

int MessageBubbleView::heightForWidth(int width) const
{
    // Layouts ask for the same widths again and again. Widths 480 and 600 have separate entries,
    // which hold until the content changes.
    if (const auto it = m_heights.constFind(width); it != m_heights.constEnd())
        return *it;
    const int height = layout() ? layout()->totalHeightForWidth(width) : 0;
    m_heights.insert(width, height);
    return height;
}

QSize MessageBubbleView::sizeHint() const
{
    return layout() ? layout()->totalSizeHint() : QSize();
}

// ---- Events ------------------------------------------------------------------------

void MessageBubbleView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovering(true);
}

void MessageBubbleView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovering(false);
}

void MessageBubbleView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeContextMenu();
    // popup() returns at once, so the menu has to outlive this call; without the attribute, each
    // opened menu would stay as a child until the bubble goes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void MessageBubbleView::applyColors()
{
    // Only the meta label exists in both kinds of row; the others are checked because they may be
    // missing or come later.
    if (m_nameLabel)
        setTextColor(m_nameLabel, Theme::textPrimary);
    setTextColor(m_metaLabel, Theme::textFaint);
    if (m_emptyNote)
        setTextColor(m_emptyNote, Theme::textSecondary);
    if (m_toggle)
        setTextColor(m_toggle, Theme::accent);
}

void MessageBubbleView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A palette change may arrive before the meta label is made. Later the label's colour stands
    // for them all: if it already matches the theme, nothing is set again.
    if (event->type() == QEvent::PaletteChange && m_metaLabel) {
        if (m_metaLabel->palette().color(QPalette::WindowText) != Theme::textFaint.on(this))
            applyColors();
    }
}

void MessageBubbleView::paintEvent(QPaintEvent*)
{
    // Only the owner's message has a bubble; an employee's block paints no background.
    if (!m_bubble)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-point outline: the shape filled in the border's colour, the shape one point
    // inside it filled in the bubble's (both are opaque). Two fills cost far less than
    // stroking the outline at every paint.
    const QRectF box = QRectF(QRect(m_bubble->mapTo(this, QPoint(0, 0)), m_bubble->size()));
    p.fillPath(bubbleShape(box, 0.5), Theme::border.on(this));
    p.fillPath(bubbleShape(box.adjusted(1, 1, -1, -1), -0.5), Theme::userBubble.on(this));
}

QVariant MessageBubbleView::rowViewState() const
{
    // A wish to unfold that still waits for the text counts as unfolded, so a row dropped while
    // preparing doesn't lose it. A folded row gives an invalid value, as there is nothing to
    // remember.
    return m_expanded || (m_preparing && m_expandWhenReady) ? QVariant(true) : QVariant();
}

void MessageBubbleView::restoreRowViewState(const QVariant& state)
{
    if (m_preparing) {
        m_expandWhenReady = state.toBool(); // applied once the text shows
        return;
    }
    // An invalid state reads as false and folds the text.
    setExpanded(state.toBool());
}
