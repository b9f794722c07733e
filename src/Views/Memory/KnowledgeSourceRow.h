#pragma once

#include "Views/Widgets/Theme.h"

#include <QString>

#include <functional>

class QWidget;

// One row of a knowledge-base list, the employee's and the project's alike: the kind's emoji on
// a 30-point tile, the name with its kind's badge and a line of detail under it, the state and
// the last sync on the right, and a remove button when the row can go. A click anywhere else on
// the row opens it.
struct KnowledgeSourceRow {
    QString icon;
    QString name;
    QString badge;
    QString meta;
    QString status;
    QString synced;

    // How the row looks where it stands.
    struct Look {
        const ThemeColor& fill;
        const ThemeColor& badgeColor;
        const ThemeColor& badgeFill;
        const ThemeColor& statusColor;
        // The name takes the row's free width (the badge at its end, the name clipped when
        // narrow), or only its own width with the badge right after it.
        bool nameTakesTheWidth = false;
        // Object names for tests and the accessibility tree: prefix + "Row", "RowName",
        // "RowMeta", "RowStatus", "Remove".
        QString names;
    };

    // The row's widget. `remove` empty: no remove button.
    static QWidget* make(const KnowledgeSourceRow& row, const Look& look, std::function<void()> open,
                         std::function<void()> remove, QWidget* context);
};
