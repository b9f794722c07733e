#pragma once

#include "LocalServer.h"

#include <QHash>
#include <QString>

#include <exception>
#include <functional>

// The table of a service's requests that the service tests share: each row names one of
// the service's operations and the one request it must send, compared as
// soleRequestMismatch does.
//
//     void requests_data()
//     {
//         RequestTable::addColumns();
//         QTest::newRow("detail") << "detail" << "GET" << "/api/v2/projects/a%2Fb" << QByteArray();
//     }
//     void requests() { scriptReplies(); RequestTable::check(f->server, operations()); }
namespace RequestTable {

// How one operation ends: its failure, or none (`failureOf(service().detail(slug))`).
using Operation = std::function<std::exception_ptr()>;
using Operations = QHash<QString, Operation>;

// The columns "operation", "method", "target" (path and query as sent) and "body" (JSON;
// empty: none). A table that needs more adds its own after these.
void addColumns();

// Runs the current row's operation, which must succeed, and compares the one request the
// server received with the row's.
void check(const LocalServer& server, const Operations& operations);

} // namespace RequestTable
