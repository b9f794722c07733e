/*
 * Reduces a loosely shaped detail document to lists of texts and one count. The constructor names
 * the members, listView finds the array behind each, and stepLabels or texts picks the usable
 * entries out of it. Nothing here throws for a wrong shape: an entry that gives no text is skipped
 * and the others keep their order.
 */
#include "Models/Marketplace/MarketplaceDetail.h"

namespace {

// An array is itself, an object's "steps" array stands for it, anything else is no list.
JSONValue::Array listView(const JSONObject& raw, const QString& key)
{
    const auto found = raw.constFind(key);
    if (found == raw.constEnd())
        return {};
    if (const JSONValue::Array* items = found->arrayValue())
        return *items;
    // Goes one level down only: {"steps": ["a"]} gives ["a"], but an object under "steps" gives
    // nothing.
    if (const std::optional<JSONValue> steps = (*found)[QStringLiteral("steps")])
        if (const JSONValue::Array* items = steps->arrayValue())
            return *items;
    return {};
}

std::optional<QString> nonEmptyTrimmed(const JSONValue& value)
{
    const std::optional<QString> text = value.stringValue();
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Texts as they are, and objects by the first of their naming members that holds a text.
QStringList stepLabels(const JSONObject& raw, const QString& key)
{
    static const QStringList namingKeys = {QStringLiteral("label"), QStringLiteral("name"), QStringLiteral("title"),
                                           QStringLiteral("id"), QStringLiteral("tool")};
    QStringList out;
    for (const JSONValue& item : listView(raw, key)) {
        if (std::optional<QString> text = nonEmptyTrimmed(item)) {
            out.append(*text);
            continue;
        }
        const JSONObject* object = item.objectValue();
        if (!object)
            continue;
        // The order of the keys is the preference. For {"id": "x1", "name": " ", "title":
        // "Report"} the label is missing and the name is blank, so the title wins before the id is
        // reached.
        for (const QString& naming : namingKeys) {
            const auto member = object->constFind(naming);
            if (member == object->constEnd())
                continue;
            if (std::optional<QString> text = nonEmptyTrimmed(*member)) {
                out.append(*text);
                break;
            }
        }
    }
    return out;
}

QStringList texts(const JSONObject& raw, const QString& key)
{
    QStringList out;
    for (const JSONValue& item : listView(raw, key))
        if (std::optional<QString> text = nonEmptyTrimmed(item))
            out.append(*text);
    return out;
}

} // namespace

// Knowledge sources are counted after filtering, so ["a", " ", 5] counts as 1. Objects in that
// list are not counted either, while in the playbook and the tools they can give a label.
MarketplaceDetail::MarketplaceDetail(const JSONObject& raw)
    : playbookSteps(stepLabels(raw, QStringLiteral("playbook")))
    , tools(stepLabels(raw, QStringLiteral("tools")))
    , constraints(texts(raw, QStringLiteral("constraints")))
    , knowledgeSources(int(texts(raw, QStringLiteral("knowledge_urls")).size()))
{
}
