#pragma once

#include "Models/Projects/ProjectHealth.h"

#include <QList>
#include <QString>

// What the health card writes for a summary: its figures, its spend line and its last
// result, with the tone each text takes (the view maps tones to theme colours).
namespace ProjectHealthPresentation {

enum class Tone { Primary, Warning, Danger };

struct Figure {
    QString value; // plain decimal digits, no grouping
    QString label;
    Tone tone = Tone::Primary;
    bool operator==(const Figure&) const = default;
};

// The goals' "running" and "achieved", then the tasks' "open tasks" and, from 1 on, their
// "stuck" (in the warning tone); a part that is absent adds nothing.
QList<Figure> figures(const ProjectHealth& health);

struct SpendLine {
    QString amount;     // the spent dollars in tokens
    Tone amountTone = Tone::Primary; // Danger when over the ceiling
    QString ceiling;    // "of ◆ …", or "spent · no ceiling set" without one
    QString state;      // "work paused on money" (blocked wins), "near the ceiling" or empty
    Tone stateTone = Tone::Primary;
    bool operator==(const SpendLine&) const = default;
};

// Amounts in tokens, 2,000 to the dollar, written by TokenDisplay.
SpendLine spendLine(const ProjectHealth::Spend& spend);

// The last result's text; empty when there is none to show.
QString lastResult(const ProjectHealth& health);

} // namespace ProjectHealthPresentation
