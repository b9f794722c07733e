#include "Services/Projects/ProjectIntakeDraftStore.h"

#include "Net/Http/APIError.h"
#include "Net/Http/DecodeError.h"
#include "Net/Http/JsonDecodeBase.h"

#include <QJsonDocument>
#include <QSettings>
#include <QVariant>

namespace ProjectIntakeDraftStore {

void save(const ProjectIntakeDraft& draft, QSettings& settings, const QDateTime& now)
{
    ProjectIntakeDraft stamped = draft;
    stamped.updatedAt = now;
    QByteArray bytes;
    try {
        bytes = QJsonDocument(stamped.toJson()).toJson(QJsonDocument::Compact);
    } catch (const JSONEncodingError&) {
        return;
    }
    settings.setValue(settingsKey, bytes);
}

std::optional<ProjectIntakeDraft> load(QSettings& settings, const QDateTime& now)
{
    // Without a valid time no draft's age can be judged, nor any draft dropped for it.
    if (!now.isValid())
        return std::nullopt;
    const auto usable = [&]() -> std::optional<ProjectIntakeDraft> {
        const QVariant stored = settings.value(settingsKey);
        if (stored.typeId() != QMetaType::QByteArray)
            return std::nullopt;
        ProjectIntakeDraft draft;
        try {
            draft = ProjectIntakeDraft::fromJson(Json::parseDocument(stored.toByteArray()));
        } catch (const DecodeError&) {
            return std::nullopt;
        }
        if (draft.schemaVersion != ProjectIntakeDraft::currentSchemaVersion)
            return std::nullopt;
        const qint64 ageMSecs = draft.updatedAt.msecsTo(now);
        if (ageMSecs < 0 || ageMSecs > maxAgeSeconds * 1000)
            return std::nullopt;
        return draft;
    }();
    if (!usable)
        remove(settings);
    return usable;
}

void remove(QSettings& settings)
{
    settings.remove(settingsKey);
}

} // namespace ProjectIntakeDraftStore
