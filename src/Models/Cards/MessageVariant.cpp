/*
 * Converts a MessageVariant to its raw text and back through one shared table.
 */
#include "Models/Cards/MessageVariant.h"

#include <array>

namespace {
// Indexed by the enum's numeric value, so the order must match the declaration; a new variant
// needs its name at the same position.
constexpr std::array<const char16_t*, 10> names = {u"plain", u"report", u"progress", u"event", u"alert",
                                                   u"approval", u"artifact", u"media", u"service", u"usage"};
} // namespace

namespace MessageVariants {

QString rawValue(MessageVariant variant)
{
    return QString::fromUtf16(names[size_t(variant)]);
}

std::optional<MessageVariant> fromRaw(QStringView raw)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (raw == QStringView(names[i]))
            return MessageVariant(i);
    return std::nullopt;
}

} // namespace MessageVariants
