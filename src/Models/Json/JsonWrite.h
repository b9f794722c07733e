#pragma once

#include "Core/Foundation/JSONValue.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Writing records back to JSON: a member is written only when it is present, texts and
// flags as they are, lists item by item, nested records by their own toJson().
namespace JsonWrite {

inline QJsonValue value(const QString& text)
{
    return text;
}
inline QJsonValue value(bool flag)
{
    return flag;
}
inline QJsonValue value(qint64 number)
{
    return number;
}
inline QJsonValue value(double number)
{
    return number;
}
inline QJsonValue value(const QStringList& texts)
{
    return QJsonArray::fromStringList(texts);
}
inline QJsonValue value(const JSONValue& any)
{
    return any.toJson();
}
template <class Record>
    requires requires(const Record& r) { r.toJson(); }
QJsonValue value(const Record& record)
{
    return record.toJson();
}
template <class T>
QJsonValue value(const QList<T>& items)
{
    QJsonArray out;
    for (const T& item : items)
        out.append(value(item));
    return out;
}

// Writes the member under `key` when it is present.
template <class T>
void optional(QJsonObject& object, const QString& key, const std::optional<T>& member)
{
    if (member)
        object.insert(key, value(*member));
}

} // namespace JsonWrite
