#pragma once

#include <QString>

#include <optional>

// The texts of a refused change to a project's participants (adding or removing one).
namespace ProjectMemberErrorCopy {

// How many participants a project holds at most.
inline constexpr int participantLimit = 25;

// The service's own message, trimmed, when it says something and is not a bare status
// ("HTTP 409"); otherwise the sentence for the refusal's code, and for no code or an
// unknown one "Something went wrong. Try again.".
QString message(const std::optional<QString>& code, const std::optional<QString>& serverMessage);

} // namespace ProjectMemberErrorCopy
