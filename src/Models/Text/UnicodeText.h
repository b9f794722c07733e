#pragma once

#include <QString>

#include <optional>

// Text comparison as the service's records mean it: two texts are equal when they are
// canonically equivalent Unicode ("é" precomposed equals "e" + combining acute).
namespace UnicodeText {

bool equivalent(const QString& a, const QString& b);
// Absent equals only absent.
bool equivalent(const std::optional<QString>& a, const std::optional<QString>& b);

} // namespace UnicodeText
