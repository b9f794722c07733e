#pragma once

#include "Core/Foundation/KeyedIdentities.h"
#include "Views/Widgets/WindowedColumn.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QBoxLayout;

// What the lists kept by identity share: identities that stay apart when the service sends
// one twice, and the inputs a row widget was made from, kept on it, so that a refresh tells
// a row that still shows its item from one whose item changed.
namespace KeyedRows {

// The identities in their order, a repeated one told apart by how often it came before; the
// first keeps its own. A long list built off the main thread makes them there with the same
// function.
using KeyedIdentities::distinct;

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

inline constexpr const char* identityProperty = "keyedRowIdentity";

// The rows a box layout holds from its start (widgets put there by `arrange`), by identity.
QHash<QString, QWidget*> rowsIn(const QBoxLayout* layout);
// Puts `rows` at the layout's start in this order, what follows them staying after them, and
// lets `gone` go: hidden at once, deleted later (a row may be handling the click that brought
// the change).
void place(QBoxLayout* layout, const QList<QWidget*>& rows, const QHash<QString, QWidget*>& gone);

// The rows of a short list that a box layout holds, one an item, kept by identity as the
// windowed column keeps its rows: a row whose item has the same identity and the same inputs
// (what `inputs` reads of it) keeps its widget, and with it a keyboard focus inside it; a
// changed or new item gets a widget from `make`; a row no item lists goes. An unchanged list
// makes nothing. Returns the rows in the items' order.
template <typename Item, typename Identity, typename Make, typename Inputs>
QList<QWidget*> arrange(QBoxLayout* layout, const QList<Item>& items, Identity identity, Make make, Inputs inputs)
{
    const QStringList keys = identities(items, identity);
    QHash<QString, QWidget*> before = rowsIn(layout);
    QList<QWidget*> rows;
    rows.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        QWidget* row = before.take(keys.at(i));
        if (row && !shows(row, inputs(items.at(i)))) {
            before.insert(keys.at(i), row);
            row = nullptr;
        }
        if (!row) {
            row = make(items.at(i));
            keep(row, inputs(items.at(i)));
            row->setProperty(identityProperty, keys.at(i));
        }
        rows.append(row);
    }
    place(layout, rows, before);
    return rows;
}

// The same, each row kept while its item stays the same.
template <typename Item, typename Identity, typename Make>
QList<QWidget*> arrange(QBoxLayout* layout, const QList<Item>& items, Identity identity, Make make)
{
    return arrange(layout, items, std::move(identity), std::move(make),
                   [](const Item& item) -> const Item& { return item; });
}

} // namespace KeyedRows
