#include "Models/Agents/LlmModelCatalog.h"

#include "Net/Http/Config.h"

namespace LlmModelCatalog {

QString payPerUseGroupLabel()
{
    return Config::serviceName + QStringLiteral(" (pay-per-use)");
}

const QList<Model>& payPerUse()
{
    static const QList<Model> models = [] {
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
        QList<Model> out;
        for (const auto& [id, label] : table)
            out.append(Model{id, QStringLiteral("orvane"), id, label});
        return out;
    }();
    return models;
}

std::optional<QString> payPerUseLabel(const QString& modelIdentifier)
{
    for (const Model& m : payPerUse())
        if (m.model == modelIdentifier)
            return m.label;
    return std::nullopt;
}

} // namespace LlmModelCatalog
