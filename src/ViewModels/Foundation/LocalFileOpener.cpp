#include "ViewModels/Foundation/LocalFileOpener.h"

#include <QDir>
#include <QFileInfo>

namespace {

LocalFileOpener::Opener& installed()
{
    static LocalFileOpener::Opener opener;
    return opener;
}

} // namespace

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
    return canonicalFile.startsWith(canonicalFolder + QLatin1Char('/'));
}

bool open(const QString& path, const QString& folder)
{
    if (!installed() || !isInside(path, folder))
        return false;
    installed()(path);
    return true;
}

void setOpener(Opener opener)
{
    installed() = std::move(opener);
}

} // namespace LocalFileOpener
