/*
 * Creates the three kinds of sign-in failure and words them; only Failed carries a message.
 */
#include "Net/Account/GoogleAuthError.h"

GoogleAuthError GoogleAuthError::failed(QString message)
{
    return {Kind::Failed, std::move(message)};
}

GoogleAuthError GoogleAuthError::notConfigured()
{
    return {Kind::NotConfigured, {}};
}

GoogleAuthError GoogleAuthError::cancelled()
{
    return {Kind::Cancelled, {}};
}

QString GoogleAuthError::errorDescription() const
{
    switch (m_kind) {
    case Kind::Failed:
        return QStringLiteral("Google sign-in failed: ") + m_message;
    case Kind::NotConfigured:
        return QStringLiteral("Google sign-in is not configured (set GoogleAuth.clientID + URL scheme in project.yml).");
    case Kind::Cancelled:
        break;
    }
    return QStringLiteral("Cancelled.");
}

const char* GoogleAuthError::what() const noexcept
{
    // The bytes are kept in a member because the returned pointer must outlive this call; it holds
    // until the next what() or the object's end.
    m_what = errorDescription().toUtf8();
    return m_what.constData();
}
