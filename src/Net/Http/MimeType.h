#pragma once

#include <QString>

// The media type of a file from its extension.
struct MimeType {
    static QString from(const QString& filename); // default "application/octet-stream"
};
