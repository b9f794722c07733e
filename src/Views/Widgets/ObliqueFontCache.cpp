/*
 * Looks up a slanted font by point size under one mutex, building and storing it on the first
 * request.
 */
#include "Views/Widgets/ObliqueFontCache.h"

#include "Views/Widgets/AppFonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& lock()
{
    static QMutex mutex;
    return mutex;
}

QHash<qreal, QFont>& cache()
{
    static QHash<qreal, QFont> fonts;
    return fonts;
}

} // namespace

namespace ObliqueFontCache {

std::optional<QFont> font(qreal points)
{
    // Held through the build as well, so two threads asking for the same size cannot both build
    // it.
    QMutexLocker locker(&lock());
    auto& fonts = cache();
    if (auto it = fonts.constFind(points); it != fonts.constEnd())
        return *it;
    // A missing family is not remembered, so a later call checks again.
    if (!QFontDatabase::hasFamily(AppFonts::interFamily))
        return std::nullopt;
    QFont slanted = AppFonts::inter(points);
    slanted.setStyle(QFont::StyleItalic);
    fonts.insert(points, slanted);
    return slanted;
}

int cachedCount()
{
    QMutexLocker locker(&lock());
    return int(cache().size());
}

} // namespace ObliqueFontCache
