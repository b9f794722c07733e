#pragma once

#include <QCoroTask>
#include <QString>

// The user-perceived characters of a text counted on the thread pool, for a text too long to
// count on the main thread; the awaiter resumes on its own thread.
namespace GraphemeCount {
QCoro::Task<qsizetype> apart(QString text);
} // namespace GraphemeCount
