/*
 * Reads and answers the staffing of a project goal at a single path, which extends
 * ProjectGoalService::goalPath. The state is fetched with GET, and the four answers are POSTs told
 * apart only by their body: a top-level "listing_id", "playbook_key", "build" or "dismiss". An
 * answer gives the caller nothing but its completion or failure, so the resulting staffing has to
 * be read with state.
 */
#include "Services/Goals/GoalStaffingService.h"

#include "Services/Goals/ProjectGoalService.h"

QString GoalStaffingService::path(QStringView slug, QStringView goalID)
{
    return ProjectGoalService::goalPath(slug, goalID) + QStringLiteral("/staffing");
}

JSONObject GoalStaffingService::buildBody(const QString& brief)
{
    JSONObject body{{QStringLiteral("build"), true}};
    const QString trimmed = brief.trimmed();
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("brief"), trimmed);
    return body;
}

// Listing "L1", no playbook key and the note " too junior " give {"dismiss": {"listing_id": "L1"},
// "owner_note": "too junior"}. With all three empty the body is {"dismiss": true}.
JSONObject GoalStaffingService::dismissBody(const QString& listingID, const QString& playbookKey, const QString& note)
{
    JSONObject named;
    if (!listingID.isEmpty())
        named.insert(QStringLiteral("listing_id"), listingID);
    if (!playbookKey.isEmpty())
        named.insert(QStringLiteral("playbook_key"), playbookKey);
    JSONObject body;
    // The emptiness of the collected names picks the form, so an empty object is never sent as
    // "dismiss".
    if (named.isEmpty())
        body.insert(QStringLiteral("dismiss"), true);
    else
        body.insert(QStringLiteral("dismiss"), std::move(named));
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty())
        body.insert(QStringLiteral("owner_note"), trimmed);
    return body;
}

QCoro::Task<GoalStaffingState> GoalStaffingService::state(QString slug, QString goalID, CancellationToken cancel) const
{
    auto request = m_api->get<GoalStaffingState>(path(slug, goalID), {}, std::move(cancel));
    co_return co_await request;
}

QCoro::Task<void> GoalStaffingService::hire(QString slug, QString goalID, QString listingID,
                                            CancellationToken cancel) const
{
    // Here the id stands at the top level, which makes the request a hire; dismissBody puts the
    // same key inside "dismiss".
    auto posting = m_api->postJSONRaw(path(slug, goalID), {{QStringLiteral("listing_id"), listingID}}, std::move(cancel));
    co_await posting;
}

QCoro::Task<void> GoalStaffingService::hirePlaybook(QString slug, QString goalID, QString key,
                                                    CancellationToken cancel) const
{
    auto posting = m_api->postJSONRaw(path(slug, goalID), {{QStringLiteral("playbook_key"), key}}, std::move(cancel));
    co_await posting;
}

QCoro::Task<void> GoalStaffingService::build(QString slug, QString goalID, QString brief, CancellationToken cancel) const
{
    auto posting = m_api->postJSONRaw(path(slug, goalID), buildBody(brief), std::move(cancel));
    co_await posting;
}

QCoro::Task<void> GoalStaffingService::dismiss(QString slug, QString goalID, QString listingID, QString playbookKey,
                                               QString note, CancellationToken cancel) const
{
    auto posting = m_api->postJSONRaw(path(slug, goalID), dismissBody(listingID, playbookKey, note), std::move(cancel));
    co_await posting;
}
