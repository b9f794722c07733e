#pragma once

#include "Views/Widgets/Theme.h"

#include <QMargins>
#include <QWidget>

#include <optional>

// The rounded, filled and outlined box a text field sits in, the field inset by `padding`.
// With a focus outline set, the outline takes that colour while the field holds the
// keyboard focus, and its own colour otherwise.
class FieldBox : public QWidget {
    Q_OBJECT
public:
    FieldBox(QWidget* field, QMargins padding, qreal radius, const ThemeColor& fill, const ThemeColor& outline,
             QWidget* parent = nullptr);

    void setFocusOutline(const ThemeColor& token);
    QWidget* field() const { return m_field; }
    // The colour the outline is drawn in now.
    QColor outlineColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_field;
    qreal m_radius;
    ThemeColor m_fill;
    ThemeColor m_outline;
    std::optional<ThemeColor> m_focusOutline;
};
