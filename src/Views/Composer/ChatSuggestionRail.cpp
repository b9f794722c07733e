/*
 * Turns the chat model's suggestions into a row of painted chip buttons inside a scroll area
 * without scroll bars. When the suggestion list changes, rebuild replaces all the chips; when
 * thinking or uploading changes, syncBusy only switches their enabled state, from which each
 * chip's painting takes its opacity. The fade is a sibling laid over the scroll area, so it stays
 * put while the strip scrolls under it.
 */
#include "Views/Composer/ChatSuggestionRail.h"

#include "Models/Text/ShownText.h"

#include "ViewModels/Chat/ChatViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace {

constexpr int chipPaddingX = 12;
constexpr int chipPaddingY = 6;

// One suggestion: its text in a capsule washed with the raised surface.
class SuggestionChip : public QAbstractButton {
public:
    explicit SuggestionChip(const QString& text)
    {
        setText(ShownText::line(text));
        setFont(AppFonts::inter(12));
        setCursor(Qt::PointingHandCursor);
        // Without a focus policy, pressing a chip does not take the keyboard away from the text
        // field.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The extra 2 leaves a pixel at each side for the outline: text 80 wide and 15 high gives
        // 80 + 24 + 2 = 106 by 15 + 12 + 2 = 29.
        return {metrics.horizontalAdvance(text()) + 2 * chipPaddingX + 2, metrics.height() + 2 * chipPaddingY + 2};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isEnabled() ? 1.0 : ChatSuggestionRail::busyOpacity);
        // Half a pixel in from the edge, the 1-wide pen covers whole pixels and is not cut off; a
        // corner radius of half the height makes the ends round.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        QColor fill = Theme::surfaceHi.on(this);
        fill.setAlphaF(0.55f);
        painter.fillPath(capsule, fill);
        painter.setPen(QPen(Theme::borderSoft.on(this), 1));
        painter.drawPath(capsule);
        painter.setPen(Theme::textSecondary.on(this));
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The fade over the strip's trailing edge; clicks pass through it.
class TrailingFade : public QWidget {
public:
    explicit TrailingFade(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor clear = Theme::bg.on(this);
        clear.setAlpha(0);
        QLinearGradient gradient(rect().topLeft(), rect().topRight());
        gradient.setColorAt(0, clear);
        gradient.setColorAt(1, Theme::bg.on(this));
        painter.fillRect(rect(), gradient);
    }
};

} // namespace

ChatSuggestionRail::ChatSuggestionRail(ChatViewModel& vm, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_scroll(new QScrollArea(this))
    , m_strip(new QWidget)
    , m_row(new QHBoxLayout(m_strip))
    , m_fade(new TrailingFade(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_row->setContentsMargins(1, 0, 1, 1);
    m_row->setSpacing(7);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip keeps its own size and is not squeezed to the viewport, so rebuild has to size it
    // with adjustSize.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_strip->setAutoFillBackground(false);
    m_scroll->setWidget(m_strip);

    connect(&m_vm.suggestions(), &ChatSuggestions::chipsChanged, this, &ChatSuggestionRail::rebuild);
    connect(&m_vm, &ChatViewModel::isThinkingChanged, this, &ChatSuggestionRail::syncBusy);
    connect(&m_vm, &ChatViewModel::isUploadingChanged, this, &ChatSuggestionRail::syncBusy);
    rebuild();
}

bool ChatSuggestionRail::isBusy() const
{
    return m_vm.isThinking() || m_vm.isUploading();
}

void ChatSuggestionRail::rebuild()
{
    qDeleteAll(m_chips);
    m_chips.clear();
    while (QLayoutItem* item = m_row->takeAt(0))
        delete item;
    for (const QString& suggestion : m_vm.suggestions().chips()) {
        auto* chip = new SuggestionChip(suggestion);
        // The lambda keeps its own copy of the suggestion and sends that text, not the chip's
        // text, which has been through ShownText::line.
        connect(chip, &QAbstractButton::clicked, this, [this, suggestion] {
            auto sending = m_vm.sendQuick(suggestion); // runs on by itself; does nothing while busy
        });
        m_row->addWidget(chip);
        m_chips.append(chip);
    }
    m_strip->adjustSize();
    // New chips start enabled, so the busy state has to be applied again; updateGeometry then
    // makes the parent layout read the new sizeHint.
    syncBusy();
    updateGeometry();
}

void ChatSuggestionRail::syncBusy()
{
    const bool busy = isBusy();
    for (QAbstractButton* chip : m_chips)
        chip->setEnabled(!busy);
}

QSize ChatSuggestionRail::sizeHint() const
{
    return {m_strip->sizeHint().width(), m_strip->sizeHint().height()};
}

void ChatSuggestionRail::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_scroll->setGeometry(rect());
    // In a rail 400 wide the fade runs from x = 372 to the right edge; raise keeps it above the
    // scroll area.
    m_fade->setGeometry(width() - fadeWidth, 0, fadeWidth, height());
    m_fade->raise();
}
