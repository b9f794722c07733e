#pragma once

#include "Models/Billing/TeamBudgetMeter.h"

#include <QWidget>

// The budget panel's meter: a 7-point capsule in `surfaceHi`, filled from the leading
// edge by the spent share (never beyond full) in `accent`, orange from 80 % and
// `danger` from 100 %.
class TeamBudgetBar : public QWidget {
    Q_OBJECT
public:
    explicit TeamBudgetBar(QWidget* parent = nullptr);

    void setPercent(qint64 percent);
    qint64 percent() const { return m_percent; }
    // The colour the fill is drawn in now.
    QColor fillColor() const;
    // The width of the fill in the current width.
    qreal fillWidth() const;

    QSize sizeHint() const override { return {200, 7}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint64 m_percent = 0;
};
