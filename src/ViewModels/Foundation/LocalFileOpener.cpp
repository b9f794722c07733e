/*
 * Compares canonical paths to decide whether a file lies in a folder, and hands the path as given,
 * not the canonical one, to the installed Opener.
 */
#include "ViewModels/Foundation/LocalFileOpener.h"

#include "ViewModels/Foundation/InstalledHook.h"

#include <QDir>
#include <QFileInfo>

namespace LocalFileOpener {

bool isInside(const QString& path, const QString& folder)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    const QString canonicalFile = file.canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFile.isEmpty() || canonicalFolder.isEmpty())
        return false;
    // The slash keeps siblings out: /a/bc/x starts with /a/b, but not with /a/b/.
    return canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'));
}

bool open(const QString& path, const QString& folder)
{
    if (!installedHook<Opener>() || !isInside(path, folder))
        return false;
    installedHook<Opener>()(path);
    return true;
}

void setOpener(Opener opener)
{
    installedHook<Opener>() = std::move(opener);
}

} // namespace LocalFileOpener
