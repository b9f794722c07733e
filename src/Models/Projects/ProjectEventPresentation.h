#pragma once

#include "Models/Projects/ProjectEvent.h"

#include <QString>
#include <QStringView>

// How one entry of a project's activity feed reads: its symbol and whether its detail line adds
// anything to its title. Its time reads as LocalDay::clockOrDay writes it.
namespace ProjectEventPresentation {

// The symbol of an event kind, by exact comparison ("task_done" → "checkmark.circle"); any
// other kind, the empty one included, gives "circle.fill".
QString symbol(QStringView kind);

// The detail shows under the title only when it has text the title does not already hold
// (a case-sensitive search).
bool showsDetail(const ProjectEvent& event);

} // namespace ProjectEventPresentation
