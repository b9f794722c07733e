#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QTimeZone>

// The calendar days of the schedule: which local day an instant falls on, the day's key as the
// service's requests and the schedule's sections name it, and the heading a section shows.
namespace LocalDay {

// The day the instant falls on in local time, or in `zone`.
QDate of(const QDateTime& instant);
QDate of(const QDateTime& instant, const QTimeZone& zone);

// "2025-03-07": four-digit year, two-digit month and day, ASCII digits whatever the user's
// locale. Two instants have the same key exactly when they fall on the same local day.
QString key(const QDate& day);
QString key(const QDateTime& instant);
QString key(const QDateTime& instant, const QTimeZone& zone);

// "Today" for offset 0, "Tomorrow" for 1, otherwise the day as the user's locale writes
// "Wednesday, 5 Mar". The offset alone chooses: the day is not compared with today.
QString heading(const QDate& day, int offset);

// The instant's local time of day in the user's locale's short form, without a date
// ("9:30 AM" in English); hours and minutes in the C locale, whose short form has seconds.
QString timeOfDay(const QDateTime& instant);

// The instant's day as "d MMM" in `locale` ("5 Mar"), in local time or in `zone`.
QString dayAndMonth(const QDateTime& instant, const QLocale& locale);
QString dayAndMonth(const QDateTime& instant, const QLocale& locale, const QTimeZone& zone);

// The time of a moment the service stamped: "HH:mm" when it falls on the day of `now` in
// `zone`, otherwise "d MMM" ("5 Mar"), in `locale`; never a year and never relative wording.
// Empty for a text that is not an ISO 8601 internet date-time (with or without fractional
// seconds). A project's activity feed and its knowledge tab date their entries so.
QString clockOrDay(QStringView timestamp, const QDateTime& now = QDateTime::currentDateTime(),
                   const QLocale& locale = QLocale::system(), const QTimeZone& zone = QTimeZone::systemTimeZone());

} // namespace LocalDay
