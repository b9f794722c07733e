#include "Core/Foundation/APIError.h"

#include "Core/Foundation/Config.h"

QString APIError::unreachableText()
{
    return QStringLiteral("Could not reach ") + Config::serviceName + QStringLiteral(". Check your connection and try again.");
}

APIError APIError::unauthorized(std::optional<QString> message)
{
    APIError e(Kind::Unauthorized);
    e.m_message = std::move(message);
    return e;
}

APIError APIError::paymentRequired(std::optional<double> required, std::optional<double> available)
{
    APIError e(Kind::PaymentRequired);
    e.m_required = required;
    e.m_available = available;
    return e;
}

APIError APIError::rateLimited(QString message)
{
    APIError e(Kind::RateLimited);
    e.m_message = std::move(message);
    return e;
}

APIError APIError::server(int status, QString message)
{
    APIError e(Kind::Server);
    e.m_status = status;
    e.m_message = std::move(message);
    return e;
}

APIError APIError::transport(QString text)
{
    APIError e(Kind::Transport);
    e.m_message = std::move(text);
    return e;
}

APIError APIError::unreachable(QString platformText)
{
    APIError e = transport(std::move(platformText));
    e.m_unreachable = true;
    return e;
}

APIError APIError::decoding(QString text)
{
    APIError e(Kind::Decoding);
    e.m_message = std::move(text);
    return e;
}

APIError APIError::csrf(QString text)
{
    APIError e(Kind::Csrf);
    e.m_message = std::move(text);
    return e;
}

APIError APIError::alreadyHired(QString existingAgentId, QString message)
{
    APIError e(Kind::AlreadyHired);
    e.m_existingAgentId = std::move(existingAgentId);
    e.m_message = std::move(message);
    return e;
}

APIError APIError::cancelled()
{
    return APIError(Kind::Cancelled);
}

std::optional<QString> APIError::errorDescription() const
{
    switch (m_kind) {
    case Kind::Unauthorized:
        if (!m_message || m_message->isEmpty() || *m_message == QLatin1String("Unauthorized"))
            return QStringLiteral("Session expired — please sign in again.");
        return m_message;
    case Kind::PaymentRequired:
        return QStringLiteral("Payment required to run this agent.");
    case Kind::Decoding:
        return QStringLiteral("Unexpected response: ") + m_message.value_or(QString());
    case Kind::Transport:
        if (m_unreachable)
            return unreachableText();
        return m_message.value_or(QString());
    case Kind::RateLimited:
    case Kind::Server:
    case Kind::Csrf:
    case Kind::AlreadyHired:
        return m_message.value_or(QString());
    case Kind::Cancelled:
        return std::nullopt;
    }
    return std::nullopt;
}

const char* APIError::what() const noexcept
{
    if (m_what.isEmpty())
        m_what = errorDescription().value_or(QStringLiteral("cancelled")).toUtf8();
    return m_what.constData();
}

bool APIError::operator==(const APIError& other) const
{
    return m_kind == other.m_kind && m_unreachable == other.m_unreachable && m_message == other.m_message && m_status == other.m_status
        && m_required == other.m_required && m_available == other.m_available
        && m_existingAgentId == other.m_existingAgentId;
}

const char* APICodedError::what() const noexcept
{
    if (m_what.isEmpty())
        m_what = message.toUtf8();
    return m_what.constData();
}

bool APICodedError::operator==(const APICodedError& other) const
{
    return status == other.status && code == other.code && message == other.message
        && projectLabel == other.projectLabel && projectSlug == other.projectSlug && canMove == other.canMove;
}

bool isCancellation(const std::exception& error)
{
    if (auto api = dynamic_cast<const APIError*>(&error))
        return api->kind() == APIError::Kind::Cancelled;
    return false;
}

bool isUnauthorized(std::exception_ptr error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const APIError& e) {
        return e.kind() == APIError::Kind::Unauthorized;
    } catch (...) {
        return false;
    }
}

bool isCancellation(std::exception_ptr error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return isCancellation(e);
    } catch (...) {
        return false;
    }
}

std::optional<QString> userFacingMessage(std::exception_ptr error, const QString& fallback)
{
    if (!error)
        return fallback;
    try {
        std::rethrow_exception(error);
    } catch (const APIError& e) {
        if (e.kind() == APIError::Kind::Cancelled)
            return std::nullopt;
        return e.errorDescription();
    } catch (const APICodedError& e) {
        return e.errorDescription();
    } catch (...) {
        return fallback;
    }
}
