/*
 * Runs the board's writes as coroutines that share one ending. Assigning, dispatching and closing
 * build their request and hand it to change(), which marks the card as busy; addTask() keeps its
 * own flag, m_adding. Both then pass the answer to take(), which updates the screen's cards and
 * error line. The cards stay in the screen, so this object holds just the draft, the chosen
 * assignee and the marks of running requests. The guards work because nothing is awaited between
 * testing a mark and setting it.
 */
#include "ViewModels/Projects/ProjectTaskBoardModel.h"

#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectFailure.h"

ProjectTaskBoardModel::ProjectTaskBoardModel(ProjectDetailModel& screen, QObject* parent)
    : QObject(parent), m_screen(screen)
{
}

ProjectTaskBoardModel::~ProjectTaskBoardModel()
{
    // Coroutines still waiting on a request test a watch of m_lifetime before they touch members
    // again, so it is ended here, while the members still exist.
    m_lifetime.end();
}

const QList<ProjectTask>& ProjectTaskBoardModel::tasks() const
{
    return m_screen.tasks();
}

bool ProjectTaskBoardModel::isArchived() const
{
    return m_screen.isArchived();
}

QList<ProjectAssigneeOption> ProjectTaskBoardModel::assigneeOptions() const
{
    return ProjectAssigneeOption::of(m_screen.members());
}

ProjectTaskControls ProjectTaskBoardModel::controls(const ProjectTask& task) const
{
    return ProjectTaskControls::shown(task, isArchived());
}

ProjectTaskRowInputs ProjectTaskBoardModel::rowInputs(const ProjectTask& task) const
{
    return ProjectTaskRowInputs{task, controls(task), isChanging(task.id)};
}

QString ProjectTaskBoardModel::assigneeLine(const ProjectTask& task)
{
    return task.assigneeKind == QLatin1String("none") ? QStringLiteral("Nobody yet") : task.assigneeLabel;
}

void ProjectTaskBoardModel::setDraft(const QString& text)
{
    // An equal text emits nothing, so a view that writes back the text it was just given starts no
    // round of signals.
    if (text == m_draft)
        return;
    m_draft = text;
    Q_EMIT changed();
}

void ProjectTaskBoardModel::setAssignee(const QString& value)
{
    if (value == m_assignee)
        return;
    m_assignee = value;
    Q_EMIT changed();
}

bool ProjectTaskBoardModel::canAdd() const
{
    return !m_adding && !m_draft.trimmed().isEmpty();
}

// Called once the caller has cleared its busy mark, so the controls are free again while the feed
// or the board is still being read.
QCoro::Task<bool> ProjectTaskBoardModel::take(Outcome<QList<ProjectTask>> answer)
{
    if (answer) {
        m_screen.replaceTasks(*answer);
        m_screen.setError(QString());
        auto feed = m_screen.feed().reload();
        // No watch is tested after this wait because no member is used after it.
        co_await feed;
        co_return true;
    }
    // A cancelled answer leaves even an older error message standing.
    if (answer.cancelled())
        co_return false;
    m_screen.setError(ErrorText::message(answer.failure));
    if (ProjectFailure::isUnauthorized(answer.failure)) {
        // The message is set before this call and nothing of the board is touched after it.
        m_screen.signOutOnUnauthorized({answer.failure}); // may end the screen and this board
        co_return false;
    }
    if (ProjectFailure::isUnreadableReply(answer.failure)) {
        // The change was made; the board shown is behind until it is read again.
        const Lifetime::Watch watch = m_lifetime.watch();
        const auto read = m_screen.services().reads.tasks;
        if (!read)
            co_return false;
        // If this second read fails too, the old cards and the message set above both stay.
        const Outcome<QList<ProjectTask>> board = co_await attempt(read(m_screen.slug(), m_lifetime.token()));
        if (watch && board)
            m_screen.replaceTasks(*board);
    }
    co_return false;
}

QCoro::Task<void> ProjectTaskBoardModel::addTask()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    // The draft is kept both as typed and trimmed: " Fix header " sends "Fix header", while
    // clearSentDraft gets the untrimmed text, which is what m_draft still holds.
    const QString typed = m_draft;
    const QString text = typed.trimmed();
    const auto send = m_screen.services().changes.addTask;
    if (m_adding || text.isEmpty() || isArchived() || !send)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Set before the first wait, so a second call made while the request runs stops at the test
    // above.
    m_adding = true;
    Q_EMIT changed();
    const Outcome<QList<ProjectTask>> answer =
        co_await attempt(send(m_screen.slug(), text, ProjectAssigneeOption::assignee(m_assignee), m_lifetime.token()));
    if (!watch)
        co_return;
    m_adding = false;
    if (answer)
        clearSentDraft(m_draft, typed);
    Q_EMIT changed();
    co_await take(answer);
}

// The id is taken by value because the screen may replace its cards during the wait, which would
// leave a reference into the old list dangling. Callers must have tested isChanging() first:
// m_changing holds an id once, so the first of two overlapping changes to end would unmark the
// card for both.
QCoro::Task<void> ProjectTaskBoardModel::change(QString taskId, QCoro::Task<Outcome<QList<ProjectTask>>> sending)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const Lifetime::Watch watch = m_lifetime.watch();
    m_changing.insert(taskId);
    Q_EMIT changingChanged();
    const Outcome<QList<ProjectTask>> answer = co_await std::move(sending);
    if (!watch)
        co_return;
    m_changing.remove(taskId);
    Q_EMIT changingChanged();
    co_await take(answer);
}

QCoro::Task<void> ProjectTaskBoardModel::assignTask(ProjectTask task, QString value)
{
    const auto send = m_screen.services().changes.assignTask;
    if (isChanging(task.id) || !ProjectTaskControls::mayAssign(task, isArchived()) || !send)
        co_return;
    // The request is built before change() is entered, but no wait lies between the test above and
    // the mark set there.
    co_await change(task.id,
                    attempt(send(m_screen.slug(), task.id, ProjectAssigneeOption::assignee(value), m_lifetime.token())));
}

QCoro::Task<void> ProjectTaskBoardModel::dispatchTask(ProjectTask task)
{
    const auto send = m_screen.services().changes.setTaskStatus;
    if (isChanging(task.id) || !ProjectTaskControls::mayDispatch(task, isArchived()) || !send)
        co_return;
    co_await change(task.id, attempt(send(m_screen.slug(), task.id, QStringLiteral("pending"), m_lifetime.token())));
}

QCoro::Task<void> ProjectTaskBoardModel::closeTask(ProjectTask task)
{
    const auto send = m_screen.services().changes.setTaskStatus;
    // Closing does not ask isArchived(), unlike assigning and dispatching, so a card of an
    // archived project can still be closed.
    if (isChanging(task.id) || !send)
        co_return;
    co_await change(task.id, attempt(send(m_screen.slug(), task.id, QStringLiteral("done"), m_lifetime.token())));
}
