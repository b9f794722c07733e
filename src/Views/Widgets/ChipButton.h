#pragma once

#include <QAbstractButton>

// A one-tap answer as a capsule at its natural width (never narrowed):
//  - Starter: a conversation starter, bold 12-point text in the accent colour on the
//    raised surface, outlined with the border colour;
//  - Choice: a reply choice, "Inter" 12 semibold in the accent colour, on the info
//    surface outlined with the info border, one line, with an optional emoji before it;
//  - Suggestion: a suggested answer to a goal question, "Inter" 12.5 semibold in the
//    accent colour on the elevated surface, outlined with the accent at 35 %;
//  - Option: a quiet suggested answer, "Inter" 11 in the secondary text colour on the
//    surface, outlined softly, padded 8 at the sides and 3 above and below;
//  - Pick: one of a set of which one is picked, "Inter" 11.5 semibold, padded 12 at the
//    sides and 7 above and below; picked, `inkText` on `ink` with no outline, else the
//    secondary text colour on the surface outlined with the border colour;
//  - Allow: something allowed or not, "Inter" 11.5 medium, padded as Pick; picked, the
//    success colour on its surface and border, else the faint text colour on the surface
//    outlined with the border colour.
// Pick and Allow chips show the state their holder gives them (setPicked); a click changes
// nothing by itself.
// A disabled chip is drawn dimmed. Suggestion, Option, Pick and Allow chips take keyboard focus by Tab
// (drawn with an accent ring, pressed with Space); the others never take the keyboard.
class ChipButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Starter, Choice, Suggestion, Option, Pick, Allow };

    ChipButton(Look look, const QString& text, const QString& icon = QString(), QWidget* parent = nullptr);

    Look look() const { return m_look; }
    const QString& icon() const { return m_icon; }
    bool isPicked() const { return m_picked; }
    void setPicked(bool picked);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int iconWidth() const;

    Look m_look;
    QString m_icon;
    bool m_picked = false;
};
