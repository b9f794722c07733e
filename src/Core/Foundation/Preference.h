#pragma once

#include "Core/Foundation/PreferenceNotifier.h"

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <utility>

// One stored preference: its settings key ("qx-…"), the value it has while nothing readable is
// stored, and a change signal shared by every handle on the same key. The one way the
// application reads and writes its settings; views reach it through their view models' handles.
template <class T>
class Preference {
public:
    Preference(QString key, T fallback) : m_key(std::move(key)), m_fallback(std::move(fallback)) {}

    const QString& key() const { return m_key; }
    const T& fallback() const { return m_fallback; }

    // The stored value; the fallback when nothing is stored or it does not read as a T.
    T value() const
    {
        const QVariant stored = QSettings().value(m_key);
        if (!stored.isValid() || !stored.canConvert<T>())
            return m_fallback;
        return stored.value<T>();
    }

    // Stores the value; `changed` follows only when it differs from what was read before.
    void set(const T& value) const
    {
        if (QSettings().contains(m_key) && this->value() == value)
            return;
        QSettings().setValue(m_key, QVariant::fromValue(value));
        Q_EMIT PreferenceNotifier::shared().changed(m_key);
    }

    // Forgets the stored value (it reads as the fallback again).
    void reset() const
    {
        if (!QSettings().contains(m_key))
            return;
        QSettings().remove(m_key);
        Q_EMIT PreferenceNotifier::shared().changed(m_key);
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
