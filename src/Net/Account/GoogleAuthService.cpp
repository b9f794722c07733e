/*
 * Provides the sign-in behaviour used when no browser flow overrides it.
 */
#include "Net/Account/GoogleAuthService.h"

#include "Net/Account/GoogleAuth.h"
#include "Net/Account/GoogleAuthError.h"

GoogleAuthService::~GoogleAuthService() = default;

bool GoogleAuthService::isConfigured() const
{
    return GoogleAuth::reversedScheme().has_value();
}

QCoro::Task<QString> GoogleAuthService::obtainIDToken()
{
    throw GoogleAuthError::notConfigured();
    // Makes this a coroutine, so the exception surfaces when the task is awaited.
    co_return QString();
}

void GoogleAuthService::handleCallback(const QUrl&) {}
