/*
 * Shows a header above a list of stages that is rebuilt at each toggle, while the card's height
 * glides from the old value to the new. toggle() records the present height and chevron angle,
 * flips m_expanded, rebuilds the stages and starts m_motion, whose progress heightForWidth uses to
 * blend the two heights. The content widget keeps its full natural height throughout and the
 * card's edge cuts it off, so texts do not wrap anew during the motion. Natural heights are
 * remembered per width in m_heights, which has to be cleared whenever the content changes. Label
 * colours come from applyColors, which must run after labels are created.
 */
#include "Views/Transcript/ChatReasoningCardView.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Transcript/StepSourceRow.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// "chevron.right" at 9 points in the accent, padded 3 at the top, turned about its centre.
class Chevron : public QWidget {
public:
    // 9 for the glyph's width, and 3 of padding plus 9 of glyph for the height.
    explicit Chevron(QWidget* parent) : QWidget(parent) { setFixedSize(9, 12); }
    qreal angle() const { return m_angle; }
    void setAngle(qreal angle)
    {
        m_angle = angle;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(0, 3, 9, 9);
        // Moving the origin to the box's centre and back makes the glyph turn in place; rotate
        // alone would swing it around the widget's top left corner.
        p.translate(box.center());
        p.rotate(m_angle);
        p.translate(-box.center());
        Symbols::paint(p, box, u"chevron.right", Theme::accent.on(this));
    }

private:
    qreal m_angle = 0;
};

// Names the dynamic property that holds a ThemeColor's address as an integer. applyColors turns it
// back into a pointer, so the token has to outlive the label; the callers pass the Theme's own
// objects.
const char* const tokenProperty = "orvaneToken";

// A label in the card's face, coloured by a theme token re-read on every appearance change.
QLabel* text(const QString& content, qreal points, QFont::Weight weight, const ThemeColor* token, QWidget* parent)
{
    // The label has no theme colour yet. Code that adds labels after construction has to call
    // applyColors afterwards, as toggle does.
    auto* label = new PlainLabel(content, parent);
    label->setFont(AppFonts::system(points, weight));
    label->setProperty(tokenProperty, QVariant::fromValue(reinterpret_cast<quintptr>(token)));
    return label;
}

QLabel* oneLine(QLabel* label)
{
    label->setWordWrap(false);
    // With an ignored width the text's own length does not count, so a long title is cut off
    // instead of forcing the card wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return label;
}

QLabel* wrapping(QLabel* label)
{
    // Wrapping also makes the label's height depend on its width, which is what naturalHeight asks
    // the layout about.
    label->setWordWrap(true);
    return label;
}

bool blank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// A filled circle of a theme colour.
class Dot : public QWidget {
public:
    Dot(int side, const ThemeColor& token, QWidget* parent) : QWidget(parent), m_token(token)
    {
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Resolved at each paint, so dots follow the appearance without any help from applyColors.
        p.setBrush(m_token.on(this));
        p.drawEllipse(rect());
    }

private:
    ThemeColor m_token;
};

// A dot padded at the top, so that it sits on the first text line.
QWidget* paddedDot(int side, int top, const ThemeColor& token, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, top, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Dot(side, token, box));
    // The stretch takes the remaining height, which keeps the dot at the top beside a text of
    // several lines.
    layout->addStretch(1);
    return box;
}

const ThemeColor& statusColor(ReasoningStatus status)
{
    switch (status) {
    case ReasoningStatus::running: return Theme::accent;
    case ReasoningStatus::done: return Theme::success;
    case ReasoningStatus::failed: return Theme::danger;
    }
    // Reached only by a value outside the three cases, which is then coloured like a running card.
    return Theme::accent;
}

const ThemeColor& statusSurface(ReasoningStatus status)
{
    switch (status) {
    case ReasoningStatus::running: return Theme::infoSurface;
    case ReasoningStatus::done: return Theme::successSurface;
    case ReasoningStatus::failed: return Theme::dangerSurface;
    }
    return Theme::infoSurface;
}

// The blocks' leading bar while expanded.
class BlockView : public QWidget {
public:
    BlockView(const ReasoningBlock& block, bool expanded, QWidget* parent) : QWidget(parent), m_expanded(expanded)
    {
        auto* layout = new QVBoxLayout(this);
        // While expanded, 11 leaves room for the 2 wide bar and a gap of 9; collapsed blocks have
        // no bar and start at the edge.
        layout->setContentsMargins(expanded ? 11 : 0, 0, 0, 0);
        layout->setSpacing(6);
        if (block.hasActor) {
            QLabel* actor = text(block.actor.toUpper(), 9.5, QFont::Black, &Theme::textFaint, this);
            QFont font = actor->font();
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
            actor->setFont(font);
            layout->addWidget(oneLine(actor));
        }
        for (const ReasoningStage& stage : block.stages)
            layout->addWidget(stageRow(stage));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_expanded)
            return;
        QPainter p(this);
        p.fillRect(QRect(0, 0, 2, height()), Theme::border.on(this));
    }

private:
    QWidget* stageRow(const ReasoningStage& stage)
    {
        auto* row = new QWidget(this);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        // Failure wins over running, so a stage with both flags set gets the danger colour.
        const ThemeColor& dot = stage.isFailed ? Theme::danger : stage.isRunning ? Theme::accent : Theme::success;
        layout->addWidget(paddedDot(6, 5, dot, row), 0, Qt::AlignTop);

        auto* column = new QWidget(row);
        auto* lines = new QVBoxLayout(column);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(3);

        auto* headline = new QWidget(column);
        auto* headlineLayout = new QHBoxLayout(headline);
        headlineLayout->setContentsMargins(0, 0, 0, 0);
        headlineLayout->setSpacing(8);
        // A stage without an intent label uses its text as the headline.
        const QString head = stage.intentLabel.isEmpty() ? stage.text : stage.intentLabel;
        headlineLayout->addWidget(wrapping(text(head, 11.5, QFont::Black, &Theme::textPrimary, headline)), 0,
                                  Qt::AlignBaseline);
        // Either the route line or an empty stretch takes the spare width, so the headline keeps
        // to the left in both cases.
        if (!stage.routeLine.isEmpty())
            headlineLayout->addWidget(oneLine(text(stage.routeLine, 10.5, QFont::DemiBold, &Theme::accent, headline)),
                                      1, Qt::AlignBaseline);
        else
            headlineLayout->addStretch(1);
        lines->addWidget(headline);

        // A single target gets no chip; the row appears from two on.
        if (stage.targets.size() >= 2) {
            auto* targets = new QWidget(column);
            auto* targetsLayout = new QHBoxLayout(targets);
            targetsLayout->setContentsMargins(0, 0, 0, 0);
            targetsLayout->setSpacing(6);
            for (const QString& target : stage.targets) {
                QLabel* chip = text(target, 10.5, QFont::DemiBold, &Theme::textPrimary, targets);
                chip->setContentsMargins(8, 4, 8, 4);
                // Tells applyColors to give this label a background and rounded ends as well as a
                // text colour.
                chip->setProperty("orvaneCapsule", true);
                targetsLayout->addWidget(chip);
            }
            targetsLayout->addStretch(1);
            lines->addWidget(targets);
        }
        if (!stage.sources.isEmpty())
            lines->addWidget(new StepSourceRow(stage.sources, column));

        // The payload comes first. Without one, the stage's text stands in, but only when there
        // are no sources and it would not repeat an equal intent label: label "Plan" with text
        // "Plan" adds nothing, while text "Plan the trip" is shown.
        if (!blank(stage.payload)) {
            QLabel* payload = wrapping(text(stage.payload, 11.5, QFont::Medium, &Theme::textSecondary, column));
            if (!m_expanded) {
                // At most four lines while collapsed.
                const int lineHeight = payload->fontMetrics().lineSpacing();
                // The cap depends on the font that text() has already set: a line spacing of 14
                // gives a limit of 56.
                payload->setMaximumHeight(4 * lineHeight);
                payload->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            lines->addWidget(payload);
        } else if (stage.sources.isEmpty() && !(!stage.intentLabel.isEmpty() && stage.intentLabel == stage.text)) {
            lines->addWidget(wrapping(text(stage.text, 11.5, QFont::Medium, &Theme::textSecondary, column)));
        }
        layout->addWidget(column, 1);
        return row;
    }

    bool m_expanded;
};

} // namespace

ChatReasoningCardView::ChatReasoningCardView(ReasoningCardModel model, QWidget* parent)
    : QWidget(parent), m_model(std::move(model))
{
    // The parts stand in a content widget at their natural height; the card shows as much
    // of it as its (moving) height allows.
    m_content = new QWidget(this);
    auto* outer = new QVBoxLayout(m_content);
    // One pixel on each side keeps the children off the outline, which the card paints underneath
    // them.
    outer->setContentsMargins(1, 1, 1, 1);
    outer->setSpacing(0);

    m_header = new QWidget(m_content);
    m_header->setObjectName(QStringLiteral("reasoningHeader"));
    // The header is a plain widget without a click signal, so the card watches its mouse events in
    // eventFilter.
    m_header->installEventFilter(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(13, 10, 13, 10);
    header->setSpacing(9);
    header->addWidget(paddedDot(8, 4, statusColor(m_model.status), m_header), 0, Qt::AlignTop);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    titles->addWidget(oneLine(text(m_model.title, 12, QFont::Black, &Theme::textPrimary, m_header)));
    if (!blank(m_model.objective)) {
        QLabel* objective = wrapping(text(m_model.objective, 11, QFont::Medium, &Theme::textSecondary, m_header));
        objective->setMaximumHeight(2 * objective->fontMetrics().lineSpacing());
        titles->addWidget(objective);
    }
    if (!blank(m_model.action))
        titles->addWidget(oneLine(text(m_model.action, 10.5, QFont::DemiBold, &Theme::accent, m_header)));
    header->addLayout(titles, 1);
    header->addSpacing(6);

    QLabel* meta = text(m_model.meta, 10.5, QFont::DemiBold, &Theme::textSecondary, m_header);
    meta->setContentsMargins(0, 2, 0, 0);
    header->addWidget(meta, 0, Qt::AlignTop);
    // m_chevron stays null on a card that cannot be toggled, which is why its other uses check it
    // first.
    if (canToggle()) {
        m_chevron = new Chevron(m_header);
        header->addWidget(m_chevron, 0, Qt::AlignTop);
        m_header->setCursor(Qt::PointingHandCursor);
    }
    m_header->setAccessibleName(m_model.title + QStringLiteral(", ") + m_model.meta);
    m_header->setAccessibleDescription(canToggle() ? toggleHint() : QString());
    outer->addWidget(m_header);

    m_stages = new QWidget(m_content);
    m_stagesLayout = new QVBoxLayout(m_stages);
    m_stagesLayout->setContentsMargins(13, 12, 13, 11); // 1 of the top is the divider
    m_stagesLayout->setSpacing(11);
    outer->addWidget(m_stages);
    // The stages come before applyColors, which reaches only labels that already exist. m_motion
    // is not created yet, so neither call may use it.
    rebuildStages();
    applyColors();

    m_motion = new QVariantAnimation(this);
    m_motion->setDuration(motionMs);
    m_motion->setEasingCurve(QEasingCurve::InOutCubic);
    // The animated value is a fraction rather than a height, because the target height can still
    // change with the width while the card moves.
    m_motion->setStartValue(0.0);
    m_motion->setEndValue(1.0);
    connect(m_motion, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        // Blends from the recorded angle to 90 or 0. Opening from 0 stands at 45 when the progress
        // is 0.5; a toggle back at that point runs from 45 to 0.
        if (m_chevron)
            static_cast<Chevron*>(m_chevron)->setAngle(m_fromAngle + ((m_expanded ? 90 : 0) - m_fromAngle) * m_progress);
        // Makes the parent layout ask for the height again at each step; m_heights keeps that
        // cheap while the width stays the same.
        updateGeometry();
    });
    connect(m_motion, &QVariantAnimation::finished, this, [this] {
        m_progress = 1;
        updateGeometry();
    });
}

qreal ChatReasoningCardView::chevronAngle() const
{
    // The cast holds because the constructor stores nothing but a Chevron here.
    return m_chevron ? static_cast<Chevron*>(m_chevron)->angle() : 0;
}

bool ChatReasoningCardView::isMoving() const
{
    return m_motion->state() == QAbstractAnimation::Running;
}

bool ChatReasoningCardView::canToggle() const
{
    // A finished card can always be toggled, since its stages are hidden until it is expanded. A
    // running card already shows its collapsed blocks, so it needs something hidden or a different
    // full form.
    return m_model.status != ReasoningStatus::running || m_model.hiddenCount > 0
        || m_model.collapsedBlocks != m_model.fullBlocks;
}

bool ChatReasoningCardView::showsStages() const
{
    // A running card shows its stages even when collapsed; a finished one shrinks to its header.
    return m_model.status == ReasoningStatus::running || m_expanded;
}

QString ChatReasoningCardView::toggleHint() const
{
    // Names what a click would do next, for example "Show the full chain of 3 steps" while
    // collapsed.
    return (m_expanded ? QStringLiteral("Hide") : QStringLiteral("Show")) + QStringLiteral(" the full chain of ")
        + QString::number(m_model.stepCount) + QLatin1Char(' ')
        + (m_model.stepCount == 1 ? QStringLiteral("step") : QStringLiteral("steps"));
}

void ChatReasoningCardView::toggle()
{
    if (!canToggle())
        return;
    // The motion starts from where the card stands now, also in the middle of another.
    m_fromHeight = heightForWidth(width());
    // The height and the angle are read before m_expanded flips and the stages are rebuilt;
    // afterwards they would no longer describe the starting point. A toggle halfway between 60 and
    // 200 starts from 130.
    m_fromAngle = chevronAngle();
    m_expanded = !m_expanded;
    m_header->setAccessibleDescription(toggleHint());
    rebuildStages();
    applyColors();
    m_motion->stop();
    // At 0 heightForWidth answers with the recorded height, so the rebuilt stages do not make the
    // card jump before the first step.
    m_progress = 0;
    m_motion->start();
}

void ChatReasoningCardView::rebuildStages()
{
    m_heights.clear();
    // takeAt hands over the item, and deleting an item does not delete its widget, so both are
    // deleted. This happens at once, so that applyColors does not find the old labels among the
    // children.
    while (QLayoutItem* item = m_stagesLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The label was among the widgets just deleted, so the pointer must not survive.
    m_more = nullptr;
    m_stages->setVisible(showsStages());
    if (!showsStages()) {
        contentChanged();
        return;
    }
    for (const ReasoningBlock& block : m_expanded ? m_model.fullBlocks : m_model.collapsedBlocks)
        m_stagesLayout->addWidget(new BlockView(block, m_expanded, m_stages));
    if (!m_expanded && m_model.hiddenCount > 0) {
        m_more = text(QStringLiteral("+%1 more").arg(m_model.hiddenCount), 10, QFont::Bold, &Theme::textFaint, m_stages);
        // 14 is the stage dot's 6 plus the spacing of 8 after it, which lines this label up with
        // the stages' text.
        m_more->setContentsMargins(14, 0, 0, 0);
        m_stagesLayout->addWidget(m_more);
    }
    contentChanged();
}

void ChatReasoningCardView::contentChanged()
{
    // Drops the sizes the layout has stored; otherwise naturalHeight could remember a height of
    // the earlier content.
    m_content->layout()->invalidate();
    m_heights.clear();
    m_content->setGeometry(0, 0, width(), naturalHeight(width()));
    updateGeometry();
}

bool ChatReasoningCardView::event(QEvent* event)
{
    // The content's layout settled (stages shown, texts wrapped): its height is new.
    if (event->type() == QEvent::LayoutRequest) {
        // Clearing has to come before naturalHeight, which would otherwise return the remembered
        // value.
        m_heights.clear();
        m_content->setGeometry(0, 0, width(), naturalHeight(width()));
        updateGeometry();
        return true;
    }
    return QWidget::event(event);
}

void ChatReasoningCardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // During the motion only the card's height changes, so this sets the same geometry again and
    // the content stays still.
    m_content->setGeometry(0, 0, width(), naturalHeight(width()));
}

int ChatReasoningCardView::heightForWidth(int width) const
{
    const int natural = naturalHeight(width);
    if (m_progress >= 1)
        return natural;
    // From 60 towards a natural height of 200, a progress of 0.25 gives 60 + 140 * 0.25 = 95.
    return qRound(m_fromHeight + (natural - m_fromHeight) * m_progress);
}

int ChatReasoningCardView::naturalHeight(int width) const
{
    if (const auto it = m_heights.constFind(width); it != m_heights.constEnd())
        return *it;
    // Without a wrapping text anywhere the layout has no height for a width: its hint holds.
    const QLayout* layout = m_content->layout();
    const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                   : layout->totalSizeHint().height();
    // An entry is valid only for the present stages, so code that changes them has to clear the
    // hash, as contentChanged does.
    m_heights.insert(width, height);
    return height;
}

QSize ChatReasoningCardView::sizeHint() const
{
    // A nominal width for callers that do not ask by width.
    const int width = 600;
    return QSize(width, heightForWidth(width));
}

void ChatReasoningCardView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(frame, Theme::elev.on(this));
    p.save();
    // The header's tint is a plain rectangle, and the clip gives it the card's round corners. It
    // is lifted before the outline is drawn, since it would cut away the outer half of that line.
    p.setClipPath(frame);
    // The header's geometry is relative to m_content, which sits at 0, 0 in the card, so it can be
    // used here unchanged.
    p.fillRect(m_header->geometry(), statusSurface(m_model.status).on(this));
    // Lies in the first pixel of the stages' top margin, so it covers no text.
    if (m_stages->isVisible())
        p.fillRect(QRect(m_stages->x(), m_stages->y(), m_stages->width(), 1), Theme::border.on(this));
    p.restore();
    p.setPen(QPen(Theme::border.on(this), 1));
    p.drawPath(frame);
}

void ChatReasoningCardView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The appearance is known once the card sits in a window, and follows its changes.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        applyColors();
}

bool ChatReasoningCardView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A release outside the header does nothing, so dragging off it cancels the click.
        if (mouse->button() == Qt::LeftButton && m_header->rect().contains(mouse->position().toPoint()))
            toggle();
        // The release is consumed only when the card can toggle; otherwise the header handles it
        // as usual. canToggle does not depend on m_expanded, so the answer is the same before and
        // after toggle().
        return canToggle();
    }
    return QWidget::eventFilter(watched, event);
}

void ChatReasoningCardView::applyColors()
{
    // Each label's own style sheet: a palette set on a label is replaced when the window's
    // appearance palette is handed down.
    for (QLabel* label : findChildren<QLabel*>()) {
        // A label without the property reads as 0, becomes a null pointer and is left as it is.
        const auto* token = reinterpret_cast<const ThemeColor*>(label->property(tokenProperty).value<quintptr>());
        if (!token)
            continue;
        QString sheet = QStringLiteral("color:%1;").arg(token->on(this).name());
        if (label->property("orvaneCapsule").toBool())
            sheet += QStringLiteral("background:%1;border-radius:%2px;")
                         .arg(Theme::infoSurface.on(this).name())
                         .arg(label->sizeHint().height() / 2);
        // Setting an equal sheet would make Qt style the label again for nothing.
        if (label->styleSheet() != sheet)
            label->setStyleSheet(sheet);
    }
    // The frame, the header's tint and the divider are painted straight from the theme, so they
    // need a repaint rather than a style sheet.
    update();
}

QVariant ChatReasoningCardView::rowViewState() const
{
    // Collapsed is the starting state and is stored as an invalid QVariant, which
    // restoreRowViewState reads back as false.
    return m_expanded ? QVariant(true) : QVariant();
}

void ChatReasoningCardView::restoreRowViewState(const QVariant& state)
{
    if (state.toBool() == m_expanded)
        return;
    // A card made again comes back as the reader left it, without moving.
    toggle();
    // Stopping before the end does not emit finished, so the final progress and angle are set by
    // hand below.
    m_motion->stop();
    m_progress = 1;
    // Uses m_expanded rather than the given state, because toggle() does nothing on a card that
    // cannot be toggled.
    if (m_chevron)
        static_cast<Chevron*>(m_chevron)->setAngle(m_expanded ? 90 : 0);
    updateGeometry();
}
