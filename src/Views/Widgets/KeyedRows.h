#pragma once

#include <QStringList>
#include <QVariant>
#include <QWidget>

// What the lists kept by identity share: identities that stay apart when the service sends
// one twice, and the inputs a row widget was made from, kept on it, so that a refresh tells
// a row that still shows its item from one whose item changed.
namespace KeyedRows {

// The identities in their order, a repeated one told apart by how often it came before; the
// first keeps its own.
QStringList distinct(const QStringList& identities);

inline constexpr const char* inputsProperty = "keyedRowInputs";

// Keeps on `row` what it was made from.
template <typename Inputs>
void keep(QWidget* row, const Inputs& inputs)
{
    row->setProperty(inputsProperty, QVariant::fromValue(inputs));
}

// Whether `row` was made from exactly these inputs.
template <typename Inputs>
bool shows(const QWidget* row, const Inputs& inputs)
{
    const QVariant kept = row->property(inputsProperty);
    return kept.metaType() == QMetaType::fromType<Inputs>() && *static_cast<const Inputs*>(kept.constData()) == inputs;
}

} // namespace KeyedRows
