#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

// Every failure of a request to the service, as the rest of the application sees it.
class APIError : public std::exception {
public:
    enum class Kind {
        Unauthorized,
        PaymentRequired,
        RateLimited,
        Server,
        Transport,
        Decoding,
        Csrf,
        AlreadyHired,
        Cancelled,
    };

    static APIError unauthorized(std::optional<QString> message = std::nullopt);
    static APIError paymentRequired(std::optional<double> required, std::optional<double> available);
    static APIError rateLimited(QString message);
    static APIError server(int status, QString message);
    static APIError transport(QString text);
    // No connection to the service at all (refused, reset, no route or name, a proxy that
    // failed): a transport failure whose platform words ("Connection refused") stay in
    // message() while the owner reads `unreachableText`.
    static APIError unreachable(QString platformText);
    static APIError decoding(QString text);
    static APIError csrf(QString text);
    static APIError alreadyHired(QString existingAgentId, QString message);
    static APIError cancelled();

    // "Could not reach Varnel. Check your connection and try again."
    static QString unreachableText();

    Kind kind() const { return m_kind; }
    bool isUnreachable() const { return m_unreachable; }
    // The message (unauthorized), text (transport, decoding, csrf) or message
    // (rateLimited, server, alreadyHired); absent for the rest.
    const std::optional<QString>& message() const { return m_message; }
    int status() const { return m_status; }
    std::optional<double> required() const { return m_required; }
    std::optional<double> available() const { return m_available; }
    const QString& existingAgentId() const { return m_existingAgentId; }

    // The text shown to the user; absent for a cancellation.
    std::optional<QString> errorDescription() const;
    const char* what() const noexcept override;

    bool operator==(const APIError& other) const;

private:
    explicit APIError(Kind kind) : m_kind(kind) {}
    Kind m_kind;
    bool m_unreachable = false;
    std::optional<QString> m_message;
    int m_status = 0;
    std::optional<double> m_required;
    std::optional<double> m_available;
    QString m_existingAgentId;
    mutable QByteArray m_what;
};

// A structured conflict reply that the caller can act on (only the coded operations throw it).
class APICodedError : public std::exception {
public:
    int status = 0;
    QString code;
    QString message;
    std::optional<QString> projectLabel;
    std::optional<QString> projectSlug;
    bool canMove = false;

    QString errorDescription() const { return message; }
    const char* what() const noexcept override;
    bool operator==(const APICodedError& other) const;

private:
    mutable QByteArray m_what;
};

// A JSON request body that cannot be written (a number that is not finite).
// Thrown before anything is sent.
class JSONEncodingError : public std::exception {
public:
    explicit JSONEncodingError(QString text) : m_text(std::move(text)), m_what(m_text.toUtf8()) {}
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_what.constData(); }
private:
    QString m_text;
    QByteArray m_what;
};

// True when the error is a cancelled request: screens stay silent about it.
bool isCancellation(const std::exception& error);
bool isCancellation(std::exception_ptr error);
// True when the service refused the session (its 401): screens ask the owner to sign in.
bool isUnauthorized(std::exception_ptr error);

// The text to show for any failure: the error's own description where it has one,
// otherwise the given fallback ("Could not …"). Absent for a cancellation.
std::optional<QString> userFacingMessage(std::exception_ptr error, const QString& fallback);
