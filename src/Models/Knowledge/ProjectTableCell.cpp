#include "Models/Knowledge/ProjectTableCell.h"

#include "Models/Json/LooseNumber.h"
#include "Net/Http/APIError.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace ProjectTableCell {

namespace {

// Decimal notation only: the number parser would also take "inf", "nan" and hexadecimal,
// which either cannot be written as JSON numbers or were not meant as numbers.
const QRegularExpression& decimalNumber()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\A[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?\z)"));
    return pattern;
}

std::optional<JSONValue> number(const QString& text)
{
    if (!decimalNumber().match(text).hasMatch())
        return std::nullopt;
    const bool whole = !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))
        && !text.contains(QLatin1Char('E'));
    if (whole) {
        if (const auto exact = LooseNumber::intFromText(text))
            return JSONValue(*exact);
    }
    const auto value = LooseNumber::doubleFromText(text);
    if (!value || !std::isfinite(*value))
        return std::nullopt; // "1e999" overflows: kept as text
    return JSONValue(*value);
}

} // namespace

Kind kindOf(const std::optional<QString>& type)
{
    if (type == QLatin1String("checkbox"))
        return Kind::checkbox;
    if (type == QLatin1String("number"))
        return Kind::number;
    return Kind::text;
}

std::optional<JSONValue> lookup(const JSONObject& data, const ProjectKnowledgeTable::Column& column)
{
    const auto byId = data.constFind(column.id.value_or(QString()));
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
        if (const std::optional<qint64> whole = value.integerValue())
            return QString::number(*whole);
        return QString::number(*value.numberValue(), 'g', QLocale::FloatingPointShortest);
    case JSONValue::Kind::Bool:
        return *value.boolValue() ? QStringLiteral("true") : QStringLiteral("false");
    case JSONValue::Kind::Object:
    case JSONValue::Kind::Array:
        try {
            return QString::fromUtf8(value.serialize());
        } catch (const JSONEncodingError&) {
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
        if (auto value = number(text))
            return *value;
    }
    return JSONValue(text);
}

} // namespace ProjectTableCell
