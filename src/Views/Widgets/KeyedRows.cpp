/*
 * Reads keyed rows back from a box layout and puts a new order into it, moving only the rows that
 * are out of place.
 */
#include "Views/Widgets/KeyedRows.h"

#include <QBoxLayout>
#include <QHash>

namespace KeyedRows {

QHash<QString, QWidget*> rowsIn(const QBoxLayout* layout)
{
    QHash<QString, QWidget*> out;
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* widget = layout->itemAt(i)->widget();
        if (!widget)
            continue;
        const QVariant identity = widget->property(identityProperty);
        if (identity.isValid())
            out.insert(identity.toString(), widget);
    }
    return out;
}

void place(QBoxLayout* layout, const QList<QWidget*>& rows, const QHash<QString, QWidget*>& gone)
{
    for (QWidget* widget : gone) {
        layout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    // Positions before i are already final. From A B C to C A B, moving C to 0 leaves A and B in
    // place, so they aren't touched.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QWidget* row = rows.at(i);
        if (layout->indexOf(row) == int(i))
            continue;
        layout->removeWidget(row);
        layout->insertWidget(int(i), row);
    }
}

} // namespace KeyedRows
