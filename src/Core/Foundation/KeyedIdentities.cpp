/*
 * Makes repeated texts in a list distinct in one pass, counting as it goes how often each has come
 * up.
 */
#include "Core/Foundation/KeyedIdentities.h"

#include <QHash>

namespace KeyedIdentities {

QStringList distinct(const QStringList& identities)
{
    QStringList out;
    out.reserve(identities.size());
    QHash<QString, int> seen;
    seen.reserve(identities.size());
    for (const QString& identity : identities) {
        int& count = seen[identity];
        // The list a, b, a, a becomes a, b, a+U+001F+"1", a+U+001F+"2".
        out.append(count == 0 ? identity : identity + QChar(0x1F) + QString::number(count));
        ++count;
    }
    return out;
}

} // namespace KeyedIdentities
