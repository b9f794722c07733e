#include "ViewModels/Projects/ProjectUploadLimits.h"

#include "Services/Projects/ProjectUploader.h"

namespace ProjectUploadLimits {

QString hint()
{
    // The uploader counts a megabyte as 1,048,576 bytes and says "10 MB" for its limit.
    static_assert(ProjectUploader::maxFileBytes % (1024 * 1024) == 0);
    return QStringLiteral("Up to %1 files at a time, %2 MB each")
        .arg(ProjectUploader::maxFiles)
        .arg(ProjectUploader::maxFileBytes / (1024 * 1024));
}

} // namespace ProjectUploadLimits
