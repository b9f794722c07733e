/*
 * Sorts failures held as exception pointers by rethrowing them and looking at the type caught, so
 * callers can choose between sign-out, "not found" and a text to show. A failure of another type
 * gives false or nothing.
 */
#include "ViewModels/Projects/ProjectFailure.h"

#include "Core/Foundation/APIError.h"
#include "Models/Projects/ProjectMemberErrorCopy.h"
#include "Net/Http/UnreadableReply.h"

namespace {

// Whether the failure is an error of the request pipeline that passes `test`.
template <class Test>
bool apiErrorWhere(std::exception_ptr failure, Test test)
{
    // A null pointer means no failure, and rethrowing one is undefined.
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const APIError& e) {
        return test(e);
    } catch (...) {
        return false;
    }
}

} // namespace

namespace ProjectFailure {

bool isUnauthorized(std::exception_ptr failure)
{
    // The leading :: picks the global function; without it this one would call itself.
    return ::isUnauthorized(std::move(failure));
}

bool isNotFound(std::exception_ptr failure)
{
    return apiErrorWhere(failure,
                         [](const APIError& e) { return e.kind() == APIError::Kind::Server && e.status() == 404; });
}

bool isUnreadableReply(std::exception_ptr failure)
{
    return ::isUnreadableReply(std::move(failure));
}

std::optional<QString> rosterRefusal(std::exception_ptr failure)
{
    if (!failure)
        return std::nullopt;
    try {
        std::rethrow_exception(failure);
    } catch (const APICodedError& e) {
        return ProjectMemberErrorCopy::message(e.code, e.message);
    } catch (...) {
        return std::nullopt;
    }
}

QString describe(std::exception_ptr failure, const QString& fallback)
{
    const QString described = userFacingMessage(failure, fallback).value_or(QString());
    // A description of blanks alone counts as none.
    return described.trimmed().isEmpty() ? fallback : described;
}

} // namespace ProjectFailure
