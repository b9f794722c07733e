/*
 * Supplies the model choices in two forms: grouped by provider key, and as one flat list. The
 * key-bound rows are written out here as name and label pairs, and keyBound turns each table into
 * a group whose rows carry the provider. The pay-per-use rows are read from BrainCatalog at every
 * call, so this code keeps no copy of them. allModels joins both sources and drops the group
 * headings.
 */
#include "Models/Agents/LlmModelCatalog.h"

#include "Core/Foundation/Config.h"
#include "Models/Agents/BrainCatalog.h"

namespace LlmModelCatalog {

namespace {

using Rows = QList<std::pair<QString, QString>>; // model name, label

// The provider is repeated in each row so that a row still tells its origin once taken out of its
// group. The prefix separates rows that read the same: "Gemini 2.5 Pro" is "google:gemini-2.5-pro"
// in one group and "openrouter:google/gemini-2.5-pro" in another.
LlmModelGroup keyBound(const QString& provider, const QString& company, const Rows& rows)
{
    LlmModelGroup group{provider, company + QStringLiteral(" \u00b7 your key"), {}};
    for (const auto& [model, label] : rows)
        group.models.append(BrainModel{provider + QLatin1Char(':') + model, provider, model, label});
    return group;
}

} // namespace

QString payPerUseGroupLabel()
{
    return Config::serviceName + QStringLiteral(" (pay-per-use)");
}

// Compares the bare model name, not the prefixed id, and returns the first match. A name that the
// pay-per-use list lacks gives nullopt, even when a key-bound group holds it.
std::optional<QString> payPerUseLabel(const QString& modelIdentifier)
{
    for (const BrainModel& m : BrainCatalog::models())
        if (m.model == modelIdentifier)
            return m.label;
    return std::nullopt;
}

// The groups are built on the first call, and C++ makes that initialisation thread-safe. The
// returned reference stays valid until the program's static objects are destroyed.
const QList<LlmModelGroup>& byok()
{
    static const QList<LlmModelGroup> groups{
        keyBound(QStringLiteral("openai"), QStringLiteral("OpenAI"),
                 {{QStringLiteral("gpt-5.5-mini"), QStringLiteral("GPT-5.5 Mini")},
                  {QStringLiteral("gpt-5.5-nano"), QStringLiteral("GPT-5.5 Nano")},
                  {QStringLiteral("gpt-5.4"), QStringLiteral("GPT-5.4")},
                  {QStringLiteral("gpt-5.4-mini"), QStringLiteral("GPT-5.4 Mini")},
                  {QStringLiteral("gpt-5"), QStringLiteral("GPT-5")},
                  {QStringLiteral("gpt-4.1"), QStringLiteral("GPT-4.1")},
                  {QStringLiteral("gpt-4o"), QStringLiteral("GPT-4o")},
                  {QStringLiteral("o3"), QStringLiteral("o3")},
                  {QStringLiteral("o4-mini"), QStringLiteral("o4-mini")}}),
        keyBound(QStringLiteral("anthropic"), QStringLiteral("Anthropic"),
                 {{QStringLiteral("claude-opus-4-7"), QStringLiteral("Claude Opus 4.7")},
                  {QStringLiteral("claude-sonnet-4-6"), QStringLiteral("Claude Sonnet 4.6")},
                  {QStringLiteral("claude-haiku-4-5"), QStringLiteral("Claude Haiku 4.5")}}),
        keyBound(QStringLiteral("google"), QStringLiteral("Google"),
                 {{QStringLiteral("gemini-2.5-pro"), QStringLiteral("Gemini 2.5 Pro")},
                  {QStringLiteral("gemini-2.5-flash"), QStringLiteral("Gemini 2.5 Flash")},
                  {QStringLiteral("gemini-2.0-flash"), QStringLiteral("Gemini 2.0 Flash")}}),
        keyBound(QStringLiteral("openrouter"), QStringLiteral("OpenRouter"),
                 {{QStringLiteral("openrouter/auto"), QStringLiteral("Auto (best)")},
                  {QStringLiteral("anthropic/claude-opus-4.7"), QStringLiteral("Claude Opus 4.7")},
                  {QStringLiteral("google/gemini-2.5-pro"), QStringLiteral("Gemini 2.5 Pro")},
                  {QStringLiteral("deepseek/deepseek-v4-flash"), QStringLiteral("DeepSeek V4 Flash")},
                  {QStringLiteral("minimax/minimax-m3"), QStringLiteral("MiniMax M3")},
                  {QStringLiteral("xiaomi/mimo-v2.5-pro"), QStringLiteral("MiMo v2.5 Pro")}}),
        keyBound(QStringLiteral("minimax"), QStringLiteral("MiniMax"),
                 {{QStringLiteral("MiniMax-M3"), QStringLiteral("MiniMax M3")},
                  {QStringLiteral("MiniMax-M2.7"), QStringLiteral("MiniMax M2.7")},
                  {QStringLiteral("MiniMax-M2.7-highspeed"), QStringLiteral("MiniMax M2.7 Highspeed")},
                  {QStringLiteral("MiniMax-M2"), QStringLiteral("MiniMax M2")}}),
    };
    return groups;
}

QList<BrainModel> allModels()
{
    // The group's id and label do not reach the result, because only the models are copied out
    // below. Its place at the head of the list is what puts the pay-per-use models first.
    QList<LlmModelGroup> groups{LlmModelGroup{QStringLiteral("orvane"), payPerUseGroupLabel(), BrainCatalog::models()}};
    groups.append(byok());
    QList<BrainModel> out;
    for (const LlmModelGroup& group : groups)
        out.append(group.models);
    return out;
}

} // namespace LlmModelCatalog
