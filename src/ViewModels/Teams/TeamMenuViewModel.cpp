/*
 * Keeps one team's settings in step with the server and saves changes to them. Loads go through
 * hydrate(), where the newest ticket wins, and seed() spreads the reply over the fields. Team
 * saves go through patchTeam(), which raises busy and settles failures; on success the calling
 * save writes the field, sets the notice and lowers busy itself. Member operations end with a
 * fresh load and a post on the hub. Coroutines that touch members after waiting first make sure,
 * by a watch, a ticket or patchTeam()'s answer, that they still may.
 */
#include "ViewModels/Teams/TeamMenuViewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Billing/TokenFormat.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Teams/GroupSlugTeams.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include <QLocale>

TeamMenuViewModel::TeamMenuViewModel(QString slug, QString label, Services services, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_label(std::move(label))
    , m_teams(services.teams)
    , m_loadSettings(std::move(services.loadSettings))
    , m_patchAgent(std::move(services.patchAgent))
    , m_hub(services.hub ? services.hub : &NotificationHub::shared())
    , m_load(QStringLiteral("team settings"))
{
}

TeamMenuViewModel::~TeamMenuViewModel()
{
    // Ends the watches, so coroutines still waiting on a reply return without using the destroyed
    // fields.
    m_lifetime.end();
}

QString TeamMenuViewModel::handleSlug(const QString& typed)
{
    return GroupSlug::slugOrEmpty(typed);
}

std::optional<double> TeamMenuViewModel::budgetDollars(const QString& tokensDraft)
{
    // A blank draft counts as 0, which saveBudget() treats as removing the budget; nullopt is kept
    // for input that cannot be read.
    const QString typed = tokensDraft.trimmed();
    if (typed.isEmpty())
        return 0.0;
    // Digits may stand in groups of three, as the panel itself shows amounts ("12,500"): after
    // a comma, a space, a no-break space or the locale's group separator come exactly three
    // digits, and the first group has one to three. A separator anywhere else, a sign, a
    // fraction or a letter is refused.
    const QString localeGroup = QLocale().groupSeparator();
    const auto isGroupSeparator = [&](qsizetype at) {
        const QChar c = typed.at(at);
        return c == u',' || c == u' ' || c == u'\u00A0' || c == u'\u202F' || localeGroup == c;
    };
    qint64 tokens = 0;
    qsizetype groupDigits = 0;
    bool grouped = false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        if (c >= u'0' && c <= u'9') {
            const int digit = c.unicode() - u'0';
            // Tests the limit before multiplying, so tokens cannot overflow. Were the limit 100,
            // then after "10" a further 0 passes (10 > 100 / 10 is false) while a 1 is refused (10
            // > 99 / 10, which is 9).
            if (tokens > (maxBudgetTokens - digit) / 10)
                return std::nullopt;
            tokens = tokens * 10 + digit;
            ++groupDigits;
            continue;
        }
        // In "12,500" the comma closes a first group of two digits, which is allowed. In
        // "1234,567" it closes four and is refused; in "1,50,000" the second comma closes a later
        // group of two and is refused. A leading or doubled separator finds no digits before it.
        if (!isGroupSeparator(i) || groupDigits == 0 || groupDigits > 3 || (grouped && groupDigits != 3))
            return std::nullopt;
        grouped = true;
        groupDigits = 0;
    }
    // The last group has no separator after it to trigger the check, so "1,50" and "12," are
    // caught here.
    if (grouped && groupDigits != 3)
        return std::nullopt;
    return double(tokens) / TokenFormat::tokensPerDollar;
}

// ---- Fields --------------------------------------------------------------------------------

void TeamMenuViewModel::setLabel(QString label)
{
    if (changes(m_label, std::move(label)))
        Q_EMIT labelChanged();
}

void TeamMenuViewModel::setTeamAvatar(std::optional<QString> avatar)
{
    if (changes(m_teamAvatar, std::move(avatar)))
        Q_EMIT teamAvatarChanged();
}

void TeamMenuViewModel::setReviewerHandle(QString handle)
{
    if (changes(m_reviewerHandle, std::move(handle)))
        Q_EMIT reviewerHandleChanged();
}

void TeamMenuViewModel::setHandoffDepth(qint64 depth)
{
    if (changes(m_handoffDepth, depth))
        Q_EMIT handoffDepthChanged();
}

void TeamMenuViewModel::writeLoop(const LoopToolConfig& loop)
{
    // Counts every write, even one that leaves the values equal, so saveLoop() can tell that
    // something wrote the limits after it did.
    ++m_loopWrites;
    if (changes(m_loop, loop))
        Q_EMIT loopConfigChanged();
}

void TeamMenuViewModel::setBudgetUsd(double usd)
{
    if (changes(m_budgetUsd, usd))
        Q_EMIT budgetUsdChanged();
}

void TeamMenuViewModel::setMonthSpendUsd(double usd)
{
    if (changes(m_monthSpendUsd, usd))
        Q_EMIT monthSpendUsdChanged();
}

void TeamMenuViewModel::setIsLoading(bool on)
{
    if (changes(m_isLoading, on))
        Q_EMIT isLoadingChanged();
}

void TeamMenuViewModel::setIsLoaded(bool on)
{
    if (changes(m_isLoaded, on))
        Q_EMIT isLoadedChanged();
}

void TeamMenuViewModel::setIsBusy(bool on)
{
    if (changes(m_isBusy, on))
        Q_EMIT isBusyChanged();
}

void TeamMenuViewModel::setNotice(std::optional<QString> text)
{
    if (changes(m_notice, std::move(text)))
        Q_EMIT noticeChanged();
}

void TeamMenuViewModel::setError(std::optional<QString> text)
{
    if (changes(m_error, std::move(text)))
        Q_EMIT errorChanged();
}

// ---- Loading -------------------------------------------------------------------------------

QCoro::Task<void> TeamMenuViewModel::hydrateIfNeeded()
{
    // Only a load started from here sets m_firstLoadRunning. After a failed one m_isLoaded is
    // still false, so the next call tries again.
    if (m_isLoaded || m_firstLoadRunning)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_firstLoadRunning = true;
    auto load = hydrate();
    co_await load;
    if (!watch)
        co_return;
    m_firstLoadRunning = false;
}

QCoro::Task<void> TeamMenuViewModel::hydrate()
{
    // Taking a ticket makes the earlier ones stale, so of two overlapping loads only the later one
    // writes its reply.
    const LatestWins::Ticket ticket = m_load.begin();
    setIsLoading(true);
    auto request = m_loadSettings(m_slug, ticket.token());
    const Outcome<TeamSettings> reply = co_await attempt(std::move(request));
    if (!ticket.isCurrent())
        co_return; // superseded: the newer load owns the fields and isLoading
    if (reply) {
        seed(*reply);
        setIsLoaded(true);
    } else if (reply.failed()) {
        setError(ErrorText::message(reply.failure));
    }
    setIsLoading(false);
}

void TeamMenuViewModel::seed(const TeamSettings& reply)
{
    // A missing or empty label keeps the current one, whereas the other fields fall back to a
    // default when the reply lacks them.
    if (reply.label && !reply.label->isEmpty())
        setLabel(*reply.label);
    setTeamAvatar(reply.avatar);
    setHandoffDepth(reply.handoffDepth.value_or(0));

    const TeamLoopConfig loop = reply.loop.value_or(TeamLoopConfig{});
    // Built whole and written once, so listeners get at most one loopConfigChanged and
    // m_loopWrites rises by one. Missing limits become 0, apart from 3 iterations and stopping
    // when nothing improves.
    LoopToolConfig seeded;
    seeded.enabled = loop.enabled.value_or(false);
    seeded.iterations = loop.maxIterations.value_or(3);
    seeded.maxTokens = loop.maxTokens.value_or(0);
    seeded.maxCostUsd = loop.maxCostUsd.value_or(0);
    seeded.quality = loop.qualityThreshold.value_or(0);
    seeded.stopOnNoImprove = loop.stopOnNoImprovement.value_or(true);
    writeLoop(seeded);

    setBudgetUsd(reply.budgetUsdMonth.value_or(0));
    setMonthSpendUsd(reply.monthSpendUsd.value_or(0));
    m_roster = reply.roster;
    // Emitted on each seed, as the roster is not compared with the old one.
    Q_EMIT rosterChanged();

    // The first member marked as reviewer decides, even when it has no handle.
    QString reviewer;
    for (const TeamRosterMember& member : m_roster)
        if (member.isReviewer.value_or(false)) {
            reviewer = member.handle.value_or(QString());
            break;
        }
    // With no reviewer in the roster this writes an empty handle, which clears an earlier one.
    setReviewerHandle(reviewer);
}

QCoro::Task<void> TeamMenuViewModel::loadUsage()
{
    // Usage is fetched until it has once arrived and is then kept; after a failure m_usage stays
    // empty, so a later call asks again.
    if (m_usage)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_teams.usage(m_slug, m_lifetime.token());
    Outcome<TeamUsageResponse> reply = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (reply) {
        m_usage = std::move(reply.value);
        Q_EMIT usageChanged();
    } else if (reply.failed()) {
        setError(ErrorText::message(reply.failure));
    }
}

void TeamMenuViewModel::adopt(const TeamSettings& settings, std::optional<TeamUsageResponse> usage)
{
    seed(settings);
    setIsLoaded(true);
    // Replaces the usage even when none is given, which lets loadUsage() fetch it again.
    m_usage = std::move(usage);
    Q_EMIT usageChanged();
}

// ---- Saves ---------------------------------------------------------------------------------

void TeamMenuViewModel::begin()
{
    setIsBusy(true);
    setError(std::nullopt);
    setNotice(std::nullopt);
}

// Closes a failed operation completely. On true busy stays raised, and the caller has to set its
// notice and lower it.
bool TeamMenuViewModel::settle(const std::exception_ptr& failure)
{
    if (!failure)
        return true;
    if (!isCancellation(failure))
        setError(ErrorText::message(failure));
    setIsBusy(false);
    return false;
}

QCoro::Task<bool> TeamMenuViewModel::patchTeam(JSONObject body)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    begin();
    auto request = m_teams.patch(m_slug, std::move(body), m_lifetime.token());
    const Outcome<TeamPatchResponse> saved = co_await attempt(std::move(request));
    // The order matters: settle() writes members, so it must not run once the watch is over. False
    // therefore means either a failure already shown or a model that is gone, and a caller that
    // goes on after false needs a watch of its own.
    co_return watch && settle(saved.failure);
}

QCoro::Task<void> TeamMenuViewModel::saveReviewer(QString handle)
{
    auto saved = patchTeam(TeamService::reviewerBody(handle));
    if (!co_await saved)
        co_return;
    // The value sent is stored, not one from the reply, and only after the server took it, so a
    // failed save leaves the old reviewer in place.
    setReviewerHandle(handle);
    setNotice(handle.isEmpty() ? QStringLiteral("Reviewer cleared") : QStringLiteral("Reviewer set to @") + handle);
    setIsBusy(false);
}

QCoro::Task<void> TeamMenuViewModel::saveHandoffDepth(qint64 depth)
{
    auto saved = patchTeam(TeamService::handoffDepthBody(depth));
    if (!co_await saved)
        co_return;
    setHandoffDepth(depth);
    setNotice(QStringLiteral("Handoff depth saved"));
    setIsBusy(false);
}

QCoro::Task<void> TeamMenuViewModel::saveLoop(LoopToolConfig config)
{
    // Until a load has filled it, m_loop does not hold the team's limits, so there would be
    // nothing true to put back after a failure.
    if (!m_isLoaded) {
        setError(notLoadedText);
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    const LoopToolConfig kept = m_loop;
    // Shown before the server answers, unlike the other saves, which is why the old limits are
    // kept above.
    writeLoop(config);
    // If this write makes the count 5 and a load seeds the limits during the save, the count is 6
    // on return and the loaded limits stay.
    const quint64 written = m_loopWrites;
    auto saved = patchTeam(TeamService::loopBody(config));
    const bool done = co_await saved;
    if (!watch)
        co_return;
    if (!done) {
        // Put the limits back, unless something newer was written over them meanwhile.
        if (m_loopWrites == written)
            writeLoop(kept);
        // patchTeam() has already set the error and lowered busy.
        co_return;
    }
    setNotice(config.enabled ? QStringLiteral("Team Loop settings saved \u2713")
                             : QStringLiteral("Team Loop mode off \u2713"));
    setIsBusy(false);
}

QCoro::Task<void> TeamMenuViewModel::saveBudget(QString tokensDraft)
{
    const std::optional<double> usd = budgetDollars(tokensDraft);
    // Tests for unreadable input only; a budget of 0 holds a value and is sent.
    if (!usd) {
        setError(budgetInputText);
        co_return;
    }
    auto saved = patchTeam(TeamService::budgetBody(*usd));
    if (!co_await saved)
        co_return;
    setBudgetUsd(*usd);
    // Exact comparison works here, since 0 comes only from an empty draft or zero tokens, with no
    // rounding involved.
    setNotice(*usd == 0 ? QStringLiteral("Monthly budget removed \u2713")
                        : QStringLiteral("Monthly budget set to ") + TokenFormat::diamonds(*usd)
                              + QStringLiteral(" \u2713"));
    setIsBusy(false);
}

// ---- Members -------------------------------------------------------------------------------

QCoro::Task<void> TeamMenuViewModel::reloadAndAnnounce()
{
    // The reload comes first, so listeners on the hub find this model's roster already refreshed.
    // A failed reload sets its error and the post still goes out.
    const Lifetime::Watch watch = m_lifetime.watch();
    auto reload = hydrate();
    co_await reload;
    if (!watch)
        co_return;
    m_hub->post(NotificationNames::orvnAgentsChanged);
}

QCoro::Task<void> TeamMenuViewModel::renameMember(QString agentId, QString newHandle)
{
    const QString handle = handleSlug(newHandle);
    if (handle.isEmpty()) {
        setError(emptyHandleText);
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    begin();
    JSONObject body;
    // The team's slug is appended to the handle: "sales-lead" in team "growth" becomes
    // "sales-lead-growth".
    body.insert(QStringLiteral("name"), handle + QLatin1Char('-') + m_slug);
    auto request = m_patchAgent(agentId, std::move(body), m_lifetime.token());
    const Outcome<void> renamed = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    // A failed rename shows its error and still goes on to the reload and the post; only a
    // cancelled one stops here. Busy is lowered before the reload, which reports itself through
    // isLoading.
    if (settle(renamed.failure)) {
        setNotice(QStringLiteral("Renamed to @") + handle);
        setIsBusy(false);
    } else if (renamed.cancelled()) {
        co_return;
    }
    auto announced = reloadAndAnnounce();
    co_await announced;
}

QCoro::Task<void> TeamMenuViewModel::memberAction(QString agentId, QString action)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    begin();
    auto request = m_teams.memberAction(m_slug, agentId, action, m_lifetime.token());
    const Outcome<void> done = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    if (settle(done.failure)) {
        // Other actions succeed without a notice, and begin() has already cleared the previous
        // one.
        if (action == QLatin1String("remove"))
            setNotice(QStringLiteral("Member removed"));
        setIsBusy(false);
    } else if (done.cancelled()) {
        co_return;
    }
    auto announced = reloadAndAnnounce();
    co_await announced;
}
