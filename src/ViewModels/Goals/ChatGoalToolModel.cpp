/*
 * Runs two independent asynchronous paths over one chat's goals: refresh() loads the list, and the
 * set-up steps send one request at a time. submitObjective(), submitAnswer() and retry() check
 * their conditions, copy what they send and pass a request to run(), which hands the reply to
 * apply() to choose the next mode. m_load drops outdated lists, while m_busy keeps set-up requests
 * from overlapping. A started goal joins the paths, as apply() then calls refresh(). Both report
 * failures through m_error.
 */
#include "ViewModels/Goals/ChatGoalToolModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Text/TextTrim.h"
#include "ViewModels/Goals/GoalRevenueModel.h"

#include <QUuid>


// The lambda keeps its own copy of the goals service. `services` is copied into the last argument,
// not moved, because arguments may be evaluated in any order and a move could empty it before the
// capture.
ChatGoalToolModel::ChatGoalToolModel(GoalScope scope, Services services, QObject* parent)
    : ChatGoalToolModel(
          std::move(scope),
          [goals = services.goals](GoalScope scope, int limit, CancellationToken cancel) mutable {
              return goals.list(std::move(scope), limit, std::move(cancel));
          },
          services, parent)
{
}

ChatGoalToolModel::ChatGoalToolModel(GoalScope scope, Lister lister, Services services, QObject* parent)
    : QObject(parent)
    , m_scope(std::move(scope))
    , m_lister(std::move(lister))
    , m_goals(std::move(services.goals))
    , m_revenueService(std::move(services.revenue))
    , m_load(QStringLiteral("goals"))
{
}

ChatGoalToolModel::~ChatGoalToolModel()
{
    m_lifetime.end();
}

void ChatGoalToolModel::setObjectiveDraft(QString text)
{
    // Setting the same text emits nothing, so a field that writes back what changed() just showed
    // it does not set off another round.
    if (m_objectiveDraft == text)
        return;
    m_objectiveDraft = std::move(text);
    Q_EMIT changed();
}

void ChatGoalToolModel::setAnswerDraft(QString text)
{
    if (m_answerDraft == text)
        return;
    m_answerDraft = std::move(text);
    Q_EMIT changed();
}

QCoro::Task<void> ChatGoalToolModel::refresh()
{
    const LatestWins::Ticket ticket = m_load.begin();
    // A copy, so that what the lister holds outlives the request it makes.
    const Lister lister = m_lister;
    auto request = lister(m_scope, listLimit, ticket.token());
    const Outcome<QList<GoalListItem>> listed = co_await attempt(std::move(request));
    // Leaves before any field or signal is touched, so an overtaken or cancelled load shows
    // neither rows nor an error.
    if (!ticket.isCurrent() || listed.cancelled())
        co_return;
    if (listed) {
        m_rows = GoalToolRow::fromGoals(*listed);
        // Stays true when a later load fails, so old rows and an error can show together.
        m_loaded = true;
        m_error.reset();
    } else {
        m_error = ErrorText::message(listed.failure);
    }
    Q_EMIT changed();
}

void ChatGoalToolModel::cancelRefresh()
{
    m_load.cancel();
}

void ChatGoalToolModel::startCreate(std::optional<QString> prefill)
{
    m_mode = Mode::Create;
    m_notice.reset();
    m_error.reset();
    m_flowStartedAt.reset();
    if (prefill && !prefill->isEmpty())
        m_objectiveDraft = *prefill;
    Q_EMIT changed();
}

QCoro::Task<void> ChatGoalToolModel::submitObjective()
{
    const QString objective = m_objectiveDraft.trimmed();
    if (objective.isEmpty() || m_busy)
        co_return;
    // Set once per set-up: an objective sent at 10:00 that fails and is sent again at 10:02 keeps
    // 10:00 here, while m_busyStartedAt moves to 10:02. startCreate() and finishDone() clear it.
    if (!m_flowStartedAt)
        m_flowStartedAt = QDateTime::currentDateTimeUtc();
    const QString clientRequestId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const GoalScope scope = m_scope;
    // The lambda captures copies, so edits to the draft while the request runs do not change what
    // was sent.
    auto running = run([scope, objective, clientRequestId](const GoalService& goals, CancellationToken cancel) {
        return goals.autoStart(scope, objective, clientRequestId, std::move(cancel));
    });
    co_await running;
}

QCoro::Task<void> ChatGoalToolModel::submitAnswer()
{
    const QString answer = m_answerDraft.trimmed();
    // m_requestId comes from an earlier question reply and is cleared once a goal starts.
    if (!m_requestId || answer.isEmpty() || m_busy)
        co_return;
    const GoalScope scope = m_scope;
    const QString requestId = *m_requestId;
    auto running = run([scope, requestId, answer](const GoalService& goals, CancellationToken cancel) {
        return goals.answer(scope, requestId, answer, std::move(cancel));
    });
    co_await running;
}

QCoro::Task<void> ChatGoalToolModel::retry()
{
    if (!m_requestId || m_busy)
        co_return;
    const GoalScope scope = m_scope;
    const QString requestId = *m_requestId;
    auto running = run([scope, requestId](const GoalService& goals, CancellationToken cancel) {
        return goals.resume(scope, requestId, std::move(cancel));
    });
    co_await running;
}

// Does not test m_busy itself; callers must do so first. The flag is set before the first wait, so
// a second submission already finds it.
QCoro::Task<void> ChatGoalToolModel::run(
    std::function<QCoro::Task<GoalAutoStartResponse>(const GoalService&, CancellationToken)> request)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busy = true;
    m_error.reset();
    m_busyStartedAt = QDateTime::currentDateTimeUtc();
    Q_EMIT changed();
    auto sending = request(m_goals, m_lifetime.token());
    const Outcome<GoalAutoStartResponse> reply = co_await attempt(std::move(sending));
    // The model may have been destroyed during the wait; `watch` lives in the coroutine, so it can
    // be tested before any member is touched.
    if (!watch)
        co_return;
    // Cleared before apply(), whose changed() signal then already shows an idle model. A cancelled
    // reply ends the busy state without an error.
    m_busy = false;
    m_busyStartedAt.reset();
    if (reply)
        apply(*reply);
    else if (reply.failed())
        m_error = ErrorText::message(reply.failure);
    Q_EMIT changed();
}

void ChatGoalToolModel::apply(const GoalAutoStartResponse& reply)
{
    const QString status = reply.status.value_or(QString());
    if (status == QLatin1String("started")) {
        m_requestId.reset();
        // Must read the typed objective before the next line empties it.
        m_doneObjective = reply.goal && reply.goal->objective ? *reply.goal->objective : m_objectiveDraft;
        m_objectiveDraft.clear();
        m_answerDraft.clear();
        m_mode = Mode::Done;
        m_notice = QStringLiteral("Goal started: \u201c") + m_doneObjective + QStringLiteral("\u201d");
        Q_EMIT changed();
        auto refreshing = refresh(); // runs on by itself
        return;
    }
    const bool clarifying = status == QLatin1String("clarification_required");
    if (clarifying || status == QLatin1String("setup_required") || status == QLatin1String("clarification_exhausted")) {
        // A reply without an identifier keeps the known one, so the dialogue can still be answered
        // or resumed.
        if (reply.requestId)
            m_requestId = reply.requestId;
        m_answerDraft.clear();
        Question question;
        // Missing parts get defaults: a reply with step 2 and no total reads as step 2 of 3.
        question.text = reply.question.value_or(defaultQuestion);
        question.step = reply.step.value_or(1);
        question.total = reply.totalSteps.value_or(3);
        if (clarifying) {
            for (const QString& option : reply.options.value_or(QStringList())) {
                const QString kept = TextTrim::spacesAndTabs(option);
                // Blank options use up no place: " Yes ", "", "No", "A", "B", "C" gives Yes, No,
                // A, B.
                if (!kept.isEmpty() && question.options.size() < maxOptions)
                    question.options.append(kept);
            }
        }
        m_question = std::move(question);
        m_mode = Mode::Question;
        Q_EMIT changed();
        return;
    }
    m_error = reply.error ? *reply.error : reply.message ? *reply.message : uninterpretedText;
    Q_EMIT changed();
}

void ChatGoalToolModel::finishDone()
{
    if (m_mode != Mode::Done)
        return;
    m_mode = Mode::List;
    m_flowStartedAt.reset();
    Q_EMIT changed();
}

void ChatGoalToolModel::toggleOpened(const QString& goalId)
{
    // Opening "a", then "b", leaves "b" open; toggling "b" again leaves none.
    m_openedGoalId = m_openedGoalId == goalId ? QString() : goalId;
    Q_EMIT changed();
}

GoalRevenueModel* ChatGoalToolModel::revenue(const QString& goalId)
{
    if (m_scope.kind() != GoalScope::Kind::Agent || m_scope.value().isEmpty() || goalId.isEmpty())
        return nullptr;
    if (GoalRevenueModel* kept = m_revenue.value(goalId))
        return kept;
    // Owned by this model through its parent and not removed when its goal leaves the rows, so a
    // returned pointer stays valid as long as this model does, unless it is deleted elsewhere.
    auto* made = new GoalRevenueModel(m_scope.value(), goalId, m_revenueService, this);
    made->setWork(m_work);
    m_revenue.insert(goalId, made);
    return made;
}

void ChatGoalToolModel::setWork(WorkInFlight* work)
{
    m_work = work;
    // Reaches the models already made; revenue() gives later ones the current m_work.
    for (GoalRevenueModel* revenue : std::as_const(m_revenue))
        revenue->setWork(work);
}
