/*
 * Builds the card once from its inputs; afterwards only the copy button's look and the frame's
 * geometry change. Time, body, code and link are created only when the input has them, and their
 * members stay null otherwise. copyEmail() sets the copied flag, showCopied() puts it on the
 * button, and a delayed callback clears it again. Size queries and placement both clamp the width
 * with frameWidth() and ask the frame for its height at that width, so the two agree.
 */
#include "Views/Cards/InboundEmailCardView.h"

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/OrvLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolButton.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The 28-point circle of the accent at 12 % behind the envelope.
class EnvelopeBadge : public QWidget {
public:
    explicit EnvelopeBadge(QWidget* parent) : QWidget(parent) { setFixedSize(28, 28); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor wash = Theme::accent.on(this);
        wash.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(wash);
        p.drawEllipse(rect());
        // Insets of 8 leave the envelope a 12 × 12 box in the middle of the circle.
        Symbols::paint(p, QRectF(rect()).adjusted(8, 8, -8, -8), u"envelope.fill", Theme::accent.on(this));
    }
};

// "Open verification link" and the north-east arrow, 7 apart, white on an accent capsule,
// inset 13 at the sides and 9 above and below; the pointing hand over it.
class VerificationLinkButton : public QAbstractButton {
public:
    explicit VerificationLinkButton(QWidget* parent) : QAbstractButton(parent)
    {
        setText(InboundEmailCardView::linkText);
        setFont(AppFonts::system(12.5, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(text());
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // For text 150 wide in a font 16 high, the arrow is 13 and the button 13 + 150 + 7 + 13 +
        // 13 = 196 wide and 9 + 16 + 9 = 34 high. The fixed size policy holds it to this.
        return QSize(13 + metrics.horizontalAdvance(text()) + gap + arrowSide() + 13, 9 + metrics.height() + 9);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        QPainterPath capsule;
        // A radius of half the height turns both ends into semicircles, whatever the font's
        // height.
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor fill = Theme::accent.on(this);
        // While the button is held, darker(112) divides the colour's brightness by 1.12, to about
        // 89 %.
        if (isDown())
            fill = fill.darker(112);
        p.fillPath(capsule, fill);
        const QFontMetrics metrics(font());
        p.setFont(font());
        p.setPen(Qt::white);
        // Repeats the inset, text width and gap that sizeHint() adds up; the two must change
        // together or the arrow loses its right margin.
        const QRectF label(13, 0, metrics.horizontalAdvance(text()), height());
        p.drawText(label, Qt::AlignVCenter | Qt::AlignLeft, text());
        const qreal side = arrowSide();
        Symbols::paint(p, QRectF(label.right() + gap, (height() - side) / 2.0, side, side), u"arrow.up.right", Qt::white);
    }

private:
    static constexpr int gap = 7;
    int arrowSide() const { return QFontMetrics(font()).height() - 3; }
};

} // namespace

InboundEmailCardView::InboundEmailCardView(Inputs inputs, QWidget* parent) : QWidget(parent), m_in(std::move(inputs))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Refers to the member, because `inputs` has already been moved from.
    const InboundEmailDisplay& email = m_in.email;

    m_frame = new ChatCardFrame(this);
    m_frame->setShape(14);
    m_frame->setFill(Theme::infoSurface);
    m_frame->setOutline(Theme::infoBorder);
    auto* column = new QVBoxLayout(m_frame);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(13);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(10);
    header->addWidget(new EnvelopeBadge(m_frame));
    header->addWidget(OrvLabel::make(QStringLiteral("Incoming email"), m_frame));
    // Adds 2 to the layout's spacing of 10, so the label keeps a gap of at least 12 from what
    // follows the stretch.
    header->addSpacing(12 - header->spacing());
    header->addStretch(1);
    if (m_in.metaLabel) {
        m_meta = new CardText(*m_in.metaLabel, AppFonts::system(11, QFont::DemiBold), Theme::textFaint, m_frame);
        m_meta->setOneLine();
        m_meta->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        header->addWidget(m_meta);
    }
    m_copyButton = new SymbolButton(QStringLiteral("doc.on.doc"), 11, QSize(20, 20), m_frame);
    connect(m_copyButton, &QAbstractButton::clicked, this, [this] { copyEmail(); });
    header->addWidget(m_copyButton);
    column->addLayout(header);

    auto* names = new QVBoxLayout;
    names->setContentsMargins(0, 0, 0, 0);
    names->setSpacing(5);
    m_sender = new CardText(email.sender, AppFonts::inter(13, QFont::DemiBold), Theme::accent, m_frame);
    m_sender->setSelectable(true);
    names->addWidget(m_sender);
    QFont subjectFont = AppFonts::inter(17, QFont::DemiBold);
    subjectFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.15);
    m_subject = new CardText(email.subject, subjectFont, Theme::textPrimary, m_frame);
    m_subject->setSelectable(true);
    names->addWidget(m_subject);
    column->addLayout(names);

    // An empty body leaves out the divider too, so the card ends at the subject or goes straight
    // on to the actions.
    if (!email.body.isEmpty()) {
        column->addWidget(new OrvDivider(Theme::borderSoft, Qt::Horizontal, m_frame));
        m_body = new MarkdownText(email.body, MarkdownPresentationStyle::plain,
                                  QStringLiteral("inbound-email|") + QString::number(m_in.message.id), true, m_frame);
        // Without a handler the text widget keeps its own way of opening links.
        if (m_in.onOpenURL)
            m_body->setOpenAddress(m_in.onOpenURL);
        column->addWidget(m_body);
    }

    // The row exists when there is a code, a link or both; with neither, the column gets no empty
    // row and no extra spacing.
    if (email.verificationCode || email.verificationURL) {
        m_actions = new QWidget(m_frame);
        auto* actions = new QHBoxLayout(m_actions);
        actions->setContentsMargins(0, 0, 0, 0);
        actions->setSpacing(10);
        if (email.verificationCode) {
            auto* chip = new ChatCardFrame(m_actions);
            chip->setShape(-1);
            chip->setFill(Theme::elev);
            chip->setOutline(Theme::borderStrong);
            auto* inside = new QHBoxLayout(chip);
            inside->setContentsMargins(11, 8, 11, 8);
            inside->setSpacing(7);
            inside->addWidget(OrvLabel::make(QStringLiteral("CODE"), chip));
            // Shown as it came, plain and selectable; copied by selecting it.
            m_code = new CardText(*email.verificationCode, AppFonts::mono(13, QFont::DemiBold), Theme::textPrimary, chip);
            m_code->setOneLine();
            m_code->setSelectable(true);
            inside->addWidget(m_code);
            chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            m_codeChip = chip;
            actions->addWidget(chip);
        }
        if (email.verificationURL) {
            m_link = new VerificationLinkButton(m_actions);
            PlainToolTip::set(*m_link, linkText);
            connect(m_link, &QAbstractButton::clicked, this, [this] {
                // The button is made whenever there is a URL, even without a handler, and calling
                // an empty std::function throws. The URL can be dereferenced because m_in is not
                // changed after construction.
                if (m_in.onOpenURL)
                    m_in.onOpenURL(*m_in.email.verificationURL);
            });
            actions->addWidget(m_link);
        }
        // Takes the spare width, so the code and the link stay together at the left.
        actions->addStretch(1);
        column->addWidget(m_actions);
    }

    setAccessibleName(spokenLabel());
    m_frame->setAccessibleName(spokenLabel());
    // Needs m_copyButton to exist; it gives the button its first colour, tooltip and accessible
    // name.
    showCopied();
}

QString InboundEmailCardView::copyText(const ChatMessage& message)
{
    // Missing parts and an empty list both fall through to the content. The parts "A" and "B" come
    // out as A, an empty line, then B.
    if (const std::optional<QStringList> parts = message.metadata.msgParts(); parts && !parts->isEmpty())
        return parts->join(QStringLiteral("\n\n"));
    return message.content;
}

QString InboundEmailCardView::spokenLabel() const
{
    return QStringLiteral("Incoming email from ") + m_in.email.sender + QStringLiteral(", subject ") + m_in.email.subject;
}

void InboundEmailCardView::copyEmail()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    // Takes the text from the message, not from the body on display, so the copy can differ from
    // what the card shows.
    clipboard->setText(copyText(m_in.message));
    m_copied = true;
    showCopied();
    // Each copy ends its own acknowledgement; a later copy does not push the first one back.
    QPointer<InboundEmailCardView> self(this);
    // Holds a QPointer rather than `this`, because a delay passed in from outside may run the
    // callback after the card is gone; the pointer is then null and nothing happens. With copies
    // at 0 and 800 ms, the first callback clears the mark at 1200 ms and the second, at 2000 ms,
    // finds it already cleared.
    auto reset = [self] {
        if (!self)
            return;
        self->m_copied = false;
        self->showCopied();
    };
    // A delay from the inputs replaces the timer altogether. The timer has the card as its context
    // object, so Qt drops the call if the card is destroyed first.
    if (m_in.delay)
        m_in.delay(copiedFor, std::move(reset));
    else
        QTimer::singleShot(copiedFor, this, std::move(reset));
}

// Derives the symbol, colour, tooltip and accessible name from m_copied alone, so it must be
// called after each change of the flag.
void InboundEmailCardView::showCopied()
{
    m_copyButton->setSymbol(m_copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"));
    m_copyButton->setColor(m_copied ? Theme::accent : Theme::textSecondary);
    const QString tip = m_copied ? QStringLiteral("Copied") : QStringLiteral("Copy email");
    PlainToolTip::set(*m_copyButton, tip);
    m_copyButton->setAccessibleName(tip);
}

QMenu* InboundEmailCardView::makeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* copy = menu->addAction(QStringLiteral("Copy email"), this, [this] { copyEmail(); });
    // The colour is resolved against the card when the menu is built; contextMenuEvent() builds a
    // new menu each time, so the icon matches the current appearance.
    copy->setIcon(Symbols::icon(u"doc.on.doc", Theme::textSecondary.on(this), 12));
    return menu;
}

int InboundEmailCardView::frameWidth(int available) const
{
    // A row of 1000 gives 680, a row of 400 gives 400, and a negative width gives 0.
    return std::max(0, std::min(maximumWidth, available));
}

int InboundEmailCardView::heightForWidth(int width) const
{
    return m_frame->heightForWidth(frameWidth(width));
}

QSize InboundEmailCardView::sizeHint() const
{
    // Asks for the full 680 whatever the content, so a short e-mail gets as wide a card as a long
    // one.
    const int width = frameWidth(maximumWidth);
    return QSize(width, m_frame->heightForWidth(width));
}

void InboundEmailCardView::resizeEvent(QResizeEvent* event)
{
    placeFrame(event->size().width());
}

void InboundEmailCardView::placeFrame(int available)
{
    const int width = frameWidth(available);
    // Keeps the frame at the left edge: in a row of 1000 the remaining 320 stay empty on the
    // right.
    m_frame->setGeometry(0, 0, width, m_frame->heightForWidth(width));
}

void InboundEmailCardView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeMenu(this);
    // No check for an empty menu is needed, since makeMenu() always adds the copy entry. exec()
    // returns once the menu has closed, and only then is it scheduled for deletion.
    menu->exec(event->globalPos());
    menu->deleteLater();
}
