#include "Models/Workers/WorkflowLaunchStatus.h"

QString WorkflowLaunchStatus::title() const
{
    switch (phase.kind) {
    case WorkflowLaunchPhase::Kind::Starting:
        return QStringLiteral("Starting ") + workerName + QChar(0x2026);
    case WorkflowLaunchPhase::Kind::Accepted:
        return workerName + QStringLiteral(" is running");
    case WorkflowLaunchPhase::Kind::Failed:
        break;
    }
    return QStringLiteral("Couldn\u2019t start ") + workerName;
}
