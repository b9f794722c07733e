/*
 * Tells repeated keys apart by a running count, so the keys a, b, a become a, b, "a\n1".
 */
#include "Views/Widgets/RowIdentities.h"

#include <QHash>

QStringList RowIdentities::of(const QStringList& keys)
{
    QStringList identities;
    identities.reserve(keys.size());
    QHash<QString, int> seen;
    seen.reserve(keys.size());
    for (const QString& key : keys) {
        // A key not seen yet starts at 0.
        const int before = seen[key]++;
        identities.append(before == 0 ? key : key + QLatin1Char('\n') + QString::number(before));
    }
    return identities;
}
