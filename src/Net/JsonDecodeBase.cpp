#include "Net/JsonDecodeBase.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace Json {

QJsonValue parseDocument(const QByteArray& body)
{
    if (body.trimmed().isEmpty())
        throw DecodeError(QStringLiteral("The reply was empty."));
    // Wrapping lets any JSON value stand at the top (null, a string, a number).
    QByteArray wrapped;
    wrapped.reserve(body.size() + 2);
    wrapped.append('[').append(body).append(']');
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        throw DecodeError(QStringLiteral("The reply is not valid JSON (%1 at offset %2).")
                              .arg(error.errorString())
                              .arg(qMax(0, error.offset - 1)));
    const QJsonArray arr = doc.array();
    if (arr.size() != 1)
        throw DecodeError(QStringLiteral("The reply is not valid JSON (more than one value)."));
    return arr.first();
}

} // namespace Json
