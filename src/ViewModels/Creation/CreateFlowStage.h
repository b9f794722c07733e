#pragma once

#include <QList>
#include <QString>

#include <optional>

// The five stages of the creation wizard's rail, in the rail's order: the brief, the
// design the service generates, the details asked in a clarification round, the review
// and the ready employee or team.
enum class CreateFlowStage { Brief, Design, Details, Review, Ready };

namespace CreateFlowStages {

inline const QList<CreateFlowStage> allCases{CreateFlowStage::Brief, CreateFlowStage::Design,
                                             CreateFlowStage::Details, CreateFlowStage::Review,
                                             CreateFlowStage::Ready};

// "Brief", "Design", "Details", "Review", "Ready": also the stage's title on the rail.
QString rawValue(CreateFlowStage stage);
// Exactly the five raw values; nothing for any other text.
std::optional<CreateFlowStage> fromRawValue(QStringView text);

} // namespace CreateFlowStages
