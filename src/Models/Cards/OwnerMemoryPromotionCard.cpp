/*
 * Builds the promotion card from message metadata. It first settles which object holds the fact,
 * then reads the fact and the count from there, but the owner's decision from the top level.
 */
#include "Models/Cards/OwnerMemoryPromotionCard.h"

#include <cmath>
#include <limits>

namespace {

// A number truncated toward zero and held to the 64-bit range (NaN gives 0).
qint64 wholeCount(const JSONValue& value)
{
    // Whole numbers skip the double, which cannot hold every 64-bit integer: 9007199254740993
    // would become 9007199254740992.
    if (const auto whole = value.integerValue())
        return *whole;
    const double d = std::trunc(value.numberValue().value_or(0.0));
    if (std::isnan(d))
        return 0;
    // The bound is 2^63, one above the largest qint64. Both limits must be tested before the cast,
    // which is undefined for values out of range.
    if (d >= 9223372036854775808.0)
        return std::numeric_limits<qint64>::max();
    if (d < -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(d);
}

} // namespace

std::optional<OwnerMemoryPromotionCard> OwnerMemoryPromotionCard::from(const MessageMetadata& metadata)
{
    const JSONObject& raw = metadata.raw;
    const JSONObject* source = nullptr;
    if (const auto nested = raw.constFind(QStringLiteral("memory_promotion")); nested != raw.constEnd())
        source = nested->objectValue();
    if (!source && MessageMetadata::text(raw, QStringLiteral("kind")) == QLatin1String("memory_promotion"))
        source = &raw;
    if (!source)
        return std::nullopt;

    OwnerMemoryPromotionCard card;
    card.fact = MessageMetadata::text(*source, QStringLiteral("fact")).value_or(QString()).trimmed();
    if (card.fact.isEmpty())
        return std::nullopt;
    // The kind is tested first so that a count sent as text keeps the default of 2 instead of
    // turning into 0.
    if (const auto count = source->constFind(QStringLiteral("agent_count"));
        count != source->constEnd() && count->kind() == JSONValue::Kind::Number)
        card.agentCount = wholeCount(*count);
    const QString resolution = MessageMetadata::text(raw, QStringLiteral("resolution")).value_or(QString());
    if (resolution == QLatin1String("promote") || resolution == QLatin1String("dismiss"))
        card.resolution = resolution;
    return card;
}
