#include "Models/Creation/ClarifyOption.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
constexpr QStringView record = u"a clarifying option";

// Absent and the empty text hash apart.
size_t hashOf(const std::optional<QString>& text)
{
    return text ? qHash(*text, 1) : 0;
}
} // namespace

ClarifyOption ClarifyOption::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ClarifyOption option;
    option.label = StrictJson::optString(o, u"label", record);
    option.value = StrictJson::optString(o, u"value", record);
    option.hint = StrictJson::optString(o, u"hint", record);
    return option;
}

QJsonObject ClarifyOption::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("label"), label);
    JsonWrite::optional(o, QStringLiteral("value"), value);
    JsonWrite::optional(o, QStringLiteral("hint"), hint);
    return o;
}

size_t qHash(const ClarifyOption& option, size_t seed)
{
    return qHashMulti(seed, hashOf(option.label), hashOf(option.value), hashOf(option.hint));
}
