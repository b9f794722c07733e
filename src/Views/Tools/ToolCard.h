#pragma once

#include <QWidget>

// A box of a tool panel: a rounded rectangle filled with `surface` and outlined with a
// 1-point line of `borderSoft`, or, dashed, outlined only (dashes of 4).
class ToolCard : public QWidget {
    Q_OBJECT
public:
    enum class Style { Filled, Dashed };

    ToolCard(qreal radius, Style style = Style::Filled, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_radius;
    Style m_style;
};
