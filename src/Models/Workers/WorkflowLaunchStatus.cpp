/*
 * Builds the launch banner's title from the phase and the worker's name, which first passes
 * through OutsideName::inText().
 */
#include "Models/Workers/WorkflowLaunchStatus.h"

#include "Models/Text/OutsideName.h"

QString WorkflowLaunchStatus::title() const
{
    const QString name = OutsideName::inText(workerName);
    switch (phase.kind) {
    case WorkflowLaunchPhase::Kind::Starting:
        return QStringLiteral("Starting ") + name + QChar(0x2026);
    case WorkflowLaunchPhase::Kind::Accepted:
        return name + QStringLiteral(" is running");
    case WorkflowLaunchPhase::Kind::Failed:
        // Leaves for the return below, so every path yields a title.
        break;
    }
    return QStringLiteral("Couldn\u2019t start ") + name;
}
