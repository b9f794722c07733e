#pragma once

// Small lenient readers that every record uses to decode itself from the service's JSON.
//
// A record declares `static T fromJson(const QJsonValue&)`, reads its own snake_case
// keys with these helpers and throws DecodeError only for what it cannot do without.
// Optional members stay optional (a missing, null or mistyped member reads as absent)
// and unknown kinds fall back to the record's default.
//
// Lists come in two kinds, and each reply says which it is: a list read whole, where
// one element that fails fails the reply (StrictJson::list), or a list that skips the
// elements it cannot read and keeps the rest (listSkippingFailures below).

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>
#include <type_traits>

class JSONValue;

class DecodeError : public std::exception {
public:
    explicit DecodeError(QString text) : m_text(std::move(text)), m_what(m_text.toUtf8()) {}
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_what.constData(); }
private:
    QString m_text;
    QByteArray m_what;
};

namespace Json {

// Parses a whole reply body; any JSON value may stand at the top. Throws DecodeError.
QJsonValue parseDocument(const QByteArray& body);

// The value as an object; throws DecodeError naming `what` otherwise.
QJsonObject object(const QJsonValue& value, QStringView what = u"value");

// Required members: throw DecodeError when missing or of another type.
QString string(const QJsonObject& obj, QStringView key);
qint64 integer(const QJsonObject& obj, QStringView key);
double number(const QJsonObject& obj, QStringView key);
bool boolean(const QJsonObject& obj, QStringView key);

// Optional members: absent when missing, null or of another type.
std::optional<QString> optString(const QJsonObject& obj, QStringView key);
std::optional<qint64> optInteger(const QJsonObject& obj, QStringView key);
std::optional<double> optNumber(const QJsonObject& obj, QStringView key);
std::optional<bool> optBool(const QJsonObject& obj, QStringView key);
std::optional<QJsonObject> optObject(const QJsonObject& obj, QStringView key);
std::optional<JSONValue> optValue(const QJsonObject& obj, QStringView key);

QString stringOr(const QJsonObject& obj, QStringView key, const QString& fallback = {});
qint64 integerOr(const QJsonObject& obj, QStringView key, qint64 fallback = 0);
double numberOr(const QJsonObject& obj, QStringView key, double fallback = 0);
bool boolOr(const QJsonObject& obj, QStringView key, bool fallback = false);

// Strings of an array member; other items are dropped. Missing → empty.
QStringList stringList(const QJsonObject& obj, QStringView key);

// The whole number in a JSON value (a double without fraction counts).
std::optional<qint64> toInteger(const QJsonValue& value);

// Items of an array, each decoded by `decode`; items that throw DecodeError are
// skipped. A value that is not an array gives an empty list. Only for lists whose
// elements may be left out one by one; a list read whole is StrictJson::list.
template <class Decode>
auto listSkippingFailures(const QJsonValue& value, Decode decode)
{
    using T = std::decay_t<decltype(decode(std::declval<QJsonValue>()))>;
    QList<T> out;
    if (!value.isArray())
        return out;
    const QJsonArray arr = value.toArray();
    out.reserve(arr.size());
    for (const auto& item : arr) {
        try {
            out.append(decode(item));
        } catch (const DecodeError&) {
        }
    }
    return out;
}

// Like listSkippingFailures(), but the member must be an array.
template <class Decode>
auto requiredListSkippingFailures(const QJsonObject& obj, QStringView key, Decode decode)
{
    const QJsonValue v = obj.value(key);
    if (!v.isArray())
        throw DecodeError(QStringLiteral("Expected an array for key \"%1\".").arg(key));
    return listSkippingFailures(v, decode);
}

} // namespace Json

// How a reply type is read from JSON. Records provide `static T fromJson(const QJsonValue&)`;
// JSONValue, string-keyed maps of it, optionals and lists are read generically.
template <class T>
struct JsonDecode {
    static T decode(const QJsonValue& value) { return T::fromJson(value); }
};

template <class T>
struct JsonDecode<std::optional<T>> {
    // JSON null gives no value; anything else reads as T.
    static std::optional<T> decode(const QJsonValue& value)
    {
        if (value.isNull())
            return std::nullopt;
        return JsonDecode<T>::decode(value);
    }
};

// A reply that is a bare array skips the elements it cannot read.
template <class T>
struct JsonDecode<QList<T>> {
    static QList<T> decode(const QJsonValue& value)
    {
        if (!value.isArray())
            throw DecodeError(QStringLiteral("Expected an array."));
        return Json::listSkippingFailures(value, [](const QJsonValue& v) { return JsonDecode<T>::decode(v); });
    }
};
