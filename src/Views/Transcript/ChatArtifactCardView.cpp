/*
 * Builds the card's labels and optional picture once in the constructor, then places them by hand
 * without a layout object. heightForWidth reports a height and layoutChildren sets the geometries
 * with the same arithmetic, so a change to one needs the same change in the other. The frame,
 * tile, glyph and arrow are not widgets: paintEvent draws them in the space that arithmetic leaves
 * free. The child widgets let the mouse through, so hover, clicks and the context menu reach the
 * card itself. Whether the open callback is set decides if the card reacts to them.
 */
#include "Views/Transcript/ChatArtifactCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Media/ChatRemoteImage.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// Measuring, placing and painting share these values; the drawn tile and the placed labels line up
// because they read the same numbers.
constexpr int margin = 12;
constexpr int partGap = 10;
constexpr int tileWidth = 38;
constexpr int tileHeight = 42;
constexpr int rowGap = 12;
constexpr int lineGap = 3;
constexpr int arrowSide = 14;
// Free space between the text and the arrow; without an arrow it widens the right margin instead.
constexpr int minimumSpace = 8;

} // namespace

QString ChatArtifactCardView::typeLabel(const std::optional<ChatArtifactReference>& artifact)
{
    if (!artifact)
        return QStringLiteral("ARTIFACT");
    static const QHash<QString, QString> labels{
        {QStringLiteral("site"), QStringLiteral("WEBSITE")}, {QStringLiteral("image"), QStringLiteral("IMAGE")},
        {QStringLiteral("video"), QStringLiteral("VIDEO")},  {QStringLiteral("table"), QStringLiteral("TABLE")},
        {QStringLiteral("note"), QStringLiteral("NOTE")},    {QStringLiteral("payment"), QStringLiteral("PAYMENT LINK")},
        {QStringLiteral("link"), QStringLiteral("LINK")}};
    // The lookup is exact, case included: "image" gives IMAGE, while "Image" falls through to the
    // default.
    return labels.value(artifact->type, QStringLiteral("DOCUMENT"));
}

ChatArtifactCardView::ChatArtifactCardView(MessagePresentation presentation, std::optional<QString> metaLabel,
                                           std::function<void()> onOpen, RemoteImageStore* store, QWidget* parent)
    : QWidget(parent), m_presentation(std::move(presentation)), m_onOpen(std::move(onOpen))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_Hover);
    m_symbol = m_presentation.icon.isEmpty() ? QStringLiteral("doc") : m_presentation.icon;
    const std::optional<ChatArtifactReference>& artifact = m_presentation.artifact;

    // Without both the type and an address m_image stays null, and measuring, placing and painting
    // leave out the picture's band.
    if (artifact && artifact->type == QLatin1String("image") && artifact->url) {
        m_image = new ChatRemoteImage(*artifact->url, imageMaxHeight, this);
        if (store)
            m_image->setStore(store);
        m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_title = new PlainLabel(m_presentation.title, this);
    m_title->setWordWrap(true);
    m_title->setFont(AppFonts::inter(13, QFont::DemiBold));
    // Measured from the label's own font, so it has to follow setFont. The cap is also read back
    // by heightForWidth and layoutChildren.
    m_title->setMaximumHeight(2 * QFontMetrics(m_title->font()).lineSpacing());
    // Aligned to the top, so that a title longer than the cap loses its last lines and keeps its
    // first two.
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_type = new PlainLabel(typeLabel(artifact), this);
    QFont typeFont = AppFonts::mono(9.5, QFont::DemiBold);
    typeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    m_type->setFont(typeFont);
    if (metaLabel) {
        m_meta = new PlainLabel(QStringLiteral("\u00B7 ") + *metaLabel, this);
        m_meta->setFont(AppFonts::inter(10));
    }
    // m_meta is null when no meta label was given, hence the check in the loop.
    for (QWidget* child : std::initializer_list<QWidget*>{m_title, m_type, m_meta})
        if (child)
            child->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QString title = m_presentation.title;
    if (m_onOpen) {
        setCursor(Qt::PointingHandCursor);
        PlainToolTip::set(*this, QStringLiteral("Open ") + (artifact ? artifact->name : QStringLiteral("artifact")));
        // The menu is made only with a callback; contextMenuEvent takes a null m_menu as the sign
        // of an inert card.
        m_menu = new QMenu(this);
        m_menu->addAction(QStringLiteral("Open"), this, [this] {
            if (m_onOpen)
                m_onOpen();
        });
        setAccessibleName(typeLabel(artifact) + QStringLiteral(": ") + title);
    } else {
        // The spoken name is the one place where an inert card says so, for example "IMAGE:
        // Harbour, unavailable".
        setAccessibleName(typeLabel(artifact) + QStringLiteral(": ") + title + QStringLiteral(", unavailable"));
    }
    applyColours();
}

QString ChatArtifactCardView::typeLine() const
{
    // The middle dot is already part of the meta label's text, so a space is enough to join them:
    // "WEBSITE" and "· 10:42" give "WEBSITE · 10:42".
    return m_meta ? m_type->text() + QLatin1Char(' ') + m_meta->text() : m_type->text();
}

int ChatArtifactCardView::textLeft() const
{
    // 12 + 38 + 12 = 62: the margin, the tile and the gap after it.
    return margin + tileWidth + rowGap;
}

int ChatArtifactCardView::textWidth(int width) const
{
    const int right = margin + (m_onOpen ? arrowSide + minimumSpace : minimumSpace);
    // At a width of 420 an openable card leaves 420 - 62 - 34 = 324 for the text and an inert one
    // 420 - 62 - 20 = 338. The floor of 40 keeps the width positive on a very narrow card.
    return std::max(40, width - textLeft() - right);
}

int ChatArtifactCardView::heightForWidth(int width) const
{
    int height = margin;
    if (m_image)
        height += m_image->heightForWidth(width - 2 * margin) + partGap;
    const int titleHeight = std::min(m_title->heightForWidth(textWidth(width)), m_title->maximumHeight());
    const int textHeight = titleHeight + lineGap + std::max(m_type->sizeHint().height(), m_meta ? m_meta->sizeHint().height() : 0);
    height += std::max(tileHeight, textHeight);
    return height + margin;
}

QSize ChatArtifactCardView::sizeHint() const
{
    // 420 is a nominal width; a layout that honours height for width asks again with the real one.
    return {420, heightForWidth(420)};
}

void ChatArtifactCardView::layoutChildren(int width)
{
    int y = margin;
    if (m_image) {
        const int h = m_image->heightForWidth(width - 2 * margin);
        m_image->setGeometry(margin, y, width - 2 * margin, h);
        // From here y is the top of the row that holds the tile and the text.
        y += h + partGap;
    }
    const int tw = textWidth(width);
    const int titleHeight = std::min(m_title->heightForWidth(tw), m_title->maximumHeight());
    const int lineHeight = std::max(m_type->sizeHint().height(), m_meta ? m_meta->sizeHint().height() : 0);
    const int textHeight = titleHeight + lineGap + lineHeight;
    const int rowHeight = std::max(tileHeight, textHeight);
    // The text block is centred in the row: 31 high in a row of 42, it starts 5 below the row's
    // top.
    const int textTop = y + (rowHeight - textHeight) / 2;
    m_title->setGeometry(textLeft(), textTop, tw, titleHeight);
    const int lineTop = textTop + titleHeight + lineGap;
    const QSize typeSize = m_type->sizeHint();
    // The type and meta labels have different fonts, so each is centred on the height of the
    // taller one.
    m_type->setGeometry(textLeft(), lineTop + (lineHeight - typeSize.height()) / 2, typeSize.width(), typeSize.height());
    if (m_meta) {
        const QSize metaSize = m_meta->sizeHint();
        m_meta->setGeometry(textLeft() + typeSize.width() + 5, lineTop + (lineHeight - metaSize.height()) / 2,
                            metaSize.width(), metaSize.height());
    }
}

bool ChatArtifactCardView::event(QEvent* event)
{
    // The picture's height changes once it has loaded.
    if (event->type() == QEvent::LayoutRequest) {
        // The parent layout is told that the height may differ. The children are placed at once as
        // well, because no resizeEvent comes if the card keeps its size.
        updateGeometry();
        layoutChildren(width());
        update();
    }
    return QWidget::event(event);
}

void ChatArtifactCardView::resizeEvent(QResizeEvent*)
{
    layoutChildren(width());
}

void ChatArtifactCardView::applyColours()
{
    // Colours are resolved against the card and stored in the labels' palettes, so they go stale
    // when the appearance changes. The card's own palette is left alone, so this does not raise
    // the PaletteChange that calls it.
    const auto tint = [this](QLabel* label, const ThemeColor& token) {
        if (!label)
            return;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, token.on(this));
        label->setPalette(palette);
    };
    tint(m_title, Theme::textPrimary);
    tint(m_type, Theme::textFaint);
    tint(m_meta, Theme::textFaint);
}

void ChatArtifactCardView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        applyColours();
}

void ChatArtifactCardView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Tracked for an inert card too; isActive combines it with the callback before any colour
    // changes.
    m_hovering = true;
    update();
}

void ChatArtifactCardView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovering = false;
    update();
}

void ChatArtifactCardView::mouseReleaseEvent(QMouseEvent* event)
{
    // The card opens on release, and only if the pointer is still over it, so dragging off the
    // card cancels the click.
    if (m_onOpen && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        m_onOpen();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void ChatArtifactCardView::contextMenuEvent(QContextMenuEvent* event)
{
    // The base class ignores the event, which lets a parent widget show its own menu.
    if (!m_menu)
        return QWidget::contextMenuEvent(event);
    m_menu->popup(event->globalPos());
}

void ChatArtifactCardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool active = isActive();
    // Inset by half a pixel so that the one pixel pen falls on whole pixels and stays inside the
    // widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath card;
    card.addRoundedRect(frame, 14, 14);
    p.fillPath(card, (active ? Theme::infoSurface : Theme::elev).on(this));
    p.setPen(QPen((active ? Theme::infoBorder : Theme::border).on(this), 1));
    p.drawPath(card);

    // QRect::bottom is the last row inside the rectangle, hence the + 1. A picture at 12 and 200
    // high has its bottom at 211, so the row starts at 222, the same as 12 + 200 + 10 in
    // layoutChildren.
    const int rowTop = m_image ? m_image->geometry().bottom() + 1 + partGap : margin;
    const int rowHeight = height() - margin - rowTop;
    const QRectF tile(margin + 0.5, rowTop + (rowHeight - tileHeight) / 2.0 + 0.5, tileWidth - 1, tileHeight - 1);
    QPainterPath tilePath;
    tilePath.addRoundedRect(tile, 8, 8);
    p.fillPath(tilePath, Theme::infoSurface.on(this));
    p.setPen(QPen(Theme::infoBorder.on(this), 1));
    p.drawPath(tilePath);
    const QRectF glyph(tile.center().x() - 9, tile.center().y() - 9, 18, 18);
    Symbols::paint(p, glyph, m_symbol, Theme::accent.on(this));
    if (m_onOpen) {
        // Fills the strip that textWidth keeps free at the right when there is a callback.
        const QRectF arrow(width() - margin - arrowSide, rowTop + (rowHeight - arrowSide) / 2.0, arrowSide, arrowSide);
        Symbols::paint(p, arrow, u"arrow.up.right", Theme::accent.on(this));
    }
}
