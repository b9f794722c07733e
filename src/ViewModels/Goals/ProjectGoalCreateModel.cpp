#include "ViewModels/Goals/ProjectGoalCreateModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Net/Http/Outcome.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

ProjectGoalCreateModel::ProjectGoalCreateModel(QString slug, ProjectService service, Callback onChanged,
                                               std::shared_ptr<ProjectGoalsDrafts> drafts, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_service(service)
    , m_onChanged(std::move(onChanged))
    , m_drafts(drafts ? std::move(drafts) : std::make_shared<ProjectGoalsDrafts>())
    , m_form(m_drafts->creation())
{
    // A creation begun by a model gone since has ended: the form is free again.
    connect(m_drafts.get(), &ProjectGoalsDrafts::changed, this, &ProjectGoalCreateModel::changed);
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
    m_form->formVisible = !m_form->formVisible;
    m_form->error.clear();
    Q_EMIT changed();
}

void ProjectGoalCreateModel::setDraft(const QString& text)
{
    if (m_form->objective == text)
        return;
    m_form->objective = text;
    Q_EMIT changed();
}

void ProjectGoalCreateModel::setAssignee(const QString& value)
{
    if (m_form->assignee == value)
        return;
    m_form->assignee = value;
    Q_EMIT changed();
}

bool ProjectGoalCreateModel::canCreate() const
{
    return !m_form->creating && !m_form->objective.trimmed().isEmpty();
}

QCoro::Task<void> ProjectGoalCreateModel::create()
{
    if (m_form->creating)
        co_return;
    // The objective as typed: what the owner types on while the request runs is not sent.
    const QString typed = m_form->objective;
    const QString objective = typed.trimmed();
    if (objective.isEmpty())
        co_return;
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    // Copies: the form and the host's reload outlive this model, which may go (the tab
    // left) while the request runs; the request is not cancelled with it.
    const std::shared_ptr<ProjectGoalsDrafts> drafts = m_drafts;
    const std::shared_ptr<ProjectGoalDraft> form = m_form;
    const Callback onChanged = m_onChanged;
    form->creating = true;
    form->error.clear();
    Q_EMIT changed();
    // "project:", an empty value and a kind without an identifier all mean the whole project.
    auto request = m_service.addGoal(m_slug, objective, ProjectAssigneeOption::assignee(form->assignee));
    const Outcome<ProjectGoal> created = co_await attempt(std::move(request));
    if (created) {
        // More typed meanwhile is a new objective: the form stays open on it.
        if (clearSentDraft(form->objective, typed))
            form->formVisible = false;
        if (watch)
            Q_EMIT changed();
        if (onChanged)
            co_await attempt(onChanged());
    } else if (created.failed()) {
        form->error = ErrorText::message(created.failure);
    }
    form->creating = false;
    if (watch)
        Q_EMIT changed();
    else
        drafts->ended();
}
