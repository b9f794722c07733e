#include "Models/Agents/AgentsListResponse.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"

#include <QSet>

namespace {

std::optional<QMap<QString, qint64>> countMap(const QJsonObject& o, QStringView key)
{
    const auto obj = StrictJson::optObject(o, key);
    if (!obj)
        return std::nullopt;
    QMap<QString, qint64> out;
    for (auto it = obj->constBegin(); it != obj->constEnd(); ++it) {
        const auto n = Json::toInteger(it.value());
        if (!n)
            throw DecodeError(QStringLiteral("Expected a whole number for \"%1\" in \"%2\".").arg(it.key()).arg(key));
        out.insert(it.key(), *n);
    }
    return out;
}

// One copy of each text that many agents repeat (a type, a status, a team's label, a
// model): a directory of hundreds of thousands of agents would otherwise hold each of
// these once per agent.
class SharedTexts {
public:
    void share(std::optional<QString>& text)
    {
        if (!text)
            return;
        const auto it = m_texts.constFind(*text);
        if (it != m_texts.constEnd())
            text = *it;
        else
            m_texts.insert(*text);
    }

private:
    QSet<QString> m_texts;
};

} // namespace

AgentsListResponse AgentsListResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"agent list");
    AgentsListResponse r;
    // Read whole: one agent that cannot be read fails the reply, none is left out.
    r.agents = StrictJson::list(o.value(u"agents"), u"agents", &Agent::fromJson);
    SharedTexts shared;
    for (Agent& agent : r.agents) {
        for (std::optional<QString>* text : {&agent.agentType, &agent.status, &agent.presetKind, &agent.agentGroup,
                                             &agent.llmModel, &agent.resolvedLlmModel, &agent.responseLanguage,
                                             &agent.behaviorStyle, &agent.voiceId, &agent.openaiVoice})
            shared.share(*text);
    }
    r.unread = countMap(o, u"unread");
    r.orchestratorUnread = countMap(o, u"orchestratorUnread");
    if (const auto activity = StrictJson::optObject(o, u"activity")) {
        QMap<QString, AgentActivity> out;
        for (auto it = activity->constBegin(); it != activity->constEnd(); ++it)
            out.insert(it.key(), AgentActivity::fromJson(it.value()));
        r.activity = out;
    }
    return r;
}
