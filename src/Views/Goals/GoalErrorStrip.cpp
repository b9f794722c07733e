/*
 * Sets up the shared ErrorStrip with the goal sheet's font, margins and alignment, and gives its
 * label and retry button object names they can be found by.
 */
#include "Views/Goals/GoalErrorStrip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ThemedLabel.h"

GoalErrorStrip::GoalErrorStrip(QWidget* parent)
    : ErrorStrip({.font = AppFonts::inter(11.5),
                  .margins = QMargins(12, 9, 12, 9),
                  .spacing = 8,
                  .warningSign = true,
                  .selectable = true,
                  .onSurface = true,
                  .retry = true,
                  .textAlignment = Qt::AlignVCenter,
                  .retryAlignment = Qt::AlignVCenter},
                 parent)
{
    label()->setObjectName(QStringLiteral("goalError"));
    ErrorStrip::retryButton()->setObjectName(QStringLiteral("goalRetry"));
}

QLabel* GoalErrorStrip::errorLabel() const
{
    return label();
}

QAbstractButton* GoalErrorStrip::retryButton() const
{
    // The base class must be named here: an unqualified call would pick this same method and
    // recurse without end.
    return ErrorStrip::retryButton();
}
