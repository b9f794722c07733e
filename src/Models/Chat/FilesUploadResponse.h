#pragma once

#include "Models/Chat/Attachment.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

#include <QList>

// The reply of a chat file upload: "files" is required and read whole; one file entry
// that cannot be read fails the reply, so nothing of it is staged.
struct FilesUploadResponse {
    QList<Attachment> files;

    static FilesUploadResponse fromJson(const QJsonValue& value)
    {
        const QJsonObject o = Json::object(value, u"the upload reply");
        return {StrictJson::list(o.value(u"files"), u"files", &Attachment::fromJson)};
    }
};
