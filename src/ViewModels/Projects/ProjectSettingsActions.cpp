/*
 * Runs the owner's actions as coroutines that follow one course: turn away a repeat, hold the
 * work, watch the lifetime, raise a flag, await the steps, and check the watch before touching a
 * member again. Saving and changing the status share m_settingsBusy; deleting has its own flag and
 * does not look at the other. A failed save is returned as text, while the other two report
 * through setError.
 */
#include "ViewModels/Projects/ProjectSettingsActions.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"

namespace {

// A coded refusal's own message, else the fixed sentence; any other failure's description.
QString saveFailure(std::exception_ptr failure)
{
    // An exception_ptr does not reveal its type, so the failure is thrown again to be sorted by
    // the catch clauses.
    try {
        std::rethrow_exception(failure);
    } catch (const APICodedError& e) {
        return e.message.isEmpty() ? ProjectSettingsActions::saveFailedText : e.message;
    } catch (...) {
        return ErrorText::message(failure);
    }
}

} // namespace

ProjectSettingsActions::ProjectSettingsActions(Steps steps, WorkInFlight* work, QObject* parent)
    : QObject(parent)
    , m_steps(std::move(steps))
    , m_work(work)
{
}

ProjectSettingsActions::~ProjectSettingsActions()
{
    // Makes the watches held by suspended coroutines false, so that one resuming later returns
    // before it reads a destroyed member.
    m_lifetime.end();
}

void ProjectSettingsActions::setSettingsBusy(bool on)
{
    if (m_settingsBusy == on)
        return;
    m_settingsBusy = on;
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> ProjectSettingsActions::saveSettings(std::optional<QString> label,
                                                                          std::optional<QString> website,
                                                                          JSONObject settings)
{
    // Checked before the empty case, so even a save with nothing in it is refused while another
    // runs.
    if (m_settingsBusy)
        co_return alreadySavingText;
    if (!label && !website && settings.isEmpty())
        co_return std::nullopt;
    // The hold and the watch live in the coroutine's frame: they last across the awaits and are
    // released at whichever co_return ends it.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    setSettingsBusy(true);
    const Outcome<Project> saved = co_await attempt(m_steps.patchSettings(std::move(label), std::move(website),
                                                                          std::move(settings)));
    if (!watch)
        co_return std::nullopt;
    if (!saved) {
        setSettingsBusy(false);
        if (saved.cancelled())
            co_return std::nullopt;
        co_return saveFailure(saved.failure);
    }
    // The busy flag stays up through the spend and feed reads below, so a new save is refused
    // until those have ended too.
    m_steps.takeProject(*saved);
    // The spend may have moved with the settings; a failed read hides the spend until the
    // next refresh reads it, and the save still counts.
    const Outcome<ProjectUsage> usage = co_await attempt(m_steps.usage());
    if (!watch)
        co_return std::nullopt;
    m_steps.takeUsage(usage ? std::optional(*usage) : std::nullopt);
    m_steps.setError(QString());
    co_await m_steps.reloadFeed();
    if (watch)
        setSettingsBusy(false);
    co_return std::nullopt;
}

QCoro::Task<void> ProjectSettingsActions::toggleArchive()
{
    const std::optional<Project> project = m_steps.project();
    if (m_settingsBusy || !project)
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    setSettingsBusy(true);
    // Captures by reference, so it may be called only inside this coroutine and after a watch
    // check. A cancellation sets no error text but still lowers the busy flag.
    const auto fail = [&](std::exception_ptr failure) {
        if (!isCancellation(failure))
            m_steps.setError(ErrorText::message(failure));
        setSettingsBusy(false);
    };

    // The target is the opposite of the status at the start: an archived project asks for
    // "active", any other for "archived".
    const QString status = project->isArchived() ? QStringLiteral("active") : QStringLiteral("archived");
    const Outcome<Project> changed = co_await attempt(m_steps.setStatus(status));
    if (!FeatureLogging::stillThere(watch, changed, orvaneProjects(), u"changing a project's status"))
        co_return;
    if (!changed)
        co_return fail(changed.failure);
    m_steps.takeProject(*changed);
    // Goes by the status in the service's answer, not by the one asked for.
    if (changed->isArchived())
        m_steps.clearTaskDraft();

    // Tasks and goals are read again after the status change, one after the other. If the goals
    // fail, the new status and tasks are already on the screen.
    const Outcome<QList<ProjectTask>> tasks = co_await attempt(m_steps.tasks());
    if (!watch)
        co_return;
    if (!tasks)
        co_return fail(tasks.failure);
    m_steps.takeTasks(*tasks);

    const Outcome<ProjectGoalsResponse> goals = co_await attempt(m_steps.goals());
    if (!watch)
        co_return;
    if (!goals)
        co_return fail(goals.failure);
    m_steps.takeGoals(*goals);

    m_steps.setError(QString());
    co_await m_steps.reloadFeed();
    if (watch)
        setSettingsBusy(false);
}

QCoro::Task<void> ProjectSettingsActions::deleteProject()
{
    if (m_deleting)
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    m_deleting = true;
    Q_EMIT changed();
    const bool deleted = co_await m_steps.deleteProject();
    // A delete that went through removes the screen, and these actions with it.
    if (!watch)
        co_return;
    // The directory's text is asked for only after a failure, with the fixed sentence when it has
    // none.
    if (!deleted)
        m_steps.setError(m_steps.directoryError().value_or(deleteFailedText));
    m_deleting = false;
    Q_EMIT changed();
}
