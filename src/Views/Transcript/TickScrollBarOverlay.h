#pragma once

#include "Models/Transcript/ChatSection.h"

#include <QWidget>

#include <functional>

class InteractiveTickBar;
class ScrollBarModel;
class TickBarTooltip;

// The tick bar over the transcript's trailing edge, 6 points in from it and 12 from the top
// and the bottom, shown only while the transcript scrolls. It follows the scroll bar model;
// the sections drive its tooltip and its jumps. The tooltip is a sibling over the
// transcript, 32 points left of the bar.
class TickScrollBarOverlay : public QWidget {
    Q_OBJECT
public:
    static constexpr int trailingPadding = 6;
    static constexpr int verticalPadding = 12;
    static constexpr int tooltipGap = 32;
    // How far in from the transcript's trailing edge the overlay reaches.
    static int trailingInset();

    // Placed over `parent` (the transcript), which also holds the tooltip.
    TickScrollBarOverlay(ScrollBarModel& model, QWidget* parent);

    void setSections(QList<ChatSection> sections);
    void setOnJump(std::function<void(qint64)> onJump);
    // Lays the overlay along the trailing edge of `area` (in the parent's coordinates).
    void place(const QRect& area);

    InteractiveTickBar* bar() const { return m_bar; }
    TickBarTooltip* tooltip() const { return m_tooltip; }

private:
    void sync();
    void placeTooltip();

    ScrollBarModel& m_model;
    InteractiveTickBar* m_bar = nullptr;
    TickBarTooltip* m_tooltip = nullptr;
};
