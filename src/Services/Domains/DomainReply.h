#pragma once

#include "Core/Foundation/DecodeError.h"
#include "Models/Json/JsonDecode.h"
#include "Net/Http/PathSegment.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>

// What the domain services share: the path of one domain under its list, and the reply of a
// connect or a check, an object whose "domain" is the domain's record.
namespace DomainReply {

// The list's path, a slash and the id as one segment.
inline QString itemPath(const QString& listPath, QStringView id)
{
    return listPath + QLatin1Char('/') + pathSegment(id);
}

template <class Domain>
struct One {
    Domain domain;

    static One fromJson(const QJsonValue& value)
    {
        const QJsonObject o = Json::object(value, u"the reply");
        return {Domain::fromJson(o.value(u"domain"))};
    }
};

// A check's reply read as the plain JSON reader reads it: its failure is a reading error with
// no text for the owner, never the client's.
template <class Domain>
Domain readChecked(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw DecodeError(error.errorString());
    if (!document.isObject())
        throw DecodeError(QStringLiteral("The reply is not an object."));
    return One<Domain>::fromJson(document.object()).domain;
}

} // namespace DomainReply
