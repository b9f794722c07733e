/*
 * Converts between Qt's JSON types and JSONValue, a variant that owns its whole tree. Reading goes
 * from bytes through Json::parseDocument and the recursive fromJson; writing goes back through
 * toJson and serialize. A number is held either as qint64 or as double, and integerValue is the
 * shared test for whether it is whole. Writing and hashing both rely on it, so 42 and 42.0 give
 * the same text and the same hash.
 */
#include "Core/Foundation/JSONValue.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/JsonDecodeBase.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QVariant>

#include <cmath>

JSONValue::Kind JSONValue::kind() const
{
    // The numbers are positions in the m_value variant, whose order differs from the Kind enum, so
    // a cast would not do. Reordering the variant's types means changing these cases too; position
    // 0, the empty state, is null.
    switch (m_value.index()) {
    case 1: return Kind::String;
    case 2: return Kind::Number;
    case 3: return Kind::Bool;
    case 4: return Kind::Object;
    case 5: return Kind::Array;
    default: return Kind::Null;
    }
}

std::optional<QString> JSONValue::stringValue() const
{
    if (auto s = std::get_if<QString>(&m_value))
        return *s;
    return std::nullopt;
}

std::optional<double> JSONValue::numberValue() const
{
    if (auto n = std::get_if<Number>(&m_value)) {
        // Widening to double is exact only up to 2^53: 9007199254740993 comes back as
        // 9007199254740992. Identifiers should be read with integerValue.
        if (auto i = std::get_if<qint64>(n))
            return double(*i);
        return std::get<double>(*n);
    }
    return std::nullopt;
}

std::optional<qint64> JSONValue::integerValue() const
{
    if (auto n = std::get_if<Number>(&m_value)) {
        if (auto i = std::get_if<qint64>(n))
            return *i;
        // A double passes only when it is whole and in range: 3.0 gives 3, while 3.5, 1e300 and
        // NaN give nothing. The range is tested before the cast because converting a double that
        // does not fit is undefined behaviour.
        const double d = std::get<double>(*n);
        // 2^63 is exactly representable; anything at or above it does not fit.
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return qint64(d);
    }
    return std::nullopt;
}

std::optional<bool> JSONValue::boolValue() const
{
    if (auto b = std::get_if<bool>(&m_value))
        return *b;
    return std::nullopt;
}

const JSONValue::Object* JSONValue::objectValue() const
{
    // The pointer leads into this value, so it lasts only until the value is changed or destroyed;
    // it is null for any other kind.
    return std::get_if<Object>(&m_value);
}

const JSONValue::Array* JSONValue::arrayValue() const
{
    return std::get_if<Array>(&m_value);
}

std::optional<JSONValue> JSONValue::operator[](const QString& key) const
{
    if (auto o = objectValue()) {
        // A key that holds JSON null gives a present JSONValue of kind Null, unlike a missing key,
        // which gives nothing. The result is a copy, so changing it leaves this object as it was.
        auto it = o->constFind(key);
        if (it != o->constEnd())
            return *it;
    }
    return std::nullopt;
}

JSONValue JSONValue::fromJson(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
        return JSONValue();
    case QJsonValue::Bool:
        return JSONValue(value.toBool());
    case QJsonValue::Double:
        // Qt keeps whole numbers that fit in 64 bits as integers.
        if (value.toVariant().typeId() == QMetaType::LongLong)
            return JSONValue(value.toInteger());
        return JSONValue(value.toDouble());
    case QJsonValue::String:
        return JSONValue(value.toString());
    case QJsonValue::Object: {
        Object o;
        const QJsonObject obj = value.toObject();
        for (auto it = obj.begin(); it != obj.end(); ++it)
            o.insert(it.key(), fromJson(it.value()));
        return JSONValue(std::move(o));
    }
    case QJsonValue::Array: {
        Array a;
        const QJsonArray arr = value.toArray();
        a.reserve(arr.size());
        for (const auto& item : arr)
            a.append(fromJson(item));
        return JSONValue(std::move(a));
    }
    // Undefined is what Qt returns for a missing member; it leaves the switch and throws, so it
    // cannot pass for null.
    case QJsonValue::Undefined:
        break;
    }
    throw DecodeError(QStringLiteral("Unsupported JSON value"));
}

QJsonValue JSONValue::toJson() const
{
    switch (kind()) {
    case Kind::Null:
        return QJsonValue(QJsonValue::Null);
    case Kind::String:
        return std::get<QString>(m_value);
    case Kind::Bool:
        return std::get<bool>(m_value);
    case Kind::Number: {
        const auto& n = std::get<Number>(m_value);
        if (auto i = std::get_if<qint64>(&n))
            return QJsonValue(*i);
        const double d = std::get<double>(n);
        // Checked before anything is built from the number, since Qt would otherwise write NaN or
        // infinity as null. One such number anywhere in a tree makes the whole conversion throw.
        if (!std::isfinite(d))
            throw JSONEncodingError(QStringLiteral("Unable to encode %1 directly in JSON.").arg(d));
        // Whole values are written without a fraction (42, not 42.0).
        if (auto i = integerValue())
            return QJsonValue(*i);
        return QJsonValue(d);
    }
    case Kind::Object: {
        QJsonObject obj;
        for (auto it = std::get<Object>(m_value).begin(); it != std::get<Object>(m_value).end(); ++it)
            obj.insert(it.key(), it.value().toJson());
        return obj;
    }
    case Kind::Array: {
        QJsonArray arr;
        for (const auto& item : std::get<Array>(m_value))
            arr.append(item.toJson());
        return arr;
    }
    }
    return QJsonValue(QJsonValue::Null);
}

JSONValue JSONValue::parse(const QByteArray& json)
{
    // Malformed or empty text throws in parseDocument, before any JSONValue is built.
    return fromJson(Json::parseDocument(json));
}

QByteArray JSONValue::serialize() const
{
    // The complete tree is converted first, so a number that cannot be encoded throws before any
    // text is produced.
    const QJsonValue v = toJson();
    if (v.isObject())
        return QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
    if (v.isArray())
        return QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact);
    // A scalar: wrap it in an array and strip the brackets.
    QByteArray text = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // For the string a, the compact text is ["a"], 5 bytes; taking 3 bytes from position 1 leaves
    // "a" with its quotes. This depends on the compact format, which adds no spaces or line break
    // around the brackets.
    return text.mid(1, text.size() - 2);
}

QByteArray JSONValue::serialize(const Object& object)
{
    return JSONValue(object).serialize();
}

bool JSONValue::operator==(const JSONValue& other) const
{
    if (m_value.index() != other.m_value.index())
        return false;
    // Numbers are handled apart because the inner variant's own comparison would call 1 and 1.0
    // different, as they sit in different alternatives.
    if (auto a = std::get_if<Number>(&m_value)) {
        const auto& b = std::get<Number>(other.m_value);
        // Compare numerically; long double holds every 64-bit integer exactly.
        auto wide = [](const Number& n) -> long double {
            if (auto i = std::get_if<qint64>(&n))
                return static_cast<long double>(*i);
            return static_cast<long double>(std::get<double>(n));
        };
        // Two integers are compared directly, with no conversion. A NaN falls through to the line
        // below and equals nothing, not even itself.
        if (std::holds_alternative<qint64>(*a) && std::holds_alternative<qint64>(b))
            return std::get<qint64>(*a) == std::get<qint64>(b);
        return wide(*a) == wide(b);
    }
    // Objects and arrays compare their members with this same operator, so {"a":1} equals
    // {"a":1.0} at any depth. The order of elements counts in an array; the order in which keys
    // were inserted does not count in an object.
    return m_value == other.m_value;
}

size_t qHash(const JSONValue& value, size_t seed)
{
    // Mixing in the kind first keeps values such as an empty object, an empty array and null from
    // sharing a hash by design.
    seed = qHashMulti(seed, int(value.kind()));
    switch (value.kind()) {
    case JSONValue::Kind::String:
        return qHash(*value.stringValue(), seed);
    case JSONValue::Kind::Number:
        // A whole value hashes as the integer, whichever way it is held.
        if (const auto whole = value.integerValue())
            return qHash(*whole, seed);
        return qHash(*value.numberValue(), seed);
    case JSONValue::Kind::Bool:
        return qHash(*value.boolValue(), seed);
    case JSONValue::Kind::Object:
        // QMap walks its keys in sorted order, so equal objects feed the seed in the same sequence
        // however they were filled.
        for (auto it = value.objectValue()->cbegin(); it != value.objectValue()->cend(); ++it)
            seed = qHashMulti(seed, it.key(), it.value());
        return seed;
    case JSONValue::Kind::Array:
        // Each element's hash seeds the next, which makes the result depend on order, as equality
        // does.
        for (const JSONValue& item : *value.arrayValue())
            seed = qHash(item, seed);
        return seed;
    case JSONValue::Kind::Null:
        break;
    }
    return seed;
}
