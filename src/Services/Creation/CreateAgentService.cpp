/*
 * Turns the wizard's input and generated drafts into JSON bodies, posts them, and reads back a
 * draft, an identifier or a slug. A start method makes a session id, sends it in generateBody's
 * body and returns it beside any draft the reply already holds; without one, the caller polls job
 * or teamJob with that id. The create methods take a draft, build employeeBody or teamBody from
 * it, and read the reply with createdId or createdTeamSlug. Builders and readers are static and
 * use no member, so they work without a client; the requests share the client pointer and the
 * time-out.
 */
#include "Services/Creation/CreateAgentService.h"

#include "Models/Text/CyrillicScript.h"
#include "Models/Creation/DraftReviewText.h"
#include "Models/Text/Graphemes.h"
#include "Models/Teams/GroupSlug.h"
#include "Models/Foundation/NonEmpty.h"
#include "Models/Creation/TeamPromptBuilder.h"
#include "Net/Http/PathSegment.h"

#include <QUuid>

namespace {

const QString generatePath = QStringLiteral("api/v2/custom-agents/generate");
const QString generateTeamPath = QStringLiteral("api/v2/custom-agents/generate-team");
const QString createPath = QStringLiteral("api/v2/custom-agents");
const QString createTeamPath = QStringLiteral("api/v2/teams");

// Limits for Graphemes::left, counted in user-perceived characters, so a cut does not split a
// combined character as a cut by QChar could.
constexpr qsizetype nameLength = 80;
constexpr qsizetype roleLength = 200;
constexpr qsizetype descriptionLength = 500;
constexpr qsizetype memberNoteLength = 200;

// Keeps order and duplicates. An empty list gives an empty array, so a caller that wants the key
// left out has to test the list first.
JSONValue textArray(const QStringList& texts)
{
    JSONValue::Array out;
    out.reserve(texts.size());
    for (const QString& text : texts)
        out.append(text);
    return out;
}

// The skills whose name, description and content are all non-empty; nothing when none is.
std::optional<JSONValue> completeSkills(const std::optional<QList<GeneratedSkill>>& skills)
{
    JSONValue::Array out;
    for (const GeneratedSkill& skill : skills.value_or(QList<GeneratedSkill>())) {
        // This test also guards the three dereferences below: a skill with a missing field is
        // dropped whole. Of three skills, one without content, two are sent.
        if (!skill.isComplete())
            continue;
        out.append(JSONObject{{QStringLiteral("name"), *skill.name},
                              {QStringLiteral("description"), *skill.description},
                              {QStringLiteral("content"), *skill.content}});
    }
    // None rather than an empty array, so that insertKnowledge leaves "generated_skills" out.
    if (out.isEmpty())
        return std::nullopt;
    return JSONValue(std::move(out));
}

// Leaves the key out when the value is absent or of another kind, such as a text, an array or
// null. The key therefore holds an object or does not exist.
void insertIfObject(JSONObject& body, const QString& key, const std::optional<JSONValue>& value)
{
    if (value && value->objectValue())
        body.insert(key, *value);
}

// The keys an employee and a team member are both created with, when they have them.
void insertKnowledge(JSONObject& body, const std::optional<QList<GeneratedSkill>>& skills,
                     const std::optional<QString>& knowledgeBase, const std::optional<QStringList>& knowledgeUrls,
                     const std::optional<JSONValue>& workProfile, const std::optional<QStringList>& constraints)
{
    if (auto generated = completeSkills(skills))
        body.insert(QStringLiteral("generated_skills"), *generated);
    if (nonEmpty(knowledgeBase))
        body.insert(QStringLiteral("knowledge_base"), *knowledgeBase);
    if (nonEmpty(knowledgeUrls))
        body.insert(QStringLiteral("knowledge_urls"), textArray(*knowledgeUrls));
    insertIfObject(body, QStringLiteral("work_profile"), workProfile);
    if (nonEmpty(constraints))
        body.insert(QStringLiteral("constraints"), textArray(*constraints));
}

// An absent slug and an empty one mean the same here: no "project_slug" key.
void insertProject(JSONObject& body, const std::optional<QString>& projectSlug)
{
    if (nonEmpty(projectSlug))
        body.insert(QStringLiteral("project_slug"), *projectSlug);
}

// A language the service accepts for a reply language, exactly as written.
std::optional<QString> knownLanguage(const std::optional<QString>& language)
{
    // The match is case-sensitive and does no trimming: "RU" or "en " gives none, and teamBody
    // then falls back to its next choice.
    static const QStringList known{QStringLiteral("ru"), QStringLiteral("en"), QStringLiteral("mixed")};
    if (language && known.contains(*language))
        return language;
    return std::nullopt;
}

// Reads either kind of draft; Draft needs a static fromJson and an optional mode. None means "poll
// the job", not "failed", which is why a decoding error ends here instead of reaching the caller.
template <class Draft>
std::optional<Draft> usableDraft(const QByteArray& reply)
{
    std::optional<Draft> draft;
    try {
        draft = Draft::fromJson(Json::parseDocument(reply));
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    // A decoded reply is not yet a draft: without a mode, or with "pending", it only says that
    // generation is under way. A mode such as "ready" passes.
    if (!draft->mode || *draft->mode == QLatin1String("pending"))
        return std::nullopt;
    return draft;
}

// The whole reply as a JSON object; APIError decoding otherwise.
JSONObject replyObject(const QByteArray& reply, QStringView what)
{
    // The parse, the check for an object and the decoding all stand inside the try, so a failure
    // of any of them reaches the caller as the APIError that it already handles for transport
    // failures.
    try {
        return JsonDecode<JSONObject>::decode(Json::object(Json::parseDocument(reply), what));
    } catch (const DecodeError& e) {
        throw APIError::decoding(e.text());
    }
}

// An identifier as the service may write it: a non-empty text, or a whole number
// (kept exactly, digit for digit).
std::optional<QString> identifier(const std::optional<JSONValue>& value)
{
    if (!value)
        return std::nullopt;
    // An empty text counts as no identifier, which lets createdId go on to its second place.
    if (auto text = value->stringValue())
        return text->isEmpty() ? std::nullopt : text;
    // Read as an integer, not as a double: 9007199254740993 would come out of a double as
    // 9007199254740992 and name another record. The kind is tested first, so only a real JSON
    // number gets this far.
    if (value->kind() == JSONValue::Kind::Number)
        if (auto number = value->integerValue())
            return QString::number(*number);
    return std::nullopt;
}

} // namespace

QString CreateAgentService::jobPath(QStringView jobId)
{
    return QStringLiteral("api/v2/custom-agents/jobs/") + pathSegment(jobId);
}

QString CreateAgentService::newSessionId()
{
    // Qt writes the digits in lower case and, by default, within braces. Dropping the braces
    // leaves 32 digits and 4 hyphens, the 36 characters promised in the header.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

JSONObject CreateAgentService::generateBody(const QString& description, const std::optional<QString>& agentType,
                                            int round, const QList<ClarificationAnswer>& clarifications,
                                            bool forceReady, const std::optional<BrainModel>& builder,
                                            const QString& sessionId)
{
    // The array goes out even when there are no answers, so a round without clarifications sends
    // an empty list and not a missing key.
    JSONValue::Array answers;
    answers.reserve(clarifications.size());
    for (const ClarificationAnswer& a : clarifications)
        answers.append(JSONObject{{QStringLiteral("key"), a.key},
                                  {QStringLiteral("question"), a.question},
                                  {QStringLiteral("answer"), a.answer}});
    JSONObject body;
    body.insert(QStringLiteral("description"), description);
    if (agentType)
        body.insert(QStringLiteral("agent_type"), *agentType);
    body.insert(QStringLiteral("round"), round);
    body.insert(QStringLiteral("clarifications"), std::move(answers));
    // Written in camel case, unlike the keys around it. The key is part of the request, so
    // renaming it to match the others would change what the service receives.
    body.insert(QStringLiteral("forceReady"), forceReady);
    body.insert(QStringLiteral("generation_session_id"), sessionId);
    // Provider and model go out together or not at all.
    if (builder) {
        body.insert(QStringLiteral("llm_provider"), builder->provider);
        body.insert(QStringLiteral("llm_model"), builder->model);
    }
    return body;
}

std::optional<AgentDraft> CreateAgentService::immediateDraft(const QByteArray& reply)
{
    return usableDraft<AgentDraft>(reply);
}

std::optional<TeamDraft> CreateAgentService::immediateTeamDraft(const QByteArray& reply)
{
    return usableDraft<TeamDraft>(reply);
}

JSONObject CreateAgentService::employeeBody(const QString& name, const QString& brief, const AgentDraft& draft,
                                            const QString& agentType, const QString& triggerType,
                                            std::optional<qint64> intervalMinutes,
                                            const std::optional<BrainModel>& brain,
                                            const std::optional<QString>& projectSlug)
{
    JSONObject body;
    body.insert(QStringLiteral("name"), Graphemes::left(name, nameLength));
    // Sent even when the draft has no prompt, then as an empty text; the optional keys further
    // down are left out instead.
    body.insert(QStringLiteral("system_prompt"), draft.systemPrompt.value_or(QString()));
    body.insert(QStringLiteral("agent_type"), agentType);
    body.insert(QStringLiteral("status"), QStringLiteral("active"));
    body.insert(QStringLiteral("trigger_type"), triggerType);
    // Gets the whole name, not the cut one: of a 90-character name the body carries the first 80,
    // while the avatar is made from all 90.
    body.insert(QStringLiteral("avatar_url"), GroupSlug::dicebearURL(name));
    // The brief stands in when the draft's description is absent or empty, and the limit applies
    // to whichever is chosen: a brief of 620 characters goes out as its first 500.
    body.insert(QStringLiteral("description"),
                Graphemes::left(nonEmpty(draft.description) ? *draft.description : brief, descriptionLength));
    if (nonEmpty(draft.role))
        body.insert(QStringLiteral("role"), Graphemes::left(*draft.role, roleLength));
    insertKnowledge(body, draft.skills, draft.knowledgeBase, draft.knowledgeUrls, draft.workProfile,
                    draft.constraints);
    if (nonEmpty(draft.tools))
        body.insert(QStringLiteral("tools"), textArray(*draft.tools));
    // The language is taken from the script of the user's own brief. Without Cyrillic the key
    // stays out and no language is named.
    if (CyrillicScript::occursIn(brief))
        body.insert(QStringLiteral("response_language"), QStringLiteral("ru"));
    if (brain) {
        body.insert(QStringLiteral("llm_provider"), brain->provider);
        body.insert(QStringLiteral("llm_model"), brain->model);
    }
    // Only a worker carries a playbook; for another type the draft's playbook is dropped. Only its
    // presence is tested, so an empty one is still sent.
    if (agentType == QLatin1String("worker") && draft.playbook)
        body.insert(QStringLiteral("playbook"), JSONValue::Array(*draft.playbook));
    // Both conditions are needed: an interval of 60 with another trigger is left out, and a
    // schedule without an interval sends no key.
    if (triggerType == QLatin1String("schedule") && intervalMinutes)
        body.insert(QStringLiteral("schedule_interval_minutes"), *intervalMinutes);
    insertProject(body, projectSlug);
    return body;
}

QString CreateAgentService::createdId(const QByteArray& reply)
{
    const JSONObject object = replyObject(reply, u"the new employee");
    // The top-level "id" wins. For {"id": "", "agent": {"id": 42}} the empty text is refused and
    // the next step returns "42".
    if (auto id = identifier(object.value(QStringLiteral("id"))))
        return *id;
    if (auto id = identifier(JSONValue(object.value(QStringLiteral("agent")))[QStringLiteral("id")]))
        return *id;
    // Thrown after the service has answered the POST, so this error does not tell the caller that
    // nothing was created.
    throw APIError::decoding(QStringLiteral("The reply does not name the new employee."));
}

JSONObject CreateAgentService::teamBody(const QString& label, const TeamDraft& team, const QString& brief,
                                        const std::optional<QString>& projectSlug)
{
    // Made from the whole label, before the cut to 80 characters below. createTeam derives its
    // fallback slug from the same text, and the two must stay the same call for that slug to match
    // the members' names.
    const QString slug = GroupSlug::slugify(label);
    // The team's language is its own known one, else "ru" for a brief with Cyrillic, else none. It
    // serves as the default for members without a known language of their own.
    std::optional<QString> teamLanguage = knownLanguage(team.responseLanguage);
    if (!teamLanguage && CyrillicScript::occursIn(brief))
        teamLanguage = QStringLiteral("ru");

    // A draft without members gives an empty array, and the key is still sent.
    JSONValue::Array members;
    for (const TeamMemberDraft& m : team.members.value_or(QList<TeamMemberDraft>())) {
        // The handle without its "@" names the member and seeds its avatar, as the review
        // previewed it.
        const QString handle = DraftReviewText::memberAvatarSeed(m);
        JSONObject member;
        // Handle "anna" in a team with slug "sales" becomes "anna-sales".
        member.insert(QStringLiteral("name"), handle + QLatin1Char('-') + slug);
        member.insert(QStringLiteral("system_prompt"), TeamPromptBuilder::buildWorkerSystemPrompt(team, m));
        member.insert(QStringLiteral("user_metadata_md"), TeamPromptBuilder::buildWorkerMd(team, m));
        // Sent even when empty, unlike an employee's tools, which are left out then.
        member.insert(QStringLiteral("tools"), textArray(m.builtinTools.value_or(QStringList())));
        member.insert(QStringLiteral("avatar_url"), GroupSlug::dicebearURL(handle));
        const QString out = Graphemes::left(m.out.value_or(QString()), memberNoteLength);
        const QString boundaries = Graphemes::left(m.boundaries.value_or(QString()), memberNoteLength);
        // Both notes are present for each member, as empty texts when the draft has none, and each
        // is cut on its own to 200 characters.
        member.insert(QStringLiteral("capabilities"), JSONObject{{QStringLiteral("member_out"), out},
                                                                 {QStringLiteral("member_boundaries"), boundaries}});
        if (nonEmpty(m.role))
            member.insert(QStringLiteral("role"), *m.role);
        // The description comes from the team's tagline, so all members of one team share it.
        if (nonEmpty(team.tagline))
            member.insert(QStringLiteral("description"), *team.tagline);
        // The empty text stands for "no language" within this chain and never goes out. With "en"
        // for the team, a member's "mixed" stays "mixed", while an unlisted "de" becomes "en".
        if (auto language = knownLanguage(m.responseLanguage).value_or(teamLanguage.value_or(QString()));
            !language.isEmpty())
            member.insert(QStringLiteral("response_language"), language);
        insertKnowledge(member, m.skills, m.knowledgeBase, m.knowledgeUrls, m.workProfile, m.constraints);
        members.append(std::move(member));
    }

    JSONObject body;
    body.insert(QStringLiteral("label"), Graphemes::left(label, nameLength));
    body.insert(QStringLiteral("pipeline_md"), TeamPromptBuilder::buildTeamPipelineMd(team));
    body.insert(QStringLiteral("members"), std::move(members));
    insertIfObject(body, QStringLiteral("team_work_profile"), team.teamWorkProfile);
    insertProject(body, projectSlug);
    return body;
}

QString CreateAgentService::createdTeamSlug(const QByteArray& reply, const QString& labelSlug)
{
    // Throws for a reply that is not an object, even though a fallback slug is at hand; the
    // fallback covers only an object without a usable "group_slug".
    const JSONObject object = replyObject(reply, u"the new team");
    const auto slug = object.value(QStringLiteral("group_slug")).stringValue();
    // A missing, empty or non-text slug gives way to the label's.
    return slug && !slug->isEmpty() ? *slug : labelSlug;
}

// --- Requests ------------------------------------------------------------------------------------

QCoro::Task<GenerationStart<AgentDraft>> CreateAgentService::startGenerate(QString description, QString agentType,
                                                                          int round,
                                                                          QList<ClarificationAnswer> clarifications,
                                                                          bool forceReady,
                                                                          std::optional<BrainModel> builder,
                                                                          CancellationToken cancel) const
{
    // Made here and not read from the reply, so the caller can poll the job even when the reply
    // holds no draft. Each call makes a new one, so each round is a session of its own.
    const QString sessionId = newSessionId();
    auto request = m_api->postJSONTyped(generatePath,
                                        generateBody(description, agentType, round, clarifications, forceReady,
                                                     builder, sessionId),
                                        m_timeout, cancel);
    const QByteArray reply = co_await request;
    // A reply that does not decode is no error at this point; it leaves the draft empty, and the
    // caller polls.
    co_return GenerationStart<AgentDraft>{sessionId, immediateDraft(reply)};
}

QCoro::Task<GenerationStart<TeamDraft>> CreateAgentService::startGenerateTeam(QString description, int round,
                                                                             QList<ClarificationAnswer> clarifications,
                                                                             bool forceReady,
                                                                             CancellationToken cancel) const
{
    const QString sessionId = newSessionId();
    // No agent type and no builder are passed, so generateBody leaves out "agent_type",
    // "llm_provider" and "llm_model".
    auto request = m_api->postJSONTyped(generateTeamPath,
                                        generateBody(description, std::nullopt, round, clarifications, forceReady,
                                                     std::nullopt, sessionId),
                                        m_timeout, cancel);
    const QByteArray reply = co_await request;
    co_return GenerationStart<TeamDraft>{sessionId, immediateTeamDraft(reply)};
}

QCoro::Task<GenerateJob> CreateAgentService::job(QString jobId, CancellationToken cancel) const
{
    // A plain function, not a coroutine: there is nothing to do after the reply, so it hands the
    // client's task straight to the caller.
    return m_api->get<GenerateJob>(jobPath(jobId), {}, std::move(cancel));
}

QCoro::Task<TeamGenerateJob> CreateAgentService::teamJob(QString jobId, CancellationToken cancel) const
{
    return m_api->get<TeamGenerateJob>(jobPath(jobId), {}, std::move(cancel));
}

QCoro::Task<QString> CreateAgentService::create(QString name, QString brief, AgentDraft draft, QString agentType,
                                                QString triggerType, std::optional<qint64> intervalMinutes,
                                                std::optional<BrainModel> brain, std::optional<QString> projectSlug,
                                                CancellationToken cancel) const
{
    auto request = m_api->postJSONTyped(
        createPath, employeeBody(name, brief, draft, agentType, triggerType, intervalMinutes, brain, projectSlug),
        m_timeout, cancel);
    const QByteArray reply = co_await request;
    // Can still throw after a successful request, when the reply names no employee.
    co_return createdId(reply);
}

QCoro::Task<QString> CreateAgentService::createTeam(QString label, TeamDraft team, QString brief,
                                                    std::optional<QString> projectSlug, CancellationToken cancel) const
{
    // The same slug that teamBody puts at the end of the members' names, so the fallback agrees
    // with them.
    const QString labelSlug = GroupSlug::slugify(label);
    auto request = m_api->postJSONTyped(createTeamPath, teamBody(label, team, brief, projectSlug), m_timeout, cancel);
    const QByteArray reply = co_await request;
    co_return createdTeamSlug(reply, labelSlug);
}
