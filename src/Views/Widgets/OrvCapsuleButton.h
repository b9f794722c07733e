#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPushButton>

// What the filled and the outlined action share: a 13-point label in the weight each
// gives, the pointing hand, the whole width it is given at the height of the text with
// 12 points above and below, and the capsule each paints.
class OrvCapsuleButton : public QPushButton {
    Q_OBJECT
public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    OrvCapsuleButton(const QString& text, QFont::Weight weight, QWidget* parent);

    // A capsule over `box`: its ends rounded by half its height.
    static QPainterPath capsule(const QRectF& box);
};
