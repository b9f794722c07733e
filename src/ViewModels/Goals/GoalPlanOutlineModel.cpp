/*
 * Collects the owner's edits to a goal's outline and sends them as one change set. Typed titles,
 * drop marks and the new step's title are kept apart from the stages, and changes() joins them
 * only when asked, so a newer outline can replace the stages without losing an edit. After a wait,
 * save() checks the lifetime watch before it touches a member again.
 */
#include "ViewModels/Goals/GoalPlanOutlineModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"

#include <algorithm>

GoalPlanOutlineModel::GoalPlanOutlineModel(QString slug, QString goalId, QList<GoalPlanStage> stages,
                                           SavedHandler onSaved, GoalPlanOutlineService service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
    , m_slug(std::move(slug))
    , m_goalId(std::move(goalId))
    , m_stages(std::move(stages))
    , m_onSaved(std::move(onSaved))
{
}

GoalPlanOutlineModel::~GoalPlanOutlineModel()
{
    m_lifetime.end();
}

void GoalPlanOutlineModel::setStages(QList<GoalPlanStage> stages)
{
    if (stages == m_stages)
        return;
    m_stages = std::move(stages);
    Q_EMIT changed();
}

QList<GoalPlanStage> GoalPlanOutlineModel::editable() const
{
    QList<GoalPlanStage> list;
    std::copy_if(m_stages.begin(), m_stages.end(), std::back_inserter(list), &GoalPlanOutlineChanges::isEditable);
    return list;
}

QList<GoalPlanStage> GoalPlanOutlineModel::locked() const
{
    QList<GoalPlanStage> list;
    std::copy_if(m_stages.begin(), m_stages.end(), std::back_inserter(list),
                 [](const GoalPlanStage& stage) { return !GoalPlanOutlineChanges::isEditable(stage); });
    return list;
}

void GoalPlanOutlineModel::setTypedTitle(const QString& key, const QString& text)
{
    // A key not in the hash also reads as an empty title, so contains() tells the two apart:
    // clearing the field of an untouched stage is stored, clearing it again changes nothing.
    if (m_titles.value(key) == text && m_titles.contains(key))
        return;
    m_titles.insert(key, text);
    Q_EMIT changed();
}

void GoalPlanOutlineModel::toggleDropped(const QString& key)
{
    if (!m_dropped.remove(key))
        m_dropped.insert(key);
    Q_EMIT changed();
}

void GoalPlanOutlineModel::setNewTitle(const QString& text)
{
    if (text == m_newTitle)
        return;
    m_newTitle = text;
    Q_EMIT changed();
}

GoalPlanOutlineChanges GoalPlanOutlineModel::changes() const
{
    return GoalPlanOutlineChanges::build(m_stages, m_titles, m_dropped, m_newTitle);
}

void GoalPlanOutlineModel::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT changed();
}

void GoalPlanOutlineModel::setErrorText(const QString& text)
{
    m_errorText = text;
    Q_EMIT changed();
}

QCoro::Task<void> GoalPlanOutlineModel::save()
{
    if (m_busy)
        co_return;
    // Taken before the first wait: what is typed while the request runs is not part of it.
    GoalPlanOutlineChanges changes = this->changes();
    if (changes.isEmpty()) {
        setErrorText(nothingChangedText);
        co_return;
    }
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    setBusy(true);
    // What the save needs once the sheet may be gone: the request is not tied to this
    // model, so closing the sheet does not cancel it.
    const Lifetime::Watch watch = m_lifetime.watch();
    const GoalPlanOutlineService service = m_service;
    const SavedHandler onSaved = m_onSaved;
    const Outcome<void> sent = co_await attempt(service.edit(m_slug, m_goalId, std::move(changes)));
    if (sent) {
        // Runs before the watch is checked, on the copy, so the host hears of the save even when
        // the model has gone. The model may also go during this wait, hence the check after it.
        if (onSaved)
            co_await onSaved();
        if (!watch)
            co_return;
        // The sheet closes on `saved`, and may go with it: nothing is touched after it.
        setBusy(false);
        Q_EMIT saved();
        co_return;
    }
    if (!watch)
        co_return;
    // A failure that yields no text for the user leaves the previous message standing.
    if (const std::optional<QString> text = userFacingMessage(sent.failure, saveFailedText))
        setErrorText(*text);
    setBusy(false);
}
