#pragma once

#include <QList>
#include <QString>

#include <optional>

// The language models an employee can run on, by group. Holds the service's own
// pay-per-use group, whose labels the chat header shows.
namespace LlmModelCatalog {

struct Model {
    QString id;
    QString provider;
    QString model; // the model identifier an employee record names
    QString label;
    bool operator==(const Model&) const = default;
};

// "Varnel (pay-per-use)".
QString payPerUseGroupLabel();
// The service's own models, in catalog order.
const QList<Model>& payPerUse();
// The label of the pay-per-use model with exactly this identifier (case-sensitive).
std::optional<QString> payPerUseLabel(const QString& modelIdentifier);

} // namespace LlmModelCatalog
