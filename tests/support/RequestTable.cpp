#include "RequestTable.h"

#include "SoleRequest.h"

#include <QTest>

namespace RequestTable {

void addColumns()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("body");
}

void check(const LocalServer& server, const Operations& operations)
{
    QFETCH(QString, operation);
    QFETCH(QString, method);
    QFETCH(QString, target);
    QFETCH(QByteArray, body);
    const auto found = operations.constFind(operation);
    QVERIFY2(found != operations.cend(), qPrintable(QStringLiteral("no operation \"%1\"").arg(operation)));
    const std::exception_ptr failure = (*found)();
    QVERIFY(!failure);
    const QString mismatch = soleRequestMismatch(server, method, target, body);
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

} // namespace RequestTable
