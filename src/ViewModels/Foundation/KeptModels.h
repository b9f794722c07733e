#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

// The screen models a session keeps by key (a chat's identifier, a project's slug), the most
// recently opened first, at most `capacity` of them. When a newly added model goes over it, the
// models opened longest ago are let go, except a model in use (held outside, by a screen) and a
// model with work in flight (`Model::hasWorkInFlight`); while every model is one of those, more
// are kept until they settle. Main thread only.
template <class Model>
class KeptModels {
public:
    using Key = std::function<QString(const Model&)>;

    KeptModels(int capacity, Key key)
        : m_capacity(capacity)
        , m_key(std::move(key))
    {
    }

    // The kept model of `key`, moved to the front; null when none is kept.
    std::shared_ptr<Model> reopen(const QString& key)
    {
        for (qsizetype i = 0; i < m_models.size(); ++i) {
            if (m_key(*m_models[i]) != key)
                continue;
            std::shared_ptr<Model> kept = m_models.takeAt(i);
            m_models.prepend(kept);
            return kept;
        }
        return nullptr;
    }
    // Keeps a new model in front; those let go over the capacity are handed to `letGo` first.
    void add(std::shared_ptr<Model> model, const std::function<void(Model&)>& letGo = {})
    {
        m_models.prepend(std::move(model));
        for (qsizetype i = m_models.size() - 1; i >= 0 && m_models.size() > m_capacity; --i) {
            const std::shared_ptr<Model>& old = m_models[i];
            if (old.use_count() > 1 || old->hasWorkInFlight())
                continue;
            if (letGo)
                letGo(*old);
            m_models.removeAt(i);
        }
    }
    std::shared_ptr<Model> find(const QString& key) const
    {
        for (const auto& model : m_models)
            if (m_key(*model) == key)
                return model;
        return nullptr;
    }
    // The keys of the kept models, the most recently opened first.
    QStringList keys() const
    {
        QStringList keys;
        for (const auto& model : m_models)
            keys.append(m_key(*model));
        return keys;
    }
    bool hasWorkInFlight() const
    {
        return std::any_of(m_models.cbegin(), m_models.cend(), [](const auto& model) { return model->hasWorkInFlight(); });
    }
    const QList<std::shared_ptr<Model>>& all() const { return m_models; }

private:
    const int m_capacity;
    const Key m_key;
    QList<std::shared_ptr<Model>> m_models;
};
