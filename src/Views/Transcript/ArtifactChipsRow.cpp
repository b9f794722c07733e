/*
 * Lays out a run of messages as clickable chips with one time label at the right. The constructor
 * resolves each message to an icon, a title and possibly an action, and builds the chips inside an
 * inner widget, m_flow, whose FlowLayout does the wrapping. The row has no layout of its own:
 * heightForWidth and resizeEvent both take the chips' width from flowWidth, and must keep doing
 * so, or the height promised to the parent would not match the wrapping that is shown.
 */
#include "Views/Transcript/ArtifactChipsRow.h"

#include "Models/Text/ShownText.h"

#include "Models/Chat/ChatTimestamp.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/FocusRing.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int chipSpacing = 7;
constexpr int rowSpacing = 8;
constexpr int minimumGap = 8;

// One artifact: its symbol and title on a capsule.
class ArtifactChip : public QAbstractButton {
public:
    ArtifactChip(QString icon, QString title, QWidget* parent)
        : QAbstractButton(parent), m_icon(std::move(icon)), m_title(ShownText::line(title))
    {
        setFont(AppFonts::inter(12, QFont::DemiBold));
        setCursor(Qt::PointingHandCursor);
    }

    QSize sizeHint() const override
    {
        // Padding, symbol, gap, text, padding: a title 60 wide gives 13 + 11 + 6 + 60 + 13 = 103.
        // paintEvent repeats these numbers, so a change here has to be made there too.
        const QFontMetrics metrics(font());
        return QSize(13 + iconSide + 6 + metrics.horizontalAdvance(m_title) + 13, metrics.height() + 14);
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Inset by half a pixel so that the one-pixel outline falls on whole pixels and is not cut
        // at the widget's edge.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
        // Holds for everything painted after it, so a disabled chip fades as a whole: capsule,
        // symbol and title.
        p.setOpacity(isEnabled() ? 1.0 : 0.7);
        p.fillPath(capsule, Theme::elev.on(this));
        p.setPen(QPen(Theme::border.on(this), 1));
        p.drawPath(capsule);
        const QRectF iconRect(13, (height() - iconSide) / 2.0, iconSide, iconSide);
        Symbols::paint(p, iconRect, m_icon, Theme::accent.on(this));
        p.setPen(Theme::textPrimary.on(this));
        p.setFont(font());
        p.drawText(QRect(13 + iconSide + 6, 0, width() - (13 + iconSide + 6) - 13, height()),
                   Qt::AlignVCenter | Qt::AlignLeft, m_title);
        FocusRing::paint(p, *this, r, r.height() / 2);
    }

private:
    static constexpr int iconSide = 11;
    QString m_icon;
    QString m_title;
};

} // namespace

ArtifactChipsRow::ArtifactChipsRow(QList<ChatMessage> items, bool isTeam, ArtifactOpen artifactOpen, QWidget* parent)
    : QWidget(parent)
{
    m_flow = new QWidget(this);
    auto* flow = new FlowLayout(chipSpacing, chipSpacing, Qt::AlignLeft, m_flow);
    flow->setContentsMargins(0, 0, 0, 0);
    const ChatSurface surface = isTeam ? ChatSurface::team : ChatSurface::solo;
    for (const ChatMessage& message : std::as_const(items)) {
        const MessagePresentation presentation = MessagePresentationResolver::cachedResolve(message, surface);
        // Two steps can yield no action: artifactOpen itself may be empty, and calling an empty
        // std::function would throw; or it may return an empty function for this message. Either
        // way the chip ends up disabled.
        std::function<void()> action = artifactOpen ? artifactOpen(message, presentation) : std::function<void()>();
        auto* chip = new ArtifactChip(presentation.icon.isEmpty() ? QStringLiteral("doc") : presentation.icon,
                                      presentation.title.isEmpty() ? QStringLiteral("Artifact") : presentation.title,
                                      m_flow);
        // The tooltip gets the resolved title as it is, not the "Artifact" that stands in for an
        // empty one on the chip.
        PlainToolTip::set(*chip, presentation.title);
        chip->setEnabled(bool(action));
        // The action is captured by value, so it lives as long as the connection, which ends with
        // the chip.
        if (action)
            connect(chip, &QAbstractButton::clicked, chip, [action] { action(); });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    // constLast() must not be called on an empty list. The label is optional too, so m_time can
    // stay null and is tested wherever it is used.
    if (!items.isEmpty()) {
        if (const std::optional<QString> label = ChatTimestamp::label(items.constLast().createdAt)) {
            m_time = new PlainLabel(*label, this);
            m_time->setFont(AppFonts::inter(10.5));
        }
    }
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

namespace {

int flowWidth(int width, const QLabel* time)
{
    // Room kept free at the right of the chips. With a time label 50 wide it is 8 + 8 + 8 + 50 =
    // 74, leaving 526 of 600; without one it is 16, leaving 584. A row narrower than that gives 0,
    // not a negative width.
    const int trailing = time ? rowSpacing + minimumGap + rowSpacing + time->sizeHint().width() : rowSpacing + minimumGap;
    return std::max(0, width - trailing);
}

} // namespace

int ArtifactChipsRow::heightForWidth(int width) const
{
    const int flow = m_flow->layout()->heightForWidth(flowWidth(width, m_time));
    // The label may be taller than the chips, for instance when there are none, so the taller of
    // the two counts.
    return std::max(flow, m_time ? m_time->sizeHint().height() : 0);
}

QSize ArtifactChipsRow::sizeHint() const
{
    // 600 is just a nominal width to have a height for; the parent's layout can ask heightForWidth
    // for the real one.
    return QSize(600, heightForWidth(600));
}

void ArtifactChipsRow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The appearance is known once the row sits in a window, and follows its changes.
    // A style sheet, which the window's appearance palette does not replace.
    if (m_time && (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)) {
        const QString sheet = QStringLiteral("color:%1;").arg(Theme::textFaint.on(this).name());
        // Setting a style sheet restyles the label even when the text is the same, so an unchanged
        // one is skipped.
        if (m_time->styleSheet() != sheet)
            m_time->setStyleSheet(sheet);
    }
}

void ArtifactChipsRow::resizeEvent(QResizeEvent*)
{
    const int available = flowWidth(width(), m_time);
    m_flow->setGeometry(0, 0, available, m_flow->layout()->heightForWidth(available));
    if (m_time) {
        const QSize hint = m_time->sizeHint();
        // Pinned to the top right corner at its own size, beside the first line of chips.
        m_time->setGeometry(width() - hint.width(), 0, hint.width(), hint.height());
    }
}
