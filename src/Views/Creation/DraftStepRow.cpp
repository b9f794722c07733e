/*
 * Lays out one pipeline step from the values it is given, the number at the left and the texts
 * stacked beside it; the row has no way to refresh, so a changed step needs a new row.
 */
#include "Views/Creation/DraftStepRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

DraftStepRow::DraftStepRow(const DraftStep& step, QWidget* parent) : QWidget(parent), m_step(step)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(11);
    // Padded with a zero to two digits: index 3 reads 03, and 12 stays 12.
    auto* number = new ThemedLabel(QStringLiteral("%1").arg(step.index, 2, 10, QLatin1Char('0')),
                                   AppFonts::mono(11, QFont::DemiBold), Theme::accent);
    row->addWidget(number, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    auto* title = new QHBoxLayout;
    title->setSpacing(7);
    // Only a missing name falls back to the type label; a name that is present but empty is shown
    // empty.
    auto* name = new ThemedLabel(step.name.value_or(step.typeLabel()), AppFonts::inter(12.5, QFont::DemiBold),
                                 Theme::textPrimary);
    name->setWordWrap(true);
    title->addWidget(name, 1);
    title->addWidget(new ThemedLabel(step.typeLabel().toUpper(), AppFonts::mono(9, QFont::DemiBold), Theme::textFaint),
                     0, Qt::AlignTop);
    column->addLayout(title);
    if (step.detail && !step.detail->isEmpty()) {
        auto* detail = new ThemedLabel(*step.detail, AppFonts::mono(10.5), Theme::textSecondary);
        detail->setWordWrap(true);
        column->addWidget(detail);
    }
    row->addLayout(column, 1);
}
