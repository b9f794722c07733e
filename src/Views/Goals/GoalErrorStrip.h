#pragma once

#include "Views/Widgets/ErrorStrip.h"

class QAbstractButton;
class QLabel;

// The failure under a step of the goal sheet: a warning sign and the text in the danger
// colour, selectable so it can be copied, and "Retry" at the end of the row, on a rounded
// danger surface. Hidden while there is no text.
class GoalErrorStrip : public ErrorStrip {
    Q_OBJECT
public:
    explicit GoalErrorStrip(QWidget* parent = nullptr);

    QLabel* errorLabel() const;
    QAbstractButton* retryButton() const;
};
