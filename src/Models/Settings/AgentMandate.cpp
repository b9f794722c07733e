/*
 * Reads an employee's mandate from JSON and switches single outreach channels on or off. Reading
 * throws at the first member that does not fit, so no half-filled mandate comes back. A full
 * channel list that is read stays a list; only toggle turns one into an absent list, and the two
 * forms compare unequal.
 */
#include "Models/Settings/AgentMandate.h"

#include "Models/Json/StrictJson.h"

#include <QJsonObject>

#include <algorithm>

namespace {

constexpr QStringView record = u"a mandate";

// Exactly the known channels, each once, in any order.
bool isEveryKnownChannel(const QStringList& channels)
{
    const QStringList& known = AgentMandate::knownChannels();
    // With equal sizes, one occurrence of each known channel leaves no room for an unknown one:
    // "email", "email", "phone" has the right size but fails on the count.
    if (channels.size() != known.size())
        return false;
    return std::all_of(known.cbegin(), known.cend(),
                       [&channels](const QString& channel) { return channels.count(channel) == 1; });
}

QJsonObject requiredObject(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    // A missing key gives an undefined value, which is no object either, so missing and null
    // members throw too.
    if (!v.isObject())
        throw StrictJson::mistyped(key, "an object", record);
    return v.toObject();
}

qint64 requiredInteger(const QJsonObject& o, QStringView key)
{
    if (const auto number = StrictJson::optInteger(o, key, record))
        return *number;
    throw StrictJson::mistyped(key, "a whole number", record);
}

} // namespace

const QStringList& AgentMandate::knownChannels()
{
    static const QStringList channels{QStringLiteral("email"), QStringLiteral("phone"), QStringLiteral("connectors")};
    return channels;
}

void AgentMandate::toggle(const QString& channel)
{
    // Works on a copy with the absent list spelled out. Revoking "phone" from it leaves "email",
    // "connectors"; granting it again appends it last, and that full list becomes absent.
    QStringList channels = communication.allowedChannels.value_or(knownChannels());
    const qsizetype at = channels.indexOf(channel);
    if (at >= 0)
        channels.removeAt(at);
    else
        channels.append(channel);
    if (isEveryKnownChannel(channels))
        communication.allowedChannels.reset();
    else
        communication.allowedChannels = std::move(channels);
}

AgentMandate AgentMandate::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    AgentMandate m;
    m.version = requiredInteger(o, u"version");
    m.afLevel = requiredInteger(o, u"af_level");
    const QJsonObject financial = requiredObject(o, u"financial_authority");
    m.financial.maxStandardQuoteUsd = StrictJson::optNumber(financial, u"max_standard_quote_usd", record);
    m.financial.maxDiscountPct = StrictJson::optNumber(financial, u"max_discount_pct", record);
    const QJsonObject communication = requiredObject(o, u"communication_authority");
    m.communication.allowedChannels = StrictJson::optStringList(communication, u"allowed_channels", record);
    m.stopConditions = StrictJson::stringList(o, u"stop_conditions", record);
    return m;
}
