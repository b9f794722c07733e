/*
 * Converts stages to text and back, with the switch in rawValue as the only table of spellings.
 */
#include "ViewModels/Creation/CreateFlowStage.h"

namespace CreateFlowStages {

QString rawValue(CreateFlowStage stage)
{
    switch (stage) {
    case CreateFlowStage::Brief:
        return QStringLiteral("Brief");
    case CreateFlowStage::Design:
        return QStringLiteral("Design");
    case CreateFlowStage::Details:
        return QStringLiteral("Details");
    case CreateFlowStage::Review:
        return QStringLiteral("Review");
    case CreateFlowStage::Ready:
        return QStringLiteral("Ready");
    }
    // Reached only by a value outside the enum; the result is a null string.
    return {};
}

std::optional<CreateFlowStage> fromRawValue(QStringView text)
{
    // The comparison is case-sensitive, so "brief" finds nothing, and a stage left out of allCases
    // could not be read back.
    for (CreateFlowStage stage : allCases)
        if (text == rawValue(stage))
            return stage;
    return std::nullopt;
}

} // namespace CreateFlowStages
