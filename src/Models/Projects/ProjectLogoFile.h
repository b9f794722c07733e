#pragma once

#include <QString>
#include <QStringList>

// A logo file the owner picked for a project: the type it is announced with, the largest one
// sent, and what the file picker offers.
namespace ProjectLogoFile {

// 4 MiB; a file of exactly this size is sent.
constexpr qint64 maxBytes = 4 * 1024 * 1024;

inline const QString tooLargeText = QStringLiteral("That file is over 4 MB. Pick a smaller one.");
inline const QString uploadFailedText = QStringLiteral("Could not upload this logo");
inline const QString drawFailedText = QStringLiteral("Could not draw a logo");
inline const QString removeFailedText = QStringLiteral("Could not remove the logo");

// By the file name's extension, whatever its case: "image/png", "image/jpeg" (jpg, jpeg),
// "image/svg+xml", "image/webp"; "application/octet-stream" for any other or none (a GIF or
// HEIC image goes as that).
QString mime(const QString& fileName);

// The file picker's name filters: PNG, JPEG, SVG and any other image type first, then any file.
QString pickerFilters();

} // namespace ProjectLogoFile
