/*
 * Decodes the stored and the refused files of an upload and renders the refused ones as lines of
 * text.
 */
#include "Models/Memory/ProjectUploadResponse.h"

#include "Models/Json/StrictJson.h"
#include "Models/Text/OutsideName.h"

namespace {
constexpr QStringView record = u"the upload reply";
}

ProjectUploadResponse::Failed ProjectUploadResponse::Failed::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a file that was not stored");
    // Filled by position, name before error; both are strings, so a swap would still compile.
    return {StrictJson::string(o, u"name", record), StrictJson::string(o, u"error", record)};
}

ProjectUploadResponse ProjectUploadResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectUploadResponse r;
    r.files = StrictJson::optList(o, u"files", &ProjectFile::fromJson, record);
    r.failed = StrictJson::optList(o, u"failed", &Failed::fromJson, record);
    return r;
}

QStringList ProjectUploadResponse::failureLines() const
{
    QStringList lines;
    // An absent list gives no lines, just like an empty one. Only the name is isolated; the error
    // is appended as it came.
    for (const Failed& file : failed.value_or(QList<Failed>()))
        lines.append(OutsideName::inText(file.name) + QStringLiteral(": ") + file.error);
    return lines;
}
