#pragma once

#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/Theme.h"

// Plain text on a chat card in a Theme colour token, following the appearance: it wraps
// onto as many lines as it needs unless made one line (then cut at the end), and may be
// selectable or struck through.
class CardText : public PlainLabel {
    Q_OBJECT
public:
    CardText(const QString& text, const QFont& font, const ThemeColor& token, QWidget* parent = nullptr);

    const ThemeColor& token() const { return m_token; }
    void setToken(const ThemeColor& token);
    // The token at this opacity (1 by default).
    void setOpacity(qreal opacity);
    void setStruckOut(bool struck);
    bool isStruckOut() const;
    void setSelectable(bool selectable);
    // One line, cut with an ellipsis when the row gives it less than its width.
    void setOneLine();

    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void applyColor();

    ThemeColor m_token;
    qreal m_opacity = 1.0;
    bool m_oneLine = false;
};
