#pragma once

#include <QString>

// The limits of the project uploader as the views that collect files state them, so that
// what a view promises is what the uploader takes.
namespace ProjectUploadLimits {

// "Up to 20 files at a time, 10 MB each".
QString hint();

} // namespace ProjectUploadLimits
