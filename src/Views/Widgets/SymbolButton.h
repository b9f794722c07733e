#pragma once

#include "Views/Widgets/Theme.h"

#include <QAbstractButton>

#include <optional>

// A plain button whose label is one symbol of the symbol table, centred in a fixed frame
// that is clickable as a whole: the chrome buttons, the settings gear, the menu icons and
// expand chevrons of sidebar rows, the clear button of the search field. No bezel and no
// pressed tint; a disabled button draws its symbol at reduced opacity.
class SymbolButton : public QAbstractButton {
    Q_OBJECT
public:
    SymbolButton(QString symbol, qreal points, QSize frame, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    void setSymbol(const QString& symbol);
    void setColor(const ThemeColor& token);
    // Turns the symbol about its centre, in degrees (negative: anticlockwise).
    void setRotation(qreal degrees);
    qreal rotation() const { return m_rotation; }
    void setSymbolOpacity(qreal opacity);

    QSize sizeHint() const override { return m_frame; }
    QSize minimumSizeHint() const override { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    qreal m_points;
    QSize m_frame;
    ThemeColor m_color = Theme::textSecondary;
    qreal m_rotation = 0;
    qreal m_opacity = 1;
};
