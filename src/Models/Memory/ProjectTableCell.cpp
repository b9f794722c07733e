/*
 * Moves table cells between JSON and text: lookup finds a cell, text renders it, kindOf picks how
 * it is edited and payload turns typed text back into JSON. The round trip can change a value's
 * type: the string "42" in a number column comes back as the number 42.
 */
#include "Models/Memory/ProjectTableCell.h"

#include "Core/Foundation/APIError.h"
#include "Models/Text/DecimalNumber.h"

namespace ProjectTableCell {

Kind kindOf(const std::optional<QString>& type)
{
    // An absent type compares unequal to both names and so ends as text.
    if (type == QLatin1String("checkbox"))
        return Kind::checkbox;
    if (type == QLatin1String("number"))
        return Kind::number;
    return Kind::text;
}

std::optional<JSONValue> lookup(const JSONObject& data, const ProjectKnowledgeTable::Column& column)
{
    const auto byId = data.constFind(column.id.value_or(QString()));
    // A null stored under the id counts as found, so the name is not tried.
    if (byId != data.cend())
        return *byId;
    const auto byName = data.constFind(column.name);
    if (byName != data.cend())
        return *byName;
    return std::nullopt;
}

QString text(const JSONValue& value)
{
    switch (value.kind()) {
    case JSONValue::Kind::String:
        return *value.stringValue();
    case JSONValue::Kind::Number:
        return DecimalNumber::text(value);
    case JSONValue::Kind::Bool:
        return *value.boolValue() ? QStringLiteral("true") : QStringLiteral("false");
    case JSONValue::Kind::Object:
    case JSONValue::Kind::Array:
        try {
            return QString::fromUtf8(value.serialize());
        } catch (const JSONEncodingError&) {
            // A value that can't be serialized looks the same as null to the caller: empty text.
            return {};
        }
    case JSONValue::Kind::Null:
        break;
    }
    return {};
}

JSONValue payload(const QString& raw, const std::optional<QString>& type)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return JSONValue();
    if (type && *type == QLatin1String("number")) {
        if (auto value = DecimalNumber::read(text))
            return *value;
    }
    return JSONValue(text);
}

} // namespace ProjectTableCell
