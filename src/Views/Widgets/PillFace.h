#pragma once

#include <QColor>
#include <QRectF>

#include <optional>

class QPainter;

// How a header pill looks in one state: its fill, its outline (none for a filled pill) and the
// colour of its symbol and text. Both header pills draw their rounded rectangle through it.
struct PillFace {
    static constexpr int height = 26;
    static constexpr int horizontalPadding = 10;
    static constexpr int gap = 5;
    static constexpr qreal radius = 11;
    static constexpr qreal symbolPoints = 11;
    static constexpr qreal labelPoints = 11.5;

    QColor fill;
    std::optional<QColor> border;
    QColor foreground;

    // The rounded rectangle filling `bounds`, outlined 1 point wide when it has a border.
    void paintBackground(QPainter& painter, const QRectF& bounds) const;
    bool operator==(const PillFace&) const = default;
};
