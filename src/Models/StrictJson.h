#pragma once

// Strict readers for reply envelopes: a required member must be there with its type;
// an optional member may be missing or null, and fails the record when present with
// another type. (The lenient readers of JsonDecode.h read such a member as absent.)

#include "Models/JsonDecode.h"

namespace StrictJson {

std::optional<QString> optString(const QJsonObject& obj, QStringView key);
std::optional<qint64> optInteger(const QJsonObject& obj, QStringView key);
std::optional<bool> optBool(const QJsonObject& obj, QStringView key);
// The member when present and not null; throws when it is there but not an object.
std::optional<QJsonObject> optObject(const QJsonObject& obj, QStringView key);

} // namespace StrictJson
