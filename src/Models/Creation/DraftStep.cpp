#include "Models/Creation/DraftStep.h"

#include "Models/Text/Graphemes.h"


namespace {

std::optional<QString> textMember(const JSONValue& element, const QString& key)
{
    if (const auto member = element[key])
        return member->stringValue();
    return std::nullopt;
}

} // namespace

DraftStep DraftStep::fromPlaybookElement(int index, const JSONValue& element)
{
    DraftStep step;
    step.index = index;
    step.type = QStringLiteral("step");
    if (!element.objectValue())
        return step;
    step.type = textMember(element, QStringLiteral("type")).value_or(step.type);
    step.name = textMember(element, QStringLiteral("name"));
    if (step.type == QLatin1String("llm"))
        step.detail = textMember(element, QStringLiteral("prompt"));
    else if (step.type == QLatin1String("tool"))
        step.detail = textMember(element, QStringLiteral("tool_id"));
    else if (step.type == QLatin1String("browse")) {
        step.detail = textMember(element, QStringLiteral("url"));
        if (!step.detail)
            step.detail = textMember(element, QStringLiteral("service_slug"));
    }
    return step;
}

QString DraftStep::typeLabel() const
{
    if (type == QLatin1String("llm"))
        return QStringLiteral("LLM");
    if (type == QLatin1String("tool"))
        return QStringLiteral("Tool");
    if (type == QLatin1String("browse"))
        return QStringLiteral("Browse");
    return Graphemes::capitalizedWords(type);
}
