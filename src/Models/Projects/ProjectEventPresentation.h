#pragma once

#include "Models/Projects/ProjectEvent.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTimeZone>

// How one entry of a project's activity feed reads: its symbol, its time and whether its
// detail line adds anything to its title.
namespace ProjectEventPresentation {

// The symbol of an event kind, by exact comparison ("task_done" → "checkmark.circle"); any
// other kind, the empty one included, gives "circle.fill".
QString symbol(QStringView kind);

// The time of an event: "HH:mm" when it falls on the day of `now` in `zone`, otherwise
// "d MMM" ("5 Mar"), in `locale`; never a year and never relative wording. Empty for a text
// that is not an ISO 8601 internet date-time (with or without fractional seconds).
QString timeText(QStringView createdAt, const QDateTime& now = QDateTime::currentDateTime(),
                 const QLocale& locale = QLocale::system(), const QTimeZone& zone = QTimeZone::systemTimeZone());

// The detail shows under the title only when it has text the title does not already hold
// (a case-sensitive search).
bool showsDetail(const ProjectEvent& event);

} // namespace ProjectEventPresentation
