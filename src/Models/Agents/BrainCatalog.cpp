#include "Models/Agents/BrainCatalog.h"

#include "Models/Agents/LlmModelCatalog.h"

namespace BrainCatalog {

const QList<BrainModel>& models()
{
    static const QList<BrainModel> own = [] {
        const QList<std::pair<QString, QString>> table{
            {QStringLiteral("orvane/mimo-v2.5-pro"), QStringLiteral("MiMo v2.5 Pro")},
            {QStringLiteral("orvane/mimo-v2.5"), QStringLiteral("MiMo v2.5")},
            {QStringLiteral("orvane/MiniMax-M3"), QStringLiteral("MiniMax M3")},
            {QStringLiteral("gemini-3.5-flash"), QStringLiteral("Gemini 3.5 Flash")},
            {QStringLiteral("gemini-3.1-flash-lite"), QStringLiteral("Gemini 3.1 Flash Lite")},
            {QStringLiteral("gemini-2.5-pro"), QStringLiteral("Gemini 2.5 Pro")},
            {QStringLiteral("gpt-5.5-mini"), QStringLiteral("GPT-5.5 Mini")},
            {QStringLiteral("gpt-5.5-nano"), QStringLiteral("GPT-5.5 Nano")},
        };
        QList<BrainModel> out;
        for (const auto& [id, label] : table)
            out.append(BrainModel{id, QStringLiteral("orvane"), id, label});
        return out;
    }();
    return own;
}

std::optional<BrainModel> model(const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    for (const BrainModel& m : LlmModelCatalog::allModels())
        if (m.id == *id)
            return m;
    return std::nullopt;
}

} // namespace BrainCatalog
