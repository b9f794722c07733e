#pragma once

#include "Models/Project.h"
#include "Models/ProjectDetailResponse.h"
#include "Models/ProjectIntakeAnswer.h"
#include "Models/ProjectIntakeOverviewResponse.h"
#include "Models/ProjectIntakeQuestionsResponse.h"
#include "Models/ProjectIntakeSource.h"
#include "Models/ProjectMember.h"
#include "Models/ProjectMemberRef.h"
#include "Models/ProjectMembersMutationResponse.h"
#include "Net/Cancellation.h"
#include "Net/JSONValue.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class APIClient;

// The client of the service's project interface under "api/v2/projects/". It holds the
// client and nothing else; every operation is one request and throws what the client
// throws (APIError; APICodedError from the coded verbs). Slugs and identifiers go into
// the path as one encoded segment each. Nothing is retried or cached.
class ProjectService {
public:
    // The intake analysis reads the owner's website and can take longer than a minute.
    static constexpr double intakeTimeout = 90;
    // Notes on a new participant are cut to this many characters.
    static constexpr qsizetype noteLength = 200;

    // `intakeTimeoutSeconds` applies to the two intake requests.
    explicit ProjectService(APIClient& api, double intakeTimeoutSeconds = intakeTimeout);

    APIClient& api() const { return *m_api; }

    // --- One project -------------------------------------------------------------------------

    // GET "api/v2/projects/<slug>": the project with its participants. A reply that
    // cannot be read is APIError decoding.
    QCoro::Task<ProjectDetailResponse> detail(QString slug, CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>" with {"label"}, {"brief"} or {"status"}, each sent
    // as given: the project as stored. The project screen archives with "archived" and
    // reactivates with "active". A reply that cannot be read throws DecodeError.
    QCoro::Task<Project> rename(QString slug, QString label, CancellationToken cancel = {}) const;
    QCoro::Task<Project> updateBrief(QString slug, QString brief, CancellationToken cancel = {}) const;
    QCoro::Task<Project> setStatus(QString slug, QString status, CancellationToken cancel = {}) const;
    // PATCH "api/v2/projects/<slug>" (coded) with "label" and "website_url" when given (an
    // empty text is sent as it is) and "settings" when the map has an entry; the body may
    // be the empty object. The project as stored; DecodeError for an unreadable reply.
    QCoro::Task<Project> patchSettings(QString slug, std::optional<QString> label, std::optional<QString> websiteUrl,
                                       JSONObject settings, CancellationToken cancel = {}) const;
    // DELETE "api/v2/projects/<slug>" without query; any 2xx is success, the body unread.
    QCoro::Task<void> remove(QString slug, CancellationToken cancel = {}) const;

    // --- Participants ------------------------------------------------------------------------

    // GET "api/v2/projects/<slug>/members". A reply that cannot be read is APIError decoding.
    QCoro::Task<QList<ProjectMember>> members(QString slug, CancellationToken cancel = {}) const;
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

    double intakeTimeoutSeconds() const { return m_intakeTimeout; }

    static QString projectPath(QStringView slug);

private:
    QCoro::Task<Project> patchProject(QString slug, JSONObject body, bool coded, CancellationToken cancel) const;

    APIClient* m_api;
    double m_intakeTimeout;
};
