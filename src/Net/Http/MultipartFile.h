#pragma once

#include <QByteArray>
#include <QString>

// One file part of a multipart upload.
struct MultipartFile {
    QString field;    // the form field name, e.g. "file"
    QString filename; // the file name announced to the service
    QString mime;     // e.g. "image/png"
    QByteArray data;  // sent unchanged
};
