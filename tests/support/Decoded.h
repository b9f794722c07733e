#pragma once

#include "Models/Json/JsonDecode.h"

#include <QMetaType>
#include <QString>

#include <optional>

// The record a JSON text reads as, the way replies are read; nothing when it cannot be read.
template <class T>
std::optional<T> decoded(const QString& json)
{
    try {
        return JsonDecode<T>::decode(Json::parseDocument(json.toUtf8()));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// Whether a JSON text reads as T; a decode table names its record in a column of readers:
//   QTest::addColumn<JsonReader>("record");
//   QTest::newRow("connector") << &readsAs<Connector> << R"({"id":"c"})" << false;
template <class T>
bool readsAs(const QString& json)
{
    return decoded<T>(json).has_value();
}
using JsonReader = bool (*)(const QString&);
Q_DECLARE_METATYPE(JsonReader)
