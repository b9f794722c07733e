#include "Models/Foundation/StoredIdSet.h"

#include <QStringList>

#include <algorithm>

namespace StoredIdSet {

QSet<QString> parse(const QString& stored)
{
    const QStringList pieces = stored.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return QSet<QString>(pieces.cbegin(), pieces.cend());
}

QString format(const QSet<QString>& values)
{
    QStringList sorted(values.cbegin(), values.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted.join(QLatin1Char('\n'));
}

QString toggled(const QString& stored, const QString& value)
{
    QSet<QString> set = parse(stored);
    if (!set.remove(value))
        set.insert(value);
    return format(set);
}

QString inserted(const QString& stored, const QString& value)
{
    QSet<QString> set = parse(stored);
    set.insert(value);
    return format(set);
}

} // namespace StoredIdSet
