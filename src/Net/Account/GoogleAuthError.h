#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure of the browser step of Google sign-in.
class GoogleAuthError : public std::exception {
public:
    enum class Kind { Failed, NotConfigured, Cancelled };

    static GoogleAuthError failed(QString message);
    static GoogleAuthError notConfigured();
    // Time-out or a newer sign-in replacing this one; the session shows nothing for it.
    static GoogleAuthError cancelled();

    Kind kind() const { return m_kind; }
    const QString& message() const { return m_message; }

    // "Google sign-in failed: <message>", the not-configured text, or "Cancelled.".
    QString errorDescription() const;
    const char* what() const noexcept override;

private:
    GoogleAuthError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) {}
    Kind m_kind;
    QString m_message;
    mutable QByteArray m_what;
};
