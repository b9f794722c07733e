#pragma once

#include <QString>

#include <optional>

// Which of the ten ways a message is drawn. Raw values equal the names.
enum class MessageVariant { plain, report, progress, event, alert, approval, artifact, media, service, usage };

namespace MessageVariants {
QString rawValue(MessageVariant variant);
// Exactly one of the ten raw values (case-sensitive); nothing otherwise.
std::optional<MessageVariant> fromRaw(QStringView raw);
} // namespace MessageVariants
