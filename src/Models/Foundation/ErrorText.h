#pragma once

#include <QString>

#include <exception>

// The one way a failure becomes the error text of a view model.
namespace ErrorText {

// The error's own description where it carries one (APIError, APICodedError and the
// other error types of the application); otherwise the description the C++ library
// gives it (`what()`), or "The operation couldn’t be completed." when it gives none.
// A cancelled request has no text: the result is empty, and screens show nothing.
QString message(const std::exception& error);
QString message(std::exception_ptr error);

} // namespace ErrorText
