#pragma once

#include <QString>

#include <exception>
#include <optional>

// How a project's screen tells its failed reads apart.
namespace ProjectFailure {

// The service refused the session (401): the application goes back to sign-in.
bool isUnauthorized(std::exception_ptr failure);
// The service says there is no such project (404).
bool isNotFound(std::exception_ptr failure);
// The service answered with success but the reply could not be read: the change was made,
// what the screen shows is merely behind.
bool isUnreadableReply(std::exception_ptr failure);
// A refused change of the project's participants (a coded reply), worded as
// ProjectMemberErrorCopy words it; nothing for any other failure.
std::optional<QString> rosterRefusal(std::exception_ptr failure);
// The failure's own description where it has one, else `fallback`.
QString describe(std::exception_ptr failure, const QString& fallback);

} // namespace ProjectFailure
