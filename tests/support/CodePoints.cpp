#include "CodePoints.h"

#include <QList>

namespace {

QString name(const QList<uint>& points, qsizetype at)
{
    if (at >= points.size())
        return QStringLiteral("the end");
    const char32_t point = points.at(at);
    return QStringLiteral("U+%1 (%2)")
        .arg(QString::number(point, 16).toUpper().rightJustified(4, QLatin1Char('0')),
             QString::fromUcs4(&point, 1));
}

} // namespace

QString codePointMismatch(const QString& actual, const QString& expected)
{
    const QList<uint> got = actual.toUcs4();
    const QList<uint> want = expected.toUcs4();
    if (got == want)
        return {};
    qsizetype at = 0;
    while (at < got.size() && at < want.size() && got.at(at) == want.at(at))
        ++at;
    return QStringLiteral("\"%1\" differs from \"%2\" at %3: %4 where %5 was expected")
        .arg(actual, expected)
        .arg(at)
        .arg(name(got, at), name(want, at));
}
