#pragma once

#include "LocalServer.h"

#include <QByteArray>
#include <QString>

// Compares what the server received with one expected request: exactly one request, its
// method, its target (path and query as sent, still encoded) and its body, compared as
// JSON (an empty `body` expects none). Gives the mismatch as text; empty when all agree.
//   QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
QString soleRequestMismatch(const LocalServer& server, const QString& method, const QString& target,
                            const QByteArray& body);
