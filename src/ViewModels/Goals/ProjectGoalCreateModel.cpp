#include "ViewModels/Goals/ProjectGoalCreateModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

ProjectGoalCreateModel::ProjectGoalCreateModel(QString slug, AddGoal addGoal, Callback onChanged, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_addGoal(std::move(addGoal))
    , m_onChanged(std::move(onChanged))
{
}

ProjectGoalCreateModel::~ProjectGoalCreateModel()
{
    m_lifetime.end();
}

void ProjectGoalCreateModel::setOptions(QList<ProjectAssigneeOption> options)
{
    if (m_options == options)
        return;
    m_options = std::move(options);
    Q_EMIT changed();
}

QList<ProjectAssigneeOption> ProjectGoalCreateModel::entries() const
{
    QList<ProjectAssigneeOption> entries{{projectValue, projectLabel}};
    entries.append(m_options);
    return entries;
}

void ProjectGoalCreateModel::toggleForm()
{
    m_form.formVisible = !m_form.formVisible;
    m_form.error.clear();
    Q_EMIT changed();
}

void ProjectGoalCreateModel::setDraft(const QString& text)
{
    if (m_form.objective == text)
        return;
    m_form.objective = text;
    Q_EMIT changed();
}

void ProjectGoalCreateModel::setAssignee(const QString& value)
{
    if (m_form.assignee == value)
        return;
    m_form.assignee = value;
    Q_EMIT changed();
}

bool ProjectGoalCreateModel::canCreate() const
{
    return !m_form.creating && !m_form.objective.trimmed().isEmpty();
}

QCoro::Task<void> ProjectGoalCreateModel::create()
{
    if (m_form.creating)
        co_return;
    // The objective as typed: what the owner types on while the request runs is not sent.
    const QString typed = m_form.objective;
    const QString objective = typed.trimmed();
    if (objective.isEmpty())
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    m_form.creating = true;
    m_form.error.clear();
    Q_EMIT changed();
    // "project:", an empty value and a kind without an identifier all mean the whole project.
    auto request = m_addGoal(m_slug, objective, ProjectAssigneeOption::assignee(m_form.assignee));
    const Outcome<void> created = co_await attempt(std::move(request));
    if (!watch)
        co_return; // the model went with its project's screen
    if (created) {
        // More typed meanwhile is a new objective: the form stays open on it.
        if (clearSentDraft(m_form.objective, typed))
            m_form.formVisible = false;
        Q_EMIT changed();
        // A copy: the host's reload may outlast this model.
        if (const Callback onChanged = m_onChanged)
            co_await attempt(onChanged());
        if (!watch)
            co_return;
    } else if (created.failed()) {
        m_form.error = ErrorText::message(created.failure);
    }
    m_form.creating = false;
    Q_EMIT changed();
}
