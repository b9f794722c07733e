#pragma once

#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

#include <QFont>

// A plain-text label in one font and one Theme colour token, re-tinted when the
// appearance changes. Wraps when asked to.
class ThemedLabel : public PlainLabel {
    Q_OBJECT
public:
    ThemedLabel(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent = nullptr);

    void setToken(const ThemeColor& token);
    // A colour outside the theme (the platform's orange).
    void setFixedColor(const QColor& color);
    QColor color() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyColor();
    ThemeColor m_token;
    std::optional<QColor> m_fixed;
    bool m_applying = false;
};
