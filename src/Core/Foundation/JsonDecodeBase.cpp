#include "Core/Foundation/JsonDecodeBase.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>

namespace Json {

QJsonValue parseDocument(const QByteArray& body)
{
    // The first character that is not white space (the body is not copied to find it).
    const auto first = std::find_if(body.cbegin(), body.cend(), [](char c) {
        return c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f';
    });
    if (first == body.cend())
        throw DecodeError(QStringLiteral("The reply was empty."));
    // An object or an array is read as it stands. Any other value is wrapped in an array
    // first, which lets it stand at the top (null, a string, a number); only such a small
    // value is copied, never a large list.
    const bool container = *first == '{' || *first == '[';
    QByteArray wrapped;
    if (!container) {
        wrapped.reserve(body.size() + 2);
        wrapped.append('[').append(body).append(']');
    }
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(container ? body : wrapped, &error);
    if (error.error != QJsonParseError::NoError)
        throw DecodeError(QStringLiteral("The reply is not valid JSON (%1 at offset %2).")
                              .arg(error.errorString())
                              .arg(container ? error.offset : qMax(0, error.offset - 1)));
    if (container)
        return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    const QJsonArray arr = doc.array();
    if (arr.size() != 1)
        throw DecodeError(QStringLiteral("The reply is not valid JSON (more than one value)."));
    return arr.first();
}

} // namespace Json
