#include "Models/Agents/Agent.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/StrictJson.h"
#include "Models/Text/UnicodeText.h"

namespace {

using Profile = Agent::Profile;

size_t hashOf(const Profile& p)
{
    size_t seed = qHashMulti(0, p.isEmployer.value_or(false), p.isEmployer.has_value(), p.isOrchestrator.value_or(false),
                             p.isOrchestrator.has_value(), p.pinned.value_or(false), p.pinned.has_value());
    for (const std::optional<QString>* text : {&p.agentType, &p.presetKind, &p.status, &p.agentGroup,
                                               &p.responseLanguage, &p.behaviorStyle, &p.voiceId, &p.openaiVoice,
                                               &p.llmModel, &p.resolvedLlmModel})
        seed = *text ? qHashMulti(seed, true, **text) : qHashMulti(seed, false);
    return seed;
}

// The same texts character for character (sharing must never trade one spelling of a
// text for another that merely reads alike) and the same flags.
bool sameTextsAndFlags(const Profile& a, const Profile& b)
{
    return a.agentType == b.agentType && a.isEmployer == b.isEmployer && a.isOrchestrator == b.isOrchestrator
        && a.presetKind == b.presetKind && a.status == b.status && a.pinned == b.pinned && a.agentGroup == b.agentGroup
        && a.responseLanguage == b.responseLanguage && a.behaviorStyle == b.behaviorStyle && a.voiceId == b.voiceId
        && a.openaiVoice == b.openaiVoice && a.llmModel == b.llmModel && a.resolvedLlmModel == b.resolvedLlmModel;
}

bool equivalentProfiles(const Profile& a, const Profile& b)
{
    using UnicodeText::equivalent;
    return equivalent(a.agentType, b.agentType) && a.isEmployer == b.isEmployer && a.isOrchestrator == b.isOrchestrator
        && equivalent(a.presetKind, b.presetKind) && equivalent(a.status, b.status) && a.pinned == b.pinned
        && equivalent(a.agentGroup, b.agentGroup) && equivalent(a.responseLanguage, b.responseLanguage)
        && equivalent(a.behaviorStyle, b.behaviorStyle) && equivalent(a.voiceId, b.voiceId)
        && equivalent(a.openaiVoice, b.openaiVoice) && equivalent(a.llmModel, b.llmModel)
        && equivalent(a.resolvedLlmModel, b.resolvedLlmModel) && a.playbook == b.playbook && a.tools == b.tools;
}

} // namespace

const QSharedDataPointer<Agent::Profile>& Agent::emptyProfile()
{
    static const QSharedDataPointer<Profile> empty(new Profile);
    return empty;
}

void Agent::ProfileSharing::shareTexts(Profile& profile)
{
    for (std::optional<QString>* text :
         {&profile.agentType, &profile.presetKind, &profile.status, &profile.agentGroup, &profile.responseLanguage,
          &profile.behaviorStyle, &profile.voiceId, &profile.openaiVoice, &profile.llmModel, &profile.resolvedLlmModel}) {
        if (!*text)
            continue;
        const auto known = m_texts.constFind(**text);
        if (known != m_texts.constEnd())
            *text = *known;
        else
            m_texts.insert(**text);
    }
}

QSharedDataPointer<Agent::Profile> Agent::ProfileSharing::shared(Profile&& profile)
{
    shareTexts(profile);
    if (profile.playbook || profile.tools)
        return QSharedDataPointer<Profile>(new Profile(std::move(profile)));
    QList<QSharedDataPointer<Profile>>& alike = m_profiles[hashOf(profile)];
    for (const QSharedDataPointer<Profile>& known : std::as_const(alike))
        if (sameTextsAndFlags(*known, profile))
            return known;
    alike.append(QSharedDataPointer<Profile>(new Profile(std::move(profile))));
    return alike.last();
}

Agent Agent::fromJson(const QJsonValue& value, ProfileSharing* sharing)
{
    const QJsonObject o = Json::object(value, u"agent");
    Agent a;
    a.id = Json::string(o, u"id");
    a.name = Json::string(o, u"name");
    a.description = StrictJson::optString(o, u"description");
    a.avatarUrl = StrictJson::optString(o, u"avatar_url");
    Profile p;
    p.agentType = StrictJson::optString(o, u"agent_type");
    p.isEmployer = StrictJson::optBool(o, u"is_employer");
    p.isOrchestrator = StrictJson::optBool(o, u"is_orchestrator");
    p.presetKind = StrictJson::optString(o, u"preset_kind");
    p.status = StrictJson::optString(o, u"status");
    p.pinned = StrictJson::optBool(o, u"pinned");
    p.agentGroup = StrictJson::optString(o, u"agent_group");
    p.responseLanguage = StrictJson::optString(o, u"response_language");
    p.behaviorStyle = StrictJson::optString(o, u"behavior_style");
    p.voiceId = StrictJson::optString(o, u"voice_id");
    p.openaiVoice = StrictJson::optString(o, u"openai_voice");
    p.llmModel = StrictJson::optString(o, u"llm_model");
    p.resolvedLlmModel = StrictJson::optString(o, u"resolved_llm_model");
    p.playbook = StrictJson::optList(o, u"playbook", &PlaybookStep::fromJson);
    p.tools = StrictJson::optList(o, u"tools", &JSONValue::fromJson);
    a.m_profile = sharing ? sharing->shared(std::move(p)) : QSharedDataPointer<Profile>(new Profile(std::move(p)));
    return a;
}

bool Agent::operator==(const Agent& other) const
{
    using UnicodeText::equivalent;
    return equivalent(id, other.id) && equivalent(name, other.name) && equivalent(description, other.description)
        && equivalent(avatarUrl, other.avatarUrl)
        && (m_profile == other.m_profile || equivalentProfiles(profile(), other.profile()));
}
