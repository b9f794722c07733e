#pragma once

#include "Core/Foundation/JsonDecodeBase.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <variant>

// Any JSON value: request bodies, message metadata and free-form documents.
//
// Numbers keep whole values that fit in 64 bits exactly (message identifiers
// travel through request bodies); other numbers are 64-bit floating point.
class JSONValue {
public:
    enum class Kind { String, Number, Bool, Object, Array, Null };
    using Object = QMap<QString, JSONValue>;
    using Array = QList<JSONValue>;

    JSONValue() = default; // null
    JSONValue(std::nullptr_t) {}
    JSONValue(const QString& s) : m_value(s) {}
    JSONValue(const char* s) : m_value(QString::fromUtf8(s)) {}
    JSONValue(QLatin1String s) : m_value(QString(s)) {}
    JSONValue(bool b) : m_value(b) {}
    JSONValue(int n) : m_value(Number{qint64(n)}) {}
    JSONValue(qint64 n) : m_value(Number{n}) {}
    JSONValue(double d) : m_value(Number{d}) {}
    JSONValue(Object o) : m_value(std::move(o)) {}
    JSONValue(Array a) : m_value(std::move(a)) {}

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }

    std::optional<QString> stringValue() const;
    std::optional<double> numberValue() const;
    // The number as a whole 64-bit value when it is one (exact for identifiers).
    std::optional<qint64> integerValue() const;
    std::optional<bool> boolValue() const;
    const Object* objectValue() const;
    const Array* arrayValue() const;

    // Member by key: the value under the key on an object; nothing otherwise.
    std::optional<JSONValue> operator[](const QString& key) const;

    // Throws DecodeError("Unsupported JSON value") for an undefined value.
    static JSONValue fromJson(const QJsonValue& value);
    // Throws JSONEncodingError for a number that is not finite.
    QJsonValue toJson() const;

    // Whole documents (an object or array at the top, or any scalar).
    static JSONValue parse(const QByteArray& json); // throws DecodeError
    QByteArray serialize() const;                   // compact; throws JSONEncodingError

    static QByteArray serialize(const Object& object);

    bool operator==(const JSONValue& other) const;

private:
    using Number = std::variant<qint64, double>;
    std::variant<std::monostate, QString, Number, bool, Object, Array> m_value;
};

using JSONObject = JSONValue::Object;

// Hashing consistent with ==: numbers that compare equal (1000 and 1000.0) hash alike.
size_t qHash(const JSONValue& value, size_t seed = 0);

template <>
struct JsonDecode<JSONValue> {
    static JSONValue decode(const QJsonValue& value) { return JSONValue::fromJson(value); }
};

// One JSON object read whole, member by member.
template <>
struct JsonDecode<JSONValue::Object> {
    static JSONValue::Object decode(const QJsonValue& value)
    {
        if (!value.isObject())
            throw DecodeError(QStringLiteral("Expected a JSON object."));
        return *JSONValue::fromJson(value).objectValue();
    }
};
