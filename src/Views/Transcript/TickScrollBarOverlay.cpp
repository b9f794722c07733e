#include "Views/Transcript/TickScrollBarOverlay.h"

#include "ViewModels/Transcript/ScrollBarModel.h"
#include "Views/Transcript/InteractiveTickBar.h"
#include "Views/Transcript/TickBarTooltip.h"

TickScrollBarOverlay::TickScrollBarOverlay(ScrollBarModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    setAttribute(Qt::WA_NoSystemBackground);
    m_bar = new InteractiveTickBar(this);
    m_tooltip = new TickBarTooltip(parent);
    connect(&m_model, &ScrollBarModel::progressChanged, this, &TickScrollBarOverlay::sync);
    connect(&m_model, &ScrollBarModel::thumbChanged, this, &TickScrollBarOverlay::sync);
    connect(&m_model, &ScrollBarModel::scrollableChanged, this, &TickScrollBarOverlay::sync);
    connect(m_bar, &InteractiveTickBar::pointerChanged, this, &TickScrollBarOverlay::placeTooltip);
    sync();
}

void TickScrollBarOverlay::setSections(QList<ChatSection> sections)
{
    m_bar->setSections(std::move(sections));
}

void TickScrollBarOverlay::setOnJump(std::function<void(qint64)> onJump)
{
    m_bar->setOnJump(std::move(onJump));
}

int TickScrollBarOverlay::trailingInset()
{
    return InteractiveTickBar::barWidth + trailingPadding;
}

void TickScrollBarOverlay::place(const QRect& area)
{
    const int reach = trailingInset();
    setGeometry(area.right() + 1 - reach, area.top(), reach, area.height());
    m_bar->setGeometry(0, verticalPadding, InteractiveTickBar::barWidth, std::max(0, area.height() - 2 * verticalPadding));
    raise();
    placeTooltip();
}

void TickScrollBarOverlay::sync()
{
    m_bar->setProgress(m_model.progress(), m_model.thumb());
    if (m_model.scrollable() == isHidden()) {
        setVisible(m_model.scrollable());
        if (!m_model.scrollable())
            m_bar->resetPointer(); // a removed bar forgets its hover and drag
    }
    placeTooltip();
}

void TickScrollBarOverlay::placeTooltip()
{
    const std::optional<ChatSection> section = isHidden() ? std::nullopt : m_bar->tooltipSection();
    if (section) {
        const double y = m_bar->cursor().value_or(m_bar->progress());
        const QPoint barTopRight = m_bar->mapTo(parentWidget(), QPoint(m_bar->width(), 0));
        const int top = int(InteractiveTickBar::tooltipTop(m_bar->height(), y));
        m_tooltip->move(barTopRight.x() - tooltipGap - TickBarTooltip::cardWidth - TickBarTooltip::shadowMargin,
                        barTopRight.y() + top - TickBarTooltip::shadowMargin);
    }
    m_tooltip->showSection(section);
}
