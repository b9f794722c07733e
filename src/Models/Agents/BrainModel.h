#pragma once

#include <QHashFunctions>
#include <QString>

// One selectable language model of the model catalogue, identified by `id` across the whole
// catalogue. Its provider and model are what the service receives ("llm_provider",
// "llm_model") when an employee or a model chat is made with it.
struct BrainModel {
    QString id;
    QString provider;
    QString model;
    QString label;

    bool operator==(const BrainModel&) const = default;
};

inline size_t qHash(const BrainModel& m, size_t seed = 0)
{
    return qHashMulti(seed, m.id, m.provider, m.model, m.label);
}
