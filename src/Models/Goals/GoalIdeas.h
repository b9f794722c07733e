#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Suggested first goals for a newly hired employee: a built-in table of example goals for
// each outside service an employee can work on, merged with the employee's own example
// tasks and six general ideas into a short list of distinct chips. Pure and safe to call
// from any thread; the table is built once, on first use.
namespace GoalIdeas {

// One row of the table: the service as the marketplace names it, and its ideas in order.
struct ServiceIdeas {
    QString service;
    QStringList ideas;
};

// The table in its order; lookups compare the service name exactly, case included.
const QList<ServiceIdeas>& curated();
// The ideas offered after everything else.
const QStringList& defaults();

// The most chips a call returns.
constexpr qsizetype maxChips = 8;
// The most ideas one service contributes.
constexpr qsizetype maxServiceIdeas = 6;

// The service's ideas (at most six), then the example tasks, then the defaults: each with
// its runs of white space made one space and trimmed, blank ones skipped, and one that
// equals an earlier chip ignoring case left out; at most eight, never fewer than six.
QStringList chips(const std::optional<QString>& service, const std::optional<QStringList>& exampleTasks);

} // namespace GoalIdeas
