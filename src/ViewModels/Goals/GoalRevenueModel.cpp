/*
 * Turns revenue reads and the owner's cash attestation into the state a card shows, and formats
 * scores, step counts and dates for it. State changes end in changed(), after which a view reads
 * the getters again. load() and submit() are coroutines that meet in submit(), which awaits a
 * fresh load once a payment is recorded. Two guards cover the code after a co_await: the ticket
 * from m_load tells a read whether it is still the newest, and the watch on m_lifetime tells a
 * submission whether the model still exists.
 */
#include "ViewModels/Goals/GoalRevenueModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"
#include "Models/Goals/GoalRevenue.h"
#include "Models/Text/Graphemes.h"

#include <QLocale>

#include <algorithm>

// The tests run from the highest threshold down, so their order matters: 12 fails the first and
// passes the second, giving "executable". Scores below 6, negative ones included, fall through to
// the last line.
GoalRevenueModel::Readiness GoalRevenueModel::readiness(qint64 score)
{
    if (score >= 14)
        return {QStringLiteral("production-ready"), GoalTone::success};
    if (score >= 10)
        return {QStringLiteral("executable"), GoalTone::accent};
    if (score >= 6)
        return {QStringLiteral("hypothesis"), GoalTone::warning};
    return {QStringLiteral("incomplete"), GoalTone::danger};
}

double GoalRevenueModel::barFraction(qint64 score)
{
    // The casts keep the division from truncating: 8 gives 0.5. A score of 20 would give 1.25 and
    // is held at 1.
    return std::clamp(double(score) / double(fullScore), 0.0, 1.0);
}

QString GoalRevenueModel::scoreText(qint64 score)
{
    return QString::number(score) + QLatin1Char('/') + QString::number(fullScore);
}

QString GoalRevenueModel::earlierText(qsizetype stepCount)
{
    // With 11 steps and eight shown, the text is "+ 3 earlier"; exactly eight gives an empty
    // string.
    if (stepCount <= shownSteps)
        return {};
    return QStringLiteral("+ ") + QString::number(stepCount - shownSteps) + QStringLiteral(" earlier");
}

QString GoalRevenueModel::dateText(const GoalRevenueTransition& step)
{
    if (!step.createdAt)
        return {};
    const std::optional<QDateTime> at = ISOTimestamp::parse(*step.createdAt);
    if (!at)
        return {};
    return LocalDay::dayAndMonth(*at, QLocale());
}

GoalRevenueModel::GoalRevenueModel(QString agentID, QString goalID, GoalRevenueService service, QObject* parent)
    : QObject(parent)
    , m_agentID(std::move(agentID))
    , m_goalID(std::move(goalID))
    , m_service(service)
    , m_load(QStringLiteral("goal revenue"))
{
}

GoalRevenueModel::~GoalRevenueModel()
{
    // Tells a submission still suspended that the model has gone, so it returns without touching
    // members.
    m_lifetime.end();
}

void GoalRevenueModel::setBankRef(const QString& text)
{
    if (m_bankRef == text)
        return;
    m_bankRef = text;
    Q_EMIT changed();
}

void GoalRevenueModel::setAmount(const QString& text)
{
    if (m_amount == text)
        return;
    m_amount = text;
    Q_EMIT changed();
}

void GoalRevenueModel::setCurrency(const QString& text)
{
    if (m_currency == text)
        return;
    m_currency = text;
    Q_EMIT changed();
}

void GoalRevenueModel::adopt(std::optional<GoalRevenueResponse> panel, bool failed)
{
    // Without a panel both the play and its steps empty, while the reference and amount the owner
    // typed stay.
    m_play = panel ? panel->play : std::nullopt;
    m_transitions = panel ? panel->transitions : QList<GoalRevenueTransition>();
    // The play names its currency; it replaces what was typed when it is a code.
    if (m_play && Graphemes::count(m_play->currency) == 3)
        m_currency = m_play->currency;
    m_loaded = true;
    m_loadFailed = failed;
    Q_EMIT changed();
}

QCoro::Task<void> GoalRevenueModel::load()
{
    if (m_agentID.isEmpty() || m_goalID.isEmpty())
        co_return;
    const LatestWins::Ticket ticket = m_load.begin();
    auto request = m_service.panel(m_agentID, m_goalID, ticket.token());
    const Outcome<std::optional<GoalRevenueResponse>> read = co_await attempt(std::move(request));
    // Comes before any member is written, because a newer read may have begun, or the model may
    // have gone, during the wait.
    if (!ticket.isCurrent() || read.cancelled())
        co_return;
    if (read) {
        adopt(*read);
        co_return;
    }
    // The play may still be there: what was shown stays, and the card offers to try again.
    m_loaded = true;
    m_loadFailed = true;
    Q_EMIT changed();
}

QCoro::Task<void> GoalRevenueModel::submit()
{
    if (m_busy)
        co_return;
    m_problem.clear();
    m_notice.clear();
    // The form is checked before m_busy is set, so a refusal sends nothing and leaves the fields
    // as typed.
    if (const std::optional<QString> problem = GoalRevenue::attestProblem(m_bankRef, m_amount, m_currency)) {
        m_problem = *problem;
        Q_EMIT changed();
        co_return;
    }
    const std::optional<double> amount = GoalRevenue::amount(m_amount);
    if (!amount)
        co_return; // the check above has already refused it
    // Kept in the coroutine's frame, so the hold spans both the request and the reload that
    // follows it.
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busy = true;
    Q_EMIT changed();
    // A payment proof is never cancelled: it is not tied to this model, which may go with the
    // chat's composer while it runs (the request runs on a copy of the service).
    const GoalRevenueService service = m_service;
    auto sending = service.attest(m_agentID, m_goalID, m_bankRef, *amount, m_currency);
    const Outcome<void> sent = co_await attempt(std::move(sending));
    if (!FeatureLogging::stillThere(watch, sent, orvaneGoals(), u"recording a payment proof"))
        co_return;
    if (sent) {
        m_bankRef.clear();
        m_amount.clear();
        m_notice = recordedText;
        Q_EMIT changed();
        // m_busy stays true across this read, so another submit() returns at its first test. The
        // wait can outlast the model, hence the second look at the watch.
        co_await load();
        if (!watch)
            co_return;
    } else if (sent.failed()) {
        // A cancelled request matches neither branch: the form is freed with its fields kept and
        // no text shown.
        m_problem = ErrorText::message(sent.failure);
    }
    m_busy = false;
    Q_EMIT changed();
}
