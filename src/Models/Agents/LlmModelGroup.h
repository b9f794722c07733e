#pragma once

#include "Models/Agents/BrainModel.h"

#include <QList>
#include <QString>

// One heading of the model catalogue and its models in order; identified by `id`, the
// provider key of its models.
struct LlmModelGroup {
    QString id;
    QString label;
    QList<BrainModel> models;

    bool operator==(const LlmModelGroup&) const = default;
};
