/*
 * Builds the paths and JSON bodies for project requests and hands them to the API client, the
 * directory service, the memory service or the uploader. The small body builders decide which keys
 * are present, since an absent key and an empty value mean different things on the wire. Changes
 * to the project's own record go through the directory member, while roster changes, intake and
 * creation use the client directly. Roster changes fetch raw bytes first and decode them in a
 * second awaited step, so a DecodeError there comes after the request has succeeded. The object
 * keeps no state between calls beyond the client pointer, its two helper services and two
 * timeouts.
 */
#include "Services/Projects/ProjectService.h"

#include "Models/Text/Graphemes.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Projects/ProjectIntakePayload.h"
#include "Models/Agents/ProjectMembersResponse.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/PathSegment.h"
#include "Services/Foundation/ProjectPath.h"
#include "Services/Projects/ProjectUploader.h"

namespace {

const QString intakePath = QStringLiteral("api/v2/projects/intake");

// Starts from the keys the reference supplies and adds the optional ones on top, so "note" and
// "move" are absent, not empty or false, when they don't apply.
JSONObject addMemberBody(const ProjectMemberRef& ref, const QString& note, bool move)
{
    JSONObject body = ref.payload();
    const QString trimmed = note.trimmed();
    // Trimming comes before the cut, so outer blanks don't use up the limit: three spaces followed
    // by 200 characters keep all 200. A note of blanks alone adds no key.
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("note"), Graphemes::left(trimmed, ProjectService::noteLength));
    if (move)
        body.insert(QStringLiteral("move"), true);
    return body;
}

// An unset optional leaves its key out, while a set but empty text is still inserted. For example,
// a label of "" with no address and no settings gives {"label": ""}. An empty settings map can't
// be told from "no change" here, so it is dropped.
JSONObject settingsBody(const std::optional<QString>& label, const std::optional<QString>& websiteUrl,
                        const JSONObject& settings)
{
    JSONObject body;
    if (label)
        body.insert(QStringLiteral("label"), *label);
    if (websiteUrl)
        body.insert(QStringLiteral("website_url"), *websiteUrl);
    if (!settings.isEmpty())
        body.insert(QStringLiteral("settings"), settings);
    return body;
}

// A removal's reply: the change's reply, else a plain participant list. Anything else
// fails: the caller keeps the roster it shows rather than taking an empty one.
ProjectMembersMutationResponse removalReply(const QByteArray& reply)
{
    // Stays a null JSON value if parsing fails. The parse error is swallowed here so that a
    // malformed body and a well-formed one of the wrong shape end in the same error below.
    QJsonValue document;
    try {
        document = Json::parseDocument(reply);
    } catch (const DecodeError&) {
    }
    // The richer form is tried first, because the fallback fills in only the success flag and the
    // members and would lose whatever else the change's reply carries.
    try {
        return ProjectMembersMutationResponse::fromJson(document);
    } catch (const DecodeError&) {
    }
    // A plain list carries no result flag, so `ok` is set by hand. If reading the members throws,
    // the half-filled response is discarded and control falls through to the final throw.
    try {
        ProjectMembersMutationResponse plain;
        plain.ok = true;
        plain.members = ProjectMembersResponse::fromJson(document).members;
        return plain;
    } catch (const DecodeError&) {
    }
    throw DecodeError(QStringLiteral("Could not read the project's participants after the change."));
}

} // namespace

// The client is held by pointer and also passed to both helper services, so it must outlive this
// object. The timeouts are stored as given, without a range check.
ProjectService::ProjectService(APIClient& api, double intakeTimeoutSeconds, double addGoalTimeoutSeconds)
    : m_api(&api), m_directory(api), m_memory(api), m_intakeTimeout(intakeTimeoutSeconds),
      m_addGoalTimeout(addGoalTimeoutSeconds)
{
}

QString ProjectService::projectPath(QStringView slug)
{
    // The leading :: is needed: without it the name would resolve to this static member and the
    // call would recurse without end.
    return ::projectPath(slug);
}

QCoro::Task<ProjectDetailResponse> ProjectService::detail(QString slug, CancellationToken cancel) const
{
    // The parameters are taken by value and so live in the coroutine's frame, where they stay
    // valid while the request is awaited.
    auto request = m_api->get<ProjectDetailResponse>(projectPath(slug), QueryItems(), cancel);
    const ProjectDetailResponse reply = co_await request;
    co_return reply;
}

QCoro::Task<Project> ProjectService::updateBrief(QString slug, QString brief, CancellationToken cancel) const
{
    // Not a coroutine itself: it returns the directory service's task, so the arguments are moved
    // on instead of being kept in a frame here. The flag is false here and in setStatus, but true
    // in patchSettings, the coded variant.
    return m_directory.update(std::move(slug), JSONObject{{QStringLiteral("brief"), brief}}, false, std::move(cancel));
}

QCoro::Task<Project> ProjectService::setStatus(QString slug, QString status, CancellationToken cancel) const
{
    return m_directory.update(std::move(slug), JSONObject{{QStringLiteral("status"), status}}, false,
                              std::move(cancel));
}

QCoro::Task<Project> ProjectService::patchSettings(QString slug, std::optional<QString> label,
                                                   std::optional<QString> websiteUrl, JSONObject settings,
                                                   CancellationToken cancel) const
{
    // The body is built from references to the parameters during this call, so nothing in the
    // returned task points back at them.
    return m_directory.update(std::move(slug), settingsBody(label, websiteUrl, settings), true, std::move(cancel));
}

QCoro::Task<ProjectMembersMutationResponse> ProjectService::addMember(QString slug, ProjectMemberRef ref, QString note,
                                                                      bool move, CancellationToken cancel) const
{
    auto request = m_api->postJSONCoded(projectPath(slug) + QStringLiteral("/members"), addMemberBody(ref, note, move),
                                        std::nullopt, cancel);
    QByteArray reply = co_await request;
    // The bytes are moved into the background step, so `reply` must not be read after this. A
    // DecodeError from the lambda reaches the caller through the awaited task.
    co_return co_await APIClient::readInBackground(
        std::move(reply),
        [](const QByteArray& bytes) { return ProjectMembersMutationResponse::fromJson(Json::parseDocument(bytes)); },
        cancel);
}

QCoro::Task<ProjectMembersMutationResponse> ProjectService::removeMember(QString slug, QString memberId,
                                                                         CancellationToken cancel) const
{
    // The id is encoded separately from the path around it, so only the literal slashes written
    // here separate segments.
    auto request = m_api->deleteCoded(projectPath(slug) + QStringLiteral("/members/") + pathSegment(memberId),
                                      QueryItems(), cancel);
    QByteArray reply = co_await request;
    // By now the deletion has been answered, so an error from removalReply concerns the reply
    // alone, not the removal.
    co_return co_await APIClient::readInBackground(std::move(reply), &removalReply, cancel);
}

QCoro::Task<ProjectIntakeQuestionsResponse> ProjectService::intakeQuestions(QString label, QString websiteURL,
                                                                            QString description,
                                                                            CancellationToken cancel) const
{
    // Both intake stages post to the same path; the body built by the payload helper is what tells
    // them apart. The wait is this object's own value, which is the 90 s constant only if the
    // constructor was given no other.
    return m_api->postJSON<ProjectIntakeQuestionsResponse>(
        intakePath, ProjectIntakePayload::questionsBody(label, websiteURL, description), m_intakeTimeout,
        std::move(cancel));
}

QCoro::Task<ProjectIntakeOverviewResponse> ProjectService::intakeOverview(QString label, QString websiteURL,
                                                                          QString description,
                                                                          std::optional<ProjectIntakeSource> source,
                                                                          QList<ProjectIntakeAnswer> answers,
                                                                          CancellationToken cancel) const
{
    return m_api->postJSON<ProjectIntakeOverviewResponse>(
        intakePath, ProjectIntakePayload::overviewBody(label, websiteURL, description, source, answers),
        m_intakeTimeout, std::move(cancel));
}

QCoro::Task<ProjectCreateResponse> ProjectService::create(QString label, ProjectOverview overview,
                                                          QString creationRequestID,
                                                          std::optional<ProjectIntakeSource> siteEvidence,
                                                          CancellationToken cancel) const
{
    // The request id comes from the caller and is never generated here, so a caller that retries
    // has to keep the first id and pass it again.
    return m_api->postJSON<ProjectCreateResponse>(
        QStringLiteral("api/v2/projects"),
        ProjectIntakePayload::createBody(label, overview, creationRequestID, siteEvidence), std::nullopt,
        std::move(cancel));
}

QCoro::Task<ProjectUploadResponse> ProjectService::upload(QString slug, QList<QUrl> files,
                                                          CancellationToken cancel) const
{
    // The uploader takes the files before the slug, the reverse of this method's order, and runs
    // with its own default timeout, not one of this object's.
    return ProjectUploader::upload(std::move(files), std::move(slug), *m_api, std::move(cancel));
}
