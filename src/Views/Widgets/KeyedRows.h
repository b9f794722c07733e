#pragma once

#include "Views/Widgets/WindowedColumn.h"

#include <QList>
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

// The source of a column whose rows are made from `items`, one a row: a row keeps what
// `inputs` reads of its item and is kept while that stays the same. `items` outlives the
// column.
template <typename Item, typename Make, typename Inputs>
WindowedColumn::Source source(const QList<Item>& items, Make make, Inputs inputs)
{
    WindowedColumn::Source rows;
    rows.make = [&items, make, inputs](qsizetype index) -> QWidget* {
        QWidget* row = make(items.at(index));
        keep(row, inputs(items.at(index)));
        return row;
    };
    rows.current = [&items, inputs](const QWidget* row, qsizetype index) { return shows(row, inputs(items.at(index))); };
    return rows;
}

// The same, each row kept while its item stays the same.
template <typename Item, typename Make>
WindowedColumn::Source source(const QList<Item>& items, Make make)
{
    return source(items, std::move(make), [](const Item& item) -> const Item& { return item; });
}

// The identities of `items` in their order, kept apart (see `distinct`).
template <typename Item, typename Identity>
QStringList identities(const QList<Item>& items, Identity identity)
{
    QStringList out;
    out.reserve(items.size());
    for (const Item& item : items)
        out.append(identity(item));
    return distinct(out);
}

} // namespace KeyedRows
