#include "Services/Projects/ProjectLogoService.h"

#include "Models/Json/StrictJson.h"
#include "Models/Projects/ProjectSettingsText.h"
#include "Services/Projects/ProjectService.h"

#include <QJsonObject>

namespace {

// What the upload answers: an object whose "ok", when present and not null, is a flag. Nothing
// reads the flag: {"ok": false} with a success status is a success like any other.
struct Ack {
    std::optional<bool> ok;

    static Ack fromJson(const QJsonValue& value)
    {
        if (!value.isObject())
            throw DecodeError(QStringLiteral("Expected an object."));
        return Ack{StrictJson::optBool(value.toObject(), QStringLiteral("ok"))};
    }
};

QString logoPath(QStringView slug)
{
    return ProjectService::projectPath(slug) + QStringLiteral("/logo");
}

} // namespace

JSONObject ProjectLogoService::generateBody(const QString& styleHint)
{
    const QString hint = ProjectSettingsText::trimmedWithLineBreaks(styleHint);
    if (hint.isEmpty())
        return {};
    return JSONObject{{QStringLiteral("style_hint"), hint}};
}

QCoro::Task<void> ProjectLogoService::upload(QString slug, QByteArray data, QString filename, QString mime,
                                             CancellationToken cancel) const
{
    QList<MultipartFile> files{MultipartFile{QStringLiteral("file"), std::move(filename), std::move(mime),
                                             std::move(data)}};
    auto request = m_api->postMultipart<Ack>(logoPath(slug), std::move(files), std::move(cancel));
    co_await request;
}

QCoro::Task<void> ProjectLogoService::generate(QString slug, QString styleHint, CancellationToken cancel) const
{
    auto request = m_api->postJSONRaw(logoPath(slug) + QStringLiteral("/generate"), generateBody(styleHint),
                                      std::move(cancel));
    co_await request;
}

QCoro::Task<void> ProjectLogoService::remove(QString slug, CancellationToken cancel) const
{
    auto request = m_api->deleteRaw(logoPath(slug), QueryItems(), std::move(cancel));
    co_await request;
}

QCoro::Task<void> ProjectLogoService::regenerateProfile(QString slug, CancellationToken cancel) const
{
    auto request = m_api->postJSONRaw(ProjectService::projectPath(slug) + QStringLiteral("/admin-profile/regenerate"),
                                      JSONObject(), std::move(cancel));
    co_await request;
}
