#pragma once

#include "Models/Json/JsonDecode.h"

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
