#pragma once

#include <QString>

// One selectable language model of the model catalogue. The agent service sends its
// provider and model when it creates a model chat.
struct BrainModel {
    QString id;
    QString provider;
    QString model;
    QString label;

    bool operator==(const BrainModel&) const = default;
};
