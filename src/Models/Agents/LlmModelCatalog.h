#pragma once

#include "Models/Agents/BrainModel.h"
#include "Models/Agents/LlmModelGroup.h"

#include <QList>
#include <QString>

#include <optional>

// The language models an employee or a model chat can run on, by group: the service's own
// pay-per-use group (BrainCatalog::models) and the five groups that run on the user's own key
// with a provider.
namespace LlmModelCatalog {

// "Varnel (pay-per-use)".
QString payPerUseGroupLabel();
// The label of the pay-per-use model with exactly this model name (case-sensitive): what the
// chat header shows.
std::optional<QString> payPerUseLabel(const QString& modelIdentifier);

// OpenAI, Anthropic, Google, OpenRouter and MiniMax, in order; in each row the provider is the
// group's id and the id is the provider, ":" and the model name ("openai:gpt-4o"). Made once.
const QList<LlmModelGroup>& byok();
// Every model: the pay-per-use group ("orvane") first, then the key-bound groups, each in
// order (33 models). Made anew at each call.
QList<BrainModel> allModels();

} // namespace LlmModelCatalog
