#pragma once

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A background generation job as "api/v2/custom-agents/jobs/<id>" returns it, with the
// draft it delivers once finished (GenerateJob: an employee, TeamGenerateJob: a team).
// "status" is required; a result that fails to decode fails the job.
template <class Draft>
struct GenerationJob {
    enum class Phase {
        Running,   // any status other than the three below: keep waiting
        Completed, // "completed" or "complete": take `result`
        Ended,     // "failed" or "aborted": over without a draft
    };

    QString status;
    std::optional<Draft> result;
    std::optional<QString> error; // why a failed job failed

    Phase phase() const
    {
        // The service has been seen to write both words for a finished job.
        if (status == QLatin1String("completed") || status == QLatin1String("complete"))
            return Phase::Completed;
        if (status == QLatin1String("failed") || status == QLatin1String("aborted"))
            return Phase::Ended;
        return Phase::Running;
    }

    // Throws DecodeError.
    static GenerationJob fromJson(const QJsonValue& value)
    {
        constexpr QStringView record = u"a generation job";
        const QJsonObject o = Json::object(value, record);
        GenerationJob job;
        job.status = StrictJson::string(o, u"status", record);
        job.result = StrictJson::optRecord<Draft>(o, u"result");
        job.error = StrictJson::optString(o, u"error", record);
        return job;
    }

    QJsonObject toJson() const
    {
        QJsonObject o;
        o.insert(QStringLiteral("status"), status);
        JsonWrite::optional(o, QStringLiteral("result"), result);
        JsonWrite::optional(o, QStringLiteral("error"), error);
        return o;
    }

    bool operator==(const GenerationJob&) const = default;
};
