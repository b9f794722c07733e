#pragma once

#include "Models/Agents/BrainModel.h"

#include <QList>
#include <QString>

#include <optional>

// The service's own pay-per-use models, and a stored model id read back into its model.
namespace BrainCatalog {

// The eight pay-per-use models, provider "orvane", each id its model name.
const QList<BrainModel>& models();
// The model of the whole catalogue (LlmModelCatalog::allModels) with exactly this id (case
// and punctuation count); none for none.
std::optional<BrainModel> model(const std::optional<QString>& id);

} // namespace BrainCatalog
