#pragma once

#include "Views/Widgets/Theme.h"

#include <QWidget>

// A filled circle of one Theme colour, `diameter` points across: a state or status mark
// before a name.
class ColorDot : public QWidget {
public:
    ColorDot(qreal diameter, const ThemeColor& token, QWidget* parent = nullptr);

    const ThemeColor& token() const { return m_token; }
    void setToken(const ThemeColor& token);
    // The colour it is drawn in now.
    QColor color() const { return m_token.on(this); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeColor m_token;
};
