/*
 * Derives a logo's announced type from its file name alone, without looking at the content, and
 * lists the patterns for the file picker.
 */
#include "Models/Projects/ProjectLogoFile.h"

namespace ProjectLogoFile {

QString mime(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Both kinds of slash count, so that a dot in a folder name is not taken for an extension: in
    // "a.b/logo" the dot is at 1 and the slash at 3, which gives the generic type.
    const qsizetype slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    if (dot < 0 || dot < slash)
        return QStringLiteral("application/octet-stream");
    const QString extension = fileName.mid(dot + 1).toLower();
    if (extension == QLatin1String("png"))
        return QStringLiteral("image/png");
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return QStringLiteral("image/jpeg");
    if (extension == QLatin1String("svg"))
        return QStringLiteral("image/svg+xml");
    if (extension == QLatin1String("webp"))
        return QStringLiteral("image/webp");
    return QStringLiteral("application/octet-stream");
}

QString pickerFilters()
{
    return QStringLiteral("Images (*.png *.jpg *.jpeg *.svg *.webp *.gif *.heic *.heif *.bmp *.tif *.tiff *.avif)");
}

} // namespace ProjectLogoFile
