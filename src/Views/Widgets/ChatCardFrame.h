#pragma once

#include "Views/Widgets/Theme.h"

#include <QWidget>

#include <optional>

// The shape behind a chat card: a rounded rectangle (or a capsule) filled with one Theme
// token and outlined with another, one point wide, each at its own opacity. Its height
// follows its layout's height for the width it is given.
class ChatCardFrame : public QWidget {
    Q_OBJECT
public:
    explicit ChatCardFrame(QWidget* parent = nullptr);

    // A negative radius draws a capsule.
    void setShape(qreal radius);
    void setFill(const ThemeColor& token, qreal opacity = 1.0);
    void setOutline(const ThemeColor& token, qreal opacity = 1.0);
    // The fill drawn at this fraction of its opacity (a hovered card).
    void setFillFactor(qreal factor);

    // The colours drawn now, for tests.
    QColor fillColor() const;
    QColor outlineColor() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius = 14;
    ThemeColor m_fill = Theme::elev;
    qreal m_fillOpacity = 1.0;
    qreal m_fillFactor = 1.0;
    ThemeColor m_outline = Theme::border;
    qreal m_outlineOpacity = 1.0;
};
