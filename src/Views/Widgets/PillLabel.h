#pragma once

#include "Views/Widgets/ThemedLabel.h"

#include <QMargins>

// A short text on a filled capsule (a count, a kind, a state): the label's text in its font and
// colour, `padding` inside a capsule of `fill` whose ends are rounded by half its height. It
// keeps the size policy its holder gives it.
class PillLabel : public ThemedLabel {
    Q_OBJECT
public:
    PillLabel(const QString& text, const QFont& font, const ThemeColor& color, const ThemeColor& fill, QMargins padding,
              QWidget* parent = nullptr);

    const ThemeColor& fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_fill;
};
