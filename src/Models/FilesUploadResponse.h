#pragma once

#include "Models/Attachment.h"

#include <QList>

// The reply of a chat file upload: "files" is required; a file entry that cannot be
// read is left out.
struct FilesUploadResponse {
    QList<Attachment> files;

    static FilesUploadResponse fromJson(const QJsonValue& value)
    {
        const QJsonObject o = Json::object(value, u"the upload reply");
        return {Json::requiredList(o, u"files", [](const QJsonValue& v) { return Attachment::fromJson(v); })};
    }
};
