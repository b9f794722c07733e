#pragma once

#include <QAbstractButton>

// The plain buttons of the worker launcher's rows, drawn only as described here, corner
// radius 8: `Outline` (secondary text on `surface`, 1-point `borderSoft` outline; also
// the marketplace's add button and "Load more"), `Brand` (white text on the brand
// gradient) and `Delete` (the "trash" symbol in `danger` at 80 % on a 26-point
// `dangerSurface` square). A disabled button is drawn at half opacity.
class LauncherRowButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { Outline, Brand, Delete };

    LauncherRowButton(Style style, const QString& text = {}, QWidget* parent = nullptr);

    Style style() const { return m_style; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style m_style;
};
