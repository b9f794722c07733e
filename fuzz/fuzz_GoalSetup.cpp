// A project goal's set-up dialogue and its failure resolutions, read as the service's
// replies are read: any body either decodes or fails as a decoding error (nothing else
// escapes, nothing crashes or hangs). A dialogue read writes itself back as an equal one, and
// its outcome line and screen follow from it; a list of resolutions is all or nothing, and
// each resolution in it writes itself back as an equal one.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Goals/GoalAutoStart.h"
#include "Models/Goals/GoalFailuresResponse.h"
#include "Models/Json/JsonDecode.h"

#include <QJsonArray>
#include <QJsonDocument>

using FuzzInput::require;

namespace {

void dialogue(const QJsonValue& document)
{
    const std::optional<GoalAutoStart> state = FuzzJson::decoded<GoalAutoStart>(document);
    require(state.has_value() == document.isObject());
    if (!state)
        return;
    const QJsonObject encoded = state->toJson();
    require(GoalAutoStart::fromJson(encoded) == *state);
    const QByteArray wire = QJsonDocument(encoded).toJson(QJsonDocument::Compact);
    require(GoalAutoStart::fromJson(Json::parseDocument(wire)) == *state);
    (void)state->outcomeLine();
    require(!state->needsAnswer() || !state->question->isEmpty());
}

void failures(const QJsonValue& document)
{
    const std::optional<GoalFailuresResponse> reply = FuzzJson::decoded<GoalFailuresResponse>(document);
    require(reply.has_value() == document.isObject());
    if (!reply)
        return;
    // All or nothing: a list that held elements either reads whole or is reported dropped.
    const QJsonValue sent = document.toObject().value(QLatin1String("resolutions"));
    if (sent.isArray() && !reply->unreadable)
        require(reply->resolutions.size() == sent.toArray().size());
    require(!reply->unreadable || reply->resolutions.isEmpty());
    for (const GoalFailureResolution& resolution : reply->resolutions) {
        require(GoalFailureResolution::fromJson(resolution.toJson()) == resolution);
        require(qHash(GoalFailureResolution::fromJson(resolution.toJson())) == qHash(resolution));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;
    dialogue(document);
    failures(document);
    return 0;
}
