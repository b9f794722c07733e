/*
 * Configures the shared ErrorStrip with the worker builder's font, margins and flags, and names
 * its label so that it can be found.
 */
#include "Views/Workers/WorkerErrorStrip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

WorkerErrorStrip::WorkerErrorStrip(QWidget* parent)
    : ErrorStrip({.font = AppFonts::inter(11.5, QFont::DemiBold),
                  .margins = QMargins(11, 8, 11, 8),
                  .selectable = true,
                  .onSurface = true},
                 parent)
{
    label()->setObjectName(QStringLiteral("workerError"));
}
