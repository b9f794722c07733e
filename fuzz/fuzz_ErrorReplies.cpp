// A failed reply as the request pipeline maps it: its status and body give exactly one
// error of the kind the status names, with a text to show (never a cancellation), and the
// coded operations give a structured conflict only where the body names a code. The
// first two bytes pick the status (100 to 599), the rest is the body.
#include "FuzzInput.h"
#include "Net/Http/APIClient.h"

#include <QJsonDocument>
#include <QJsonObject>

using FuzzInput::require;

namespace {

// The kind of error the pipeline makes of a failed status, apart from the two a body can
// turn it into (a CSRF refusal, an agent already hired).
APIError::Kind kindOf(int status)
{
    switch (status) {
    case 401: return APIError::Kind::Unauthorized;
    case 402: return APIError::Kind::PaymentRequired;
    case 429: return APIError::Kind::RateLimited;
    default: return APIError::Kind::Server;
    }
}

void checkError(const APIError& e, int status)
{
    const APIError::Kind kind = e.kind();
    if (status == 403)
        require(kind == APIError::Kind::Csrf || (kind == APIError::Kind::Server && e.status() == 403));
    else if (status == 409)
        require(kind == APIError::Kind::AlreadyHired || (kind == APIError::Kind::Server && e.status() == 409));
    else
        require(kind == kindOf(status));
    require(kind != APIError::Kind::Server || e.status() == status);
    require(kind != APIError::Kind::AlreadyHired || !e.existingAgentId().isEmpty());
    require(e.errorDescription().has_value());
    require(e.what() != nullptr);
}

// The reply's "error" text, as a reader that knows nothing of the pipeline finds it.
std::optional<QString> errorText(const QByteArray& body)
{
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isObject() || !doc.object().value(QLatin1String("error")).isString())
        return std::nullopt;
    return doc.object().value(QLatin1String("error")).toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const int status = 100 + ((data[0] << 8) | data[1]) % 500;
    const QByteArray body(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const bool success = status >= 200 && status <= 299;
    const std::optional<QString> text = errorText(body);

    std::optional<APIError> plain;
    try {
        APIClient::throwIfError(status, body);
        require(success);
    } catch (const APIError& e) {
        require(!success);
        checkError(e, status);
        // The service's own text is kept, where it gave one (a payment failure shows a
        // fixed sentence).
        if (text && e.kind() != APIError::Kind::PaymentRequired)
            require(e.message() == text);
        plain = e;
    }

    try {
        APIClient::throwIfCodedError(status, body);
        require(success);
    } catch (const APIError& e) {
        // What the plain mapping gives, whenever no structured conflict is made of it.
        require(plain && e == *plain);
    } catch (const APICodedError& e) {
        require(!success && plain);
        require(e.status == status && !e.code.isEmpty());
        require(status != 401 && status != 402 && status != 429 && plain->kind() != APIError::Kind::Csrf);
        require(e.message == text.value_or(QStringLiteral("HTTP %1").arg(status)));
        require(e.what() != nullptr);
    }
    return 0;
}
