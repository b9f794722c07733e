/*
 * Runs the hire sheet: a step counter, the details read behind the first step, the goal text, and
 * the hire itself. Two coroutines do the waiting, with opposite lifetimes. The details read
 * belongs to the model and checks its ticket before touching it, while a hire carries all it needs
 * in a HireRun and reaches back only while its watch holds. The private setters change the state
 * and signal only real changes.
 */
#include "ViewModels/Marketplace/HireOnboardingModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Goals/GoalIdeas.h"
#include "Models/Goals/GoalScope.h"
#include "Models/Marketplace/MarketplaceWorkerTexts.h"
#include "Models/Text/OutsideName.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/PropertyChange.h"

namespace {

constexpr qsizetype shownSkills = 6;
constexpr qsizetype shownPlaybookSteps = 8;

// Joins a count and its noun, adding an "s" for every count but 1: "1 constraint", "2
// constraints". It suits only nouns with a regular plural.
QString counted(qsizetype count, const QString& noun)
{
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// What a hire needs, copied out of the model so that it runs on when the model is gone.
struct HireOnboardingModel::HireRun {
    // Tested again after each wait and after each call that may have destroyed the model, never
    // remembered from an earlier test.
    Lifetime::Watch watch;
    HireOnboardingModel* model = nullptr; // touched only while `watch` holds
    Services services;
    NotificationHub* hub = nullptr;
    QString workerId;
    QString workerName;
    std::optional<QString> teamSlug;
    std::optional<QString> projectSlug;
    QString goal;
    Hired onHired;
    Notice notice;
};

// The suggestions are made from m_worker and not from the parameter, which has been moved from by
// then. This relies on m_worker being declared before m_suggestions, since members are initialised
// in the order of their declaration.
HireOnboardingModel::HireOnboardingModel(MarketplaceWorker worker, std::optional<HireTarget> hireTeam,
                                         std::optional<HireTarget> hireProject, Services services,
                                         NotificationHub* hub, QObject* parent)
    : QObject(parent)
    , m_worker(std::move(worker))
    , m_hireTeam(std::move(hireTeam))
    , m_hireProject(std::move(hireProject))
    , m_services(std::move(services))
    , m_hub(hub ? hub : &NotificationHub::shared())
    , m_suggestions(GoalIdeas::chips(m_worker.service(), m_worker.fields().exampleTasks))
{
}

// Ending the lifetime makes the watch of a running hire fail, so the hire goes on without the
// model. The details read holds a plain pointer to the model, so its ticket has to go stale here.
HireOnboardingModel::~HireOnboardingModel()
{
    m_lifetime.end();
    m_detailLoad.cancel();
}

void HireOnboardingModel::next()
{
    if (m_step >= totalSteps)
        return;
    // The details go before the step changes, so a listener of stepChanged() finds none on the
    // second step.
    dropDetails();
    m_step += 1;
    Q_EMIT stepChanged();
}

void HireOnboardingModel::back()
{
    if (m_step <= 1)
        return;
    m_step -= 1;
    Q_EMIT stepChanged();
    if (m_step == 1)
        loadDetails();
}

void HireOnboardingModel::appear()
{
    // A sheet that shows again on the goal step reads nothing; back() reads when the introduction
    // returns.
    if (m_step == 1)
        loadDetails();
}

void HireOnboardingModel::disappear()
{
    // Only a read still running is dropped. Details that have already arrived stay, unlike in
    // dropDetails().
    m_detailLoad.cancel();
}

void HireOnboardingModel::setGoal(const QString& goal)
{
    if (changes(m_goal, goal))
        Q_EMIT goalChanged();
}

QString HireOnboardingModel::title() const
{
    return QStringLiteral("Hiring ") + OutsideName::inText(m_worker.name());
}

QString HireOnboardingModel::stepText() const
{
    return QStringLiteral("Step %1 of %2").arg(m_step).arg(totalSteps);
}

std::optional<QString> HireOnboardingModel::joiningText() const
{
    if (!m_hireTeam)
        return std::nullopt;
    return QStringLiteral("Joining ") + OutsideName::inText(m_hireTeam->label);
}

std::optional<QString> HireOnboardingModel::sectorLine() const
{
    return MarketplaceWorkerTexts::humanizedSector(m_worker.fields().sectorSlug);
}

std::optional<QString> HireOnboardingModel::description() const
{
    const auto& text = m_worker.fields().description;
    if (!text || text->isEmpty())
        return std::nullopt;
    return text;
}

QStringList HireOnboardingModel::skillNames() const
{
    QStringList names;
    for (const MarketplaceSkill& skill : m_worker.fields().skills.value_or(QList<MarketplaceSkill>{})) {
        if (!skill.name || skill.name->isEmpty())
            continue;
        names.append(*skill.name);
        // The limit counts the names taken, not the entries looked at: with two nameless skills
        // among nine, the first six of the seven named ones are returned.
        if (names.size() == shownSkills)
            break;
    }
    return names;
}

QString HireOnboardingModel::whatHeading() const
{
    // The name is upper-cased before it is wrapped, so the change touches the name alone.
    return QStringLiteral("WHAT ") + OutsideName::inText(m_worker.name().toUpper()) + QStringLiteral(" DOES");
}

QString HireOnboardingModel::howHeading() const
{
    return QStringLiteral("HOW ") + OutsideName::inText(m_worker.name().toUpper()) + QStringLiteral(" WORKS");
}

QStringList HireOnboardingModel::shownSteps() const
{
    if (!m_detail)
        return {};
    return m_detail->playbookSteps.mid(0, shownPlaybookSteps);
}

std::optional<QString> HireOnboardingModel::moreStepsText() const
{
    // With 11 steps the sheet shows 8 and this says "+ 3 more steps"; with exactly 8 there is
    // nothing to add.
    if (!m_detail || m_detail->playbookSteps.size() <= shownPlaybookSteps)
        return std::nullopt;
    return QStringLiteral("+ %1 more steps").arg(m_detail->playbookSteps.size() - shownPlaybookSteps);
}

std::optional<QString> HireOnboardingModel::summaryText() const
{
    if (!m_detail)
        return std::nullopt;
    return summaryText(m_detail->constraints.size(), m_detail->knowledgeSources);
}

std::optional<QString> HireOnboardingModel::summaryText(qsizetype constraints, int knowledgeSources)
{
    QStringList parts;
    if (constraints > 0)
        parts.append(counted(constraints, QStringLiteral("constraint")));
    if (knowledgeSources >= 1)
        parts.append(counted(knowledgeSources, QStringLiteral("knowledge source")));
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString HireOnboardingModel::closingNote() const
{
    return OutsideName::inText(m_worker.name())
           + QStringLiteral(" starts working right away. Next, set a first goal \u2014 optional, you can change it anytime.");
}

QString HireOnboardingModel::goalTitle() const
{
    return QStringLiteral("Set ") + OutsideName::inText(m_worker.name()) + QStringLiteral("'s first goal");
}

QString HireOnboardingModel::trimmedOfBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    // For "  a\t" start stops at 2 and end at 3, which leaves "a". In a text of blanks only, start
    // reaches end, the second loop does not run and the result is empty. Line breaks are kept.
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString HireOnboardingModel::hireLabel() const
{
    return trimmedOfBlanks(m_goal).isEmpty() ? QStringLiteral("Hire without a goal") : QStringLiteral("Hire & set goal");
}

void HireOnboardingModel::loadDetails()
{
    // A new ticket replaces that of an earlier read, so a late reply to the earlier one is
    // ignored.
    const LatestWins::Ticket ticket = m_detailLoad.begin();
    // The lambda captures nothing and takes everything as parameters. Parameters are copied into
    // the coroutine's frame, while captures would live in the lambda object, which is gone once
    // loadDetails() returns.
    auto run = [](HireOnboardingModel* self, LatestWins::Ticket ticket, MarketplaceService marketplace,
                  QString id) -> QCoro::Task<void> {
        Outcome<MarketplaceDetail> detail = co_await attempt(marketplace.detail(std::move(id), ticket.token()));
        if (!ticket.isCurrent())
            co_return; // the introduction went, or the model did: dropDetails() said what shows
        if (detail)
            self->setDetail(std::move(*detail.value));
        else
            self->setDetail(std::nullopt);
    };
    // A QCoro task starts at once and runs on when its Task object is destroyed, so leaving this
    // scope does not stop the read.
    auto task = run(this, ticket, m_services.marketplace, m_worker.id());
}

void HireOnboardingModel::dropDetails()
{
    // Cancelled first, so that the read under way cannot fill the details again after they are
    // cleared.
    m_detailLoad.cancel();
    setDetail(std::nullopt);
}

void HireOnboardingModel::setDetail(std::optional<MarketplaceDetail> detail)
{
    if (changes(m_detail, std::move(detail)))
        Q_EMIT detailChanged();
}

void HireOnboardingModel::setHiring(bool hiring)
{
    if (changes(m_hiring, hiring))
        Q_EMIT hiringChanged();
}

void HireOnboardingModel::setError(std::optional<QString> error)
{
    if (changes(m_error, std::move(error)))
        Q_EMIT errorChanged();
}

void HireOnboardingModel::hire(Hired onHired, Notice notice)
{
    // One hire at a time: a second press while the first is waiting would otherwise send a second
    // hire.
    if (m_hiring)
        return;
    // Set before runHire() is called, because the coroutine runs straight away up to its first
    // wait.
    setHiring(true);
    setError(std::nullopt);
    HireRun run;
    run.watch = m_lifetime.watch();
    run.model = this;
    run.services = m_services;
    run.hub = m_hub;
    run.workerId = m_worker.id();
    run.workerName = m_worker.name();
    if (m_hireTeam)
        run.teamSlug = m_hireTeam->slug;
    if (m_hireProject)
        run.projectSlug = m_hireProject->slug;
    // A copy of the goal at this moment: typing while the hire runs does not change what is saved.
    run.goal = m_goal;
    run.onHired = std::move(onHired);
    run.notice = std::move(notice);
    auto task = runHire(std::move(run));
}

// Static, with its run taken by value, so the coroutine's frame owns the data and no hidden `this`
// can be used after a wait.
QCoro::Task<void> HireOnboardingModel::runHire(HireRun run)
{
    // Never cancelled: a closed sheet or storefront does not stop the owner's hire.
    Outcome<QString> hired =
        co_await attempt(run.services.marketplace.hire(run.workerId, run.teamSlug, run.projectSlug));
    if (!hired) {
        // A cancelled call is not reported as an error; the sheet is only made ready for another
        // try.
        if (hired.cancelled()) {
            if (run.watch)
                run.model->setHiring(false);
            co_return;
        }
        const QString text = userFacingMessage(hired.failure, hireFailedText).value_or(hireFailedText);
        // The error goes to one place: on the sheet while it exists, otherwise into the notice, if
        // one was given.
        if (run.watch) {
            run.model->setError(text);
            run.model->setHiring(false);
        } else if (run.notice) {
            run.notice(hireFailedText, text);
        }
        co_return;
    }
    const QString id = *hired.value;

    // The goal goes to the hired employee itself, also for a hire into a team or a project. Without
    // an identifier there is nobody to give it to.
    std::optional<QString> goalProblem;
    // Whitespace at both ends is dropped, and when nothing is left no goal is sent.
    const QString objective = run.goal.trimmed();
    // From here on the hire stands. A goal that fails is noted in goalProblem and does not keep
    // the announcement, the completion or the close from happening.
    if (!objective.isEmpty()) {
        const QString notSaved = OutsideName::inText(run.workerName) + QStringLiteral(" was hired, but its first goal was not saved");
        if (id.isEmpty()) {
            goalProblem = notSaved + QLatin1Char('.');
        } else {
            const Outcome<void> saved = co_await attempt(run.services.goals.saveFirstGoal(GoalScope::agent(id), objective));
            if (saved.failed()) {
                const QString why = userFacingMessage(saved.failure, QString()).value_or(QString());
                // Reads "... was not saved: <reason>" when the failure has a message for the user,
                // and ends with a full stop when it has none.
                goalProblem = why.isEmpty() ? notSaved + QLatin1Char('.') : notSaved + QStringLiteral(": ") + why;
            }
        }
    }

    // The main window reads the pending hire target when the announcement comes; the
    // completion's close clears it, so the announcement goes first.
    run.hub->post(NotificationNames::orvnAgentCreated, {{NotificationNames::objectKey, id}});
    if (run.onHired)
        run.onHired(id);
    if (run.watch)
        Q_EMIT run.model->closeRequested();
    // The watch is asked again because a listener of closeRequested() may have destroyed the
    // model.
    if (run.watch)
        run.model->setHiring(false);
    // Told last, after the sheet was asked to close, and whether or not the model still exists,
    // since a closing sheet could not show it.
    if (goalProblem && run.notice)
        run.notice(goalFailedTitle, *goalProblem);
}
