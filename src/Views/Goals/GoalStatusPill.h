#pragma once

#include "Models/Goals/GoalToolRow.h"

#include <QWidget>

// A goal's status in "Inter" 9 semibold on a capsule of its tone's colour at 13 %
// opacity, the text in the tone's colour: `accent` for active, `green` for working and
// the platform's orange for attention.
class GoalStatusPill : public QWidget {
    Q_OBJECT
public:
    GoalStatusPill(const QString& text, GoalToolRow::Tone tone, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    QColor toneColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    GoalToolRow::Tone m_tone;
};
