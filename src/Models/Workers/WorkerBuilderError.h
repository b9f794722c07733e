#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// The builder's one error of its own: a tool step whose arguments are not a JSON object.
class WorkerBuilderError : public std::exception {
public:
    explicit WorkerBuilderError(const QString& stepName)
        : m_text(QStringLiteral("Step \u201C") + stepName + QStringLiteral("\u201D: args must be a JSON object."))
        , m_what(m_text.toUtf8())
    {
    }
    // "Step “<name>”: args must be a JSON object."
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_text;
    QByteArray m_what;
};
