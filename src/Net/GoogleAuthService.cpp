/*
 * Counts as configured when the client ID yields a scheme; a token request fails through its task,
 * as co_return makes it a coroutine.
 */
#include "Net/GoogleAuthService.h"

#include "Net/GoogleAuth.h"
#include "Net/GoogleAuthError.h"

GoogleAuthService::~GoogleAuthService() = default;

bool GoogleAuthService::isConfigured() const
{
    return GoogleAuth::reversedScheme().has_value();
}

QCoro::Task<QString> GoogleAuthService::obtainIDToken()
{
    throw GoogleAuthError::notConfigured();
    co_return QString();
}

void GoogleAuthService::handleCallback(const QUrl&) {}
