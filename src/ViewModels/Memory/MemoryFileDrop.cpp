/*
 * Picks the local files out of a drag; both functions share one test, so accepts is true exactly
 * when localFiles returns something, and duplicates are kept.
 */
#include "ViewModels/Memory/MemoryFileDrop.h"

#include <algorithm>

namespace MemoryFileDrop {

namespace {

bool isLocalFile(const QUrl& url)
{
    return url.isLocalFile() && !url.toLocalFile().isEmpty();
}

} // namespace

QList<QUrl> localFiles(const QList<QUrl>& dragged)
{
    QList<QUrl> files;
    for (const QUrl& url : dragged)
        if (isLocalFile(url))
            files.append(url);
    return files;
}

bool accepts(const QList<QUrl>& dragged)
{
    return std::any_of(dragged.cbegin(), dragged.cend(), isLocalFile);
}

} // namespace MemoryFileDrop
