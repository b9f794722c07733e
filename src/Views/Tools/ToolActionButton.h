#pragma once

#include <QAbstractButton>
#include <QFont>
#include <QMargins>

// A label in white on a filled `accent` rounded rectangle, without platform chrome: the
// header action of a tool panel and the budget panel's Save. Half opacity when disabled.
class ToolActionButton : public QAbstractButton {
    Q_OBJECT
public:
    ToolActionButton(const QString& text, const QFont& font, QMargins padding, qreal radius,
                     QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins m_padding;
    qreal m_radius;
};
