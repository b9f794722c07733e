#pragma once

#include "Core/Foundation/JsonDecodeBase.h"

#include <QByteArray>
#include <QJsonValue>

#include <cstdint>
#include <optional>

// Reading a fuzz input as the service's replies are read.
namespace FuzzJson {

// The body as the request pipeline parses it; none when the pipeline refuses it.
inline std::optional<QJsonValue> document(const uint8_t* data, size_t size)
{
    try {
        return Json::parseDocument(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

// The record read from a value; none when it fails as a decoding error (anything else
// escapes and fails the run).
template <class T>
std::optional<T> decoded(const QJsonValue& value)
{
    try {
        return T::fromJson(value);
    } catch (const DecodeError&) {
        return std::nullopt;
    }
}

} // namespace FuzzJson
