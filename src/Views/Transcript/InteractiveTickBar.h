#pragma once

#include "Models/Transcript/ChatSection.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

// The transcript's scroll bar: a 22-point column of small ticks, 7 points apart; the ticks
// around the scroll position are wider and brighter and act as the thumb. Hovering marks
// the tick under the pointer and shows the tooltip of the conversation section there;
// pressing or dragging jumps to that section's message, so a drag scrubs through the
// conversation section by section. Becoming active (hovered or dragged) widens the ticks
// over 0.12 s.
class InteractiveTickBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int barWidth = 22;
    static constexpr int tickSpacing = 7;
    static constexpr int tickHeight = 2;
    static constexpr int pointsPerTick = 9;
    static constexpr int minimumTicks = 6;
    static constexpr double cursorReach = 0.012;
    static constexpr int activeAnimationMs = 120;

    enum class TickKind { cursor, thumb, other };
    struct Tick {
        double position = 0; // 0 at the top, 1 at the bottom
        TickKind kind = TickKind::other;
        int width = 7;
        bool operator==(const Tick&) const = default;
    };

    explicit InteractiveTickBar(QWidget* parent = nullptr);

    void setProgress(double progress, double thumbRatio);
    void setSections(QList<ChatSection> sections);
    void setOnJump(std::function<void(qint64)> onJump) { m_onJump = std::move(onJump); }

    double progress() const { return m_progress; }
    double thumbRatio() const { return m_thumbRatio; }
    bool hovering() const { return m_hovering; }
    bool dragging() const { return m_dragging; }
    bool active() const { return m_hovering || m_dragging; }
    std::optional<double> cursor() const { return m_cursor; }

    // The tick column of a bar `height` points high.
    static QList<Tick> ticks(double height, bool active, double progress, double thumbRatio,
                             std::optional<double> cursor);
    // The section under the fraction `y` of the bar: the first whose range holds it, else the
    // last; none without sections.
    static std::optional<ChatSection> section(const QList<ChatSection>& sections, double y);
    // Where the tooltip's top stands below the bar's top for the fraction `y`: its middle
    // follows the pointer, but it never leaves the bar's height.
    static double tooltipTop(double height, double y);
    // The y of the tick column's first tick in a bar `height` points high.
    static double columnTop(double height);

    // Forgets hover, drag and cursor at once.
    void resetPointer();

    // The section the tooltip shows now (at the cursor, or at the scroll position).
    std::optional<ChatSection> tooltipSection() const;

    QSize sizeHint() const override { return {barWidth, 100}; }

Q_SIGNALS:
    // Hover, drag or cursor changed: the tooltip follows.
    void pointerChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    double fractionAt(double y) const;
    void scrub(double y);
    void setActiveState(bool hovering, bool dragging);

    double m_progress = 1;
    double m_thumbRatio = 1;
    QList<ChatSection> m_sections;
    std::function<void(qint64)> m_onJump;
    bool m_hovering = false;
    bool m_dragging = false;
    std::optional<double> m_cursor;
    double m_activeAmount = 0; // 0 idle … 1 active, animated
    QVariantAnimation* m_activeAnimation = nullptr;
};
