#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Billing/ProjectUsage.h"
#include "Models/Goals/ProjectGoal.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "Models/Memory/ProjectFile.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Memory/ProjectNote.h"
#include "Models/Memory/ProjectTablePreviewResponse.h"
#include "Models/Memory/ProjectTablePreviewRow.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectAssignee.h"
#include "Models/Memory/ProjectUploadResponse.h"
#include "Models/Projects/ProjectCreateResponse.h"
#include "Models/Projects/ProjectDetailResponse.h"
#include "Models/Projects/ProjectEventsResponse.h"
#include "Models/Projects/ProjectIntakeAnswer.h"
#include "Models/Projects/ProjectIntakeOverviewResponse.h"
#include "Models/Projects/ProjectIntakeQuestionsResponse.h"
#include "Models/Projects/ProjectIntakeSource.h"
#include "Models/Agents/ProjectMember.h"
#include "Models/Agents/ProjectMemberRef.h"
#include "Models/Projects/ProjectMembersMutationResponse.h"
#include "Models/Projects/ProjectOverview.h"
#include "Models/Projects/ProjectTask.h"
#include "Services/Agents/ProjectDirectoryService.h"
#include "Services/Memory/ProjectMemoryService.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class APIClient;

// The client of the project screen's part of the service's project interface under
// "api/v2/projects/"; the directory's part (the list, the rosters, a rename, a deletion) is
// ProjectDirectoryService's, through which this one sends its changes to the project's
// record as well. It holds the client and nothing else; every operation is one request
// and throws what the client throws (APIError; APICodedError from the coded verbs). Slugs
// and identifiers go into the path as one encoded segment each. Nothing is retried or
// cached.
class ProjectService {
public:
    // The intake analysis reads the owner's website and can take longer than a minute.
    static constexpr double intakeTimeout = 90;
    // A new goal is planned before the service answers.
    static constexpr double addGoalTimeout = 120;
    // Notes on a new participant are cut to this many characters.
    static constexpr qsizetype noteLength = 200;
    // The most rows and columns of a knowledge table one read of its rows keeps.
    static constexpr int tableRowsLimit = ProjectMemoryService::tableRowsLimit;
    static constexpr int tableColumnsLimit = ProjectMemoryService::tableColumnsLimit;

    // `intakeTimeoutSeconds` applies to the two intake requests, `addGoalTimeoutSeconds`
    // to adding a goal.
    explicit ProjectService(APIClient& api, double intakeTimeoutSeconds = intakeTimeout,
                            double addGoalTimeoutSeconds = addGoalTimeout);

    APIClient& api() const { return *m_api; }

    // --- One project -------------------------------------------------------------------------

    // GET "api/v2/projects/<slug>": the project with its participants. A reply that
    // cannot be read is APIError decoding.
    QCoro::Task<ProjectDetailResponse> detail(QString slug, CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>" with {"brief"} or {"status"}, each sent as given,
    // through ProjectDirectoryService::update: the project as stored. The project screen
    // archives with "archived" and reactivates with "active". A reply that cannot be read
    // throws DecodeError.
    QCoro::Task<Project> updateBrief(QString slug, QString brief, CancellationToken cancel = {}) const;
    QCoro::Task<Project> setStatus(QString slug, QString status, CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>" (coded) with "label" and "website_url" when given (an
    // empty text is sent as it is) and "settings" when the map has an entry; the body may
    // be the empty object. The project as stored; DecodeError for an unreadable reply.
    QCoro::Task<Project> patchSettings(QString slug, std::optional<QString> label, std::optional<QString> websiteUrl,
                                       JSONObject settings, CancellationToken cancel = {}) const;

    // --- Participants (the roster itself is read through ProjectDirectoryService) -------------

    // POST "api/v2/projects/<slug>/members" (coded) with the reference's payload, "note"
    // trimmed and cut to 200 characters when anything is left of it, and "move": true only
    // when `move` is set (the employee or team leaves the project it works in). Without
    // `move`, a participant of another project is refused with an APICodedError naming that
    // project. An unreadable reply throws DecodeError.
    QCoro::Task<ProjectMembersMutationResponse> addMember(QString slug, ProjectMemberRef ref, QString note, bool move,
                                                          CancellationToken cancel = {}) const;
    // DELETE "api/v2/projects/<slug>/members/<memberId>" (coded). The reply is read as the
    // change's reply, else as a plain participant list (ok, no warnings, no moves). A reply
    // that is neither throws DecodeError ("Could not read …"): the participant is gone, but
    // an empty list would wrongly blank the roster the caller shows.
    QCoro::Task<ProjectMembersMutationResponse> removeMember(QString slug, QString memberId,
                                                             CancellationToken cancel = {}) const;

    // --- Goals, tasks, activity and spend (ProjectServiceWork.cpp) ---------------------------

    // GET "api/v2/projects/<slug>/goals": the goals that could be read, in the service's
    // order, and the service's summary when it reads. Only a body that is not a JSON
    // object is APIError decoding.
    QCoro::Task<ProjectGoalsResponse> goals(QString slug, CancellationToken cancel = {}) const;
    // POST "api/v2/projects/<slug>/goals" with {"objective", "assignee_kind": "project"} or,
    // with an assignee, its kind and "team_slug" or "agent_id"; waits up to 120 s. The goal
    // as created; an unreadable reply is APIError decoding.
    QCoro::Task<ProjectGoal> addGoal(QString slug, QString objective, std::optional<ProjectAssignee> assignee,
                                     CancellationToken cancel = {}) const;

    // GET "api/v2/projects/<slug>/tasks": the board, read whole (one unreadable card is
    // APIError decoding).
    QCoro::Task<QList<ProjectTask>> tasks(QString slug, CancellationToken cancel = {}) const;
    // POST "api/v2/projects/<slug>/tasks" with {"text"} and, with an assignee only, its
    // keys: the board after the change. An unreadable reply is APIError decoding.
    QCoro::Task<QList<ProjectTask>> addTask(QString slug, QString text, std::optional<ProjectAssignee> assignee,
                                            CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>/tasks/<taskId>" with {"status"} ("pending" dispatches,
    // "done" closes): the board after the change.
    QCoro::Task<QList<ProjectTask>> setTaskStatus(QString slug, QString taskId, QString status,
                                                  CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>/tasks/<taskId>" with the assignee's keys, or
    // {"assignee_kind": "none"} to unassign: the board after the change.
    //
    // These two read the reply themselves; one that is not a readable board throws
    // DecodeError ("Could not read …") rather than giving an empty board: the change
    // happened, but an empty list would blank the board the caller shows.
    QCoro::Task<QList<ProjectTask>> assignTask(QString slug, QString taskId, std::optional<ProjectAssignee> assignee,
                                               CancellationToken cancel = {}) const;

    // GET "api/v2/projects/<slug>/events", with "before" (every digit of the cursor) when
    // given and no query otherwise: one page, read whole.
    QCoro::Task<ProjectEventsResponse> events(QString slug, std::optional<qint64> before,
                                              CancellationToken cancel = {}) const;
    // GET "api/v2/projects/<slug>/usage": this month's spend against the budget.
    QCoro::Task<ProjectUsage> usage(QString slug, CancellationToken cancel = {}) const;

    // --- Materials, memory and table rows (ProjectServiceMaterials.cpp) ------------------------

    // GET "api/v2/projects/<slug>/files": the project's materials, read whole.
    QCoro::Task<QList<ProjectFile>> files(QString slug, CancellationToken cancel = {}) const;
    // POST "api/v2/projects/<slug>/files" with {"links": [{"url"}, …]}, each address as
    // given and in order: the project's materials after the change.
    QCoro::Task<QList<ProjectFile>> addLinks(QString slug, QStringList urls, CancellationToken cancel = {}) const;
    // DELETE "api/v2/projects/<slug>/files" with the material's id in the query item "id";
    // any 2xx is success, the body unread.
    QCoro::Task<void> deleteFile(QString slug, QString fileId, CancellationToken cancel = {}) const;
    // Uploads the local `files` to the project's materials, as ProjectUploader does.
    QCoro::Task<ProjectUploadResponse> upload(QString slug, QList<QUrl> files, CancellationToken cancel = {}) const;

    // The shared memory and the knowledge tables' rows, as ProjectMemoryService asks for
    // them (which see).
    QCoro::Task<ProjectMemoryResponse> memory(QString slug, CancellationToken cancel = {}) const;
    QCoro::Task<QList<ProjectNote>> addNote(QString slug, QString note, CancellationToken cancel = {}) const;
    QCoro::Task<QList<ProjectNote>> deleteNote(QString slug, qint64 noteId, CancellationToken cancel = {}) const;
    QCoro::Task<void> saveBlocks(QString slug, QMap<QString, QString> blocks, CancellationToken cancel = {}) const;
    QCoro::Task<ProjectTablePreviewResponse> tableRows(QString slug, QString tableId,
                                                       CancellationToken cancel = {}) const;
    QCoro::Task<ProjectTablePreviewRow> appendTableRow(QString slug, QString tableId, JSONObject data,
                                                       CancellationToken cancel = {}) const;
    QCoro::Task<ProjectTablePreviewRow> updateTableRow(QString slug, QString tableId, QString rowId, JSONObject data,
                                                       bool merge, CancellationToken cancel = {}) const;
    QCoro::Task<void> deleteTableRow(QString slug, QString tableId, QString rowId,
                                     CancellationToken cancel = {}) const;

    // --- Intake of a new project ---------------------------------------------------------------

    // POST "api/v2/projects/intake" with {"stage": "questions", "label", "website_url",
    // "description"}, every text sent as given, waiting up to 90 s.
    QCoro::Task<ProjectIntakeQuestionsResponse> intakeQuestions(QString label, QString websiteURL, QString description,
                                                                CancellationToken cancel = {}) const;
    // POST "api/v2/projects/intake" with {"stage": "overview", the three texts, "source":
    // the first stage's evidence or {}, "answers": the answers in order or []}, waiting up
    // to 90 s.
    QCoro::Task<ProjectIntakeOverviewResponse> intakeOverview(QString label, QString websiteURL, QString description,
                                                              std::optional<ProjectIntakeSource> source,
                                                              QList<ProjectIntakeAnswer> answers,
                                                              CancellationToken cancel = {}) const;

    // POST "api/v2/projects" with the creation body (ProjectIntakePayload::createBody: the
    // label, the profile, the creation request id and the reading as site evidence when it
    // carries a token), waiting the client's default time. Every attempt to create one
    // project carries the same `creationRequestID`, so a retry after a lost reply gets the
    // project made before instead of a second one.
    QCoro::Task<ProjectCreateResponse> create(QString label, ProjectOverview overview, QString creationRequestID,
                                              std::optional<ProjectIntakeSource> siteEvidence,
                                              CancellationToken cancel = {}) const;

    double intakeTimeoutSeconds() const { return m_intakeTimeout; }
    double addGoalTimeoutSeconds() const { return m_addGoalTimeout; }

    // ::projectPath, for the project requests of this service.
    static QString projectPath(QStringView slug);

private:
    QCoro::Task<QList<ProjectTask>> patchTask(QString slug, QString taskId, JSONObject body,
                                              CancellationToken cancel) const;

    APIClient* m_api;
    ProjectDirectoryService m_directory;
    ProjectMemoryService m_memory;
    double m_intakeTimeout;
    double m_addGoalTimeout;
};
