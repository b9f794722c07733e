#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A JSON value that cannot be read as the type asked for; `text` says why.
class DecodeError : public std::exception {
public:
    explicit DecodeError(QString text) : m_text(std::move(text)), m_what(m_text.toUtf8()) {}
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_what.constData(); }
private:
    QString m_text;
    QByteArray m_what;
};
