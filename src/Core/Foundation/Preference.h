#pragma once

#include "Core/Foundation/PreferenceNotifier.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

// How a preference's value is read from what the settings hold and written back. A format
// decides which stored values read as a value at all; what does not reads as nothing (the
// preference's fallback).
namespace PreferenceFormat {

// Any stored value Qt converts to a T (a number kept as text by an older build included).
template <class T>
struct Converted {
    static std::optional<T> read(const QVariant& stored)
    {
        if (!stored.isValid() || !stored.canConvert<T>())
            return std::nullopt;
        return stored.value<T>();
    }
    static QVariant write(const T& value) { return QVariant::fromValue(value); }
};

// Only a value stored as a T: bytes are not text, a time is not a text that reads as one.
template <class T>
struct Exact {
    static std::optional<T> read(const QVariant& stored)
    {
        if (stored.metaType() != QMetaType::fromType<T>())
            return std::nullopt;
        return stored.value<T>();
    }
    static QVariant write(const T& value) { return QVariant::fromValue(value); }
};

// A Boolean, or the texts "true" and "false" as the INI and native formats give one back;
// any other text is not a Boolean.
struct Boolean {
    static std::optional<bool> read(const QVariant& stored)
    {
        if (stored.metaType() == QMetaType::fromType<bool>())
            return stored.toBool();
        if (stored.metaType() != QMetaType::fromType<QString>())
            return std::nullopt;
        const QString text = stored.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        return std::nullopt;
    }
    static QVariant write(bool value) { return value; }
};

} // namespace PreferenceFormat

// One stored preference: its settings key ("qx-…"), the value it has while nothing readable is
// stored, and a change signal shared by every handle on the same key. The one way the
// application reads and writes its settings; views reach it through their view models' handles.
// A handle may be used on any thread; observers hear a change on their own thread.
template <class T, class Format = PreferenceFormat::Converted<T>>
class Preference {
public:
    Preference(QString key, T fallback) : m_key(std::move(key)), m_fallback(std::move(fallback)) {}

    const QString& key() const { return m_key; }
    const T& fallback() const { return m_fallback; }

    // The stored value; the fallback when nothing is stored or it does not read as a T.
    T value() const { return stored().value_or(m_fallback); }

    // The stored value when one is stored that reads as a T; nothing otherwise.
    std::optional<T> stored() const { return Format::read(QSettings().value(m_key)); }

    // Stores the value; `changed` follows only when it differs from what was read before.
    void set(const T& value) const
    {
        if (QSettings().contains(m_key) && this->value() == value)
            return;
        QSettings().setValue(m_key, Format::write(value));
        PreferenceNotifier::shared().announce(m_key);
    }

    // Forgets the stored value (it reads as the fallback again).
    void reset() const
    {
        if (!QSettings().contains(m_key))
            return;
        QSettings().remove(m_key);
        PreferenceNotifier::shared().announce(m_key);
    }

    // Calls `onChange` on `context`'s thread whenever this key changes, for as long as
    // `context` lives.
    template <class F>
    QMetaObject::Connection observe(QObject* context, F onChange) const
    {
        return QObject::connect(&PreferenceNotifier::shared(), &PreferenceNotifier::changed, context,
                                [key = m_key, onChange = std::move(onChange)](const QString& changed) {
                                    if (changed == key)
                                        onChange();
                                });
    }

private:
    QString m_key;
    T m_fallback;
};
