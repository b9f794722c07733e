/*
 * Sends a team's member operations and turns each result into a notice or an error text. Every
 * operation runs the same course: begin() raises busy and clears the old texts, the request is
 * awaited, then either fail() or a notice ends it and the hub is told that the agents changed. The
 * shared m_alive flag tells a resumed coroutine whether the model still exists, and m_life cancels
 * the requests when it goes.
 */
#include "ViewModels/TeamMenuViewModel.h"

#include "Models/ErrorText.h"
#include "Models/GroupSlugTeams.h"
#include "Net/APIClient.h"
#include "Net/APIError.h"
#include "Services/NotificationHub.h"
#include "Services/NotificationNames.h"

TeamMenuViewModel::TeamMenuViewModel(QString slug, QString label, QObject* parent)
    : TeamMenuViewModel(std::move(slug), std::move(label), APIClient::shared(), nullptr, parent)
{
}

TeamMenuViewModel::TeamMenuViewModel(QString slug, QString label, APIClient& api, NotificationHub* hub,
                                     QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_label(std::move(label))
    , m_agents(api)
    , m_teams(api)
    , m_hub(hub ? hub : &NotificationHub::shared())
{
}

TeamMenuViewModel::~TeamMenuViewModel()
{
    *m_alive = false;
    // The flag is lowered first, so an operation resumed by this cancellation leaves without
    // touching members.
    m_life.cancel();
}

QString TeamMenuViewModel::handleSlug(const QString& typed)
{
    // GroupSlug::slug never answers empty (it falls back to "group"); a leading letter
    // tells a text with nothing to keep ("x") from one that keeps something.
    const QString marked = GroupSlug::slug(QStringLiteral("x") + typed);
    if (marked == QLatin1String("x"))
        return {};
    // Taken from the typed text itself, as the marked form carries the extra "x".
    return GroupSlug::slug(typed);
}

void TeamMenuViewModel::setIsBusy(bool on)
{
    if (m_isBusy == on)
        return;
    m_isBusy = on;
    Q_EMIT isBusyChanged();
}

void TeamMenuViewModel::setNotice(std::optional<QString> text)
{
    if (m_notice == text)
        return;
    m_notice = std::move(text);
    Q_EMIT noticeChanged();
}

void TeamMenuViewModel::setError(std::optional<QString> text)
{
    if (m_error == text)
        return;
    m_error = std::move(text);
    Q_EMIT errorChanged();
}

void TeamMenuViewModel::begin()
{
    setIsBusy(true);
    setError(std::nullopt);
    setNotice(std::nullopt);
}

void TeamMenuViewModel::fail(std::exception_ptr failure)
{
    // A cancelled request shows no error but still has to release busy.
    if (!isCancellation(failure))
        setError(ErrorText::message(failure));
    setIsBusy(false);
}

QCoro::Task<void> TeamMenuViewModel::renameMember(QString agentId, QString newHandle)
{
    const QString handle = handleSlug(newHandle);
    if (handle.isEmpty()) {
        setError(emptyHandleText);
        co_return;
    }
    // The coroutine's own share of the flag, readable after the model and its m_alive member are
    // destroyed.
    const auto alive = m_alive;
    begin();
    const AgentService agents = m_agents;
    JSONObject body;
    // Handle "sales-lead" in team "growth" is sent as "sales-lead-growth".
    body.insert(QStringLiteral("name"), handle + QLatin1Char('-') + m_slug);
    std::exception_ptr failure;
    try {
        auto request = agents.patch(agentId, body, m_life.token());
        co_await request;
    } catch (...) {
        // Kept for later, since C++ allows no co_await inside a handler and the code below treats
        // both outcomes in one place.
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (failure) {
        fail(failure);
    } else {
        setNotice(QStringLiteral("Renamed to @") + handle);
        setIsBusy(false);
    }
    m_hub->post(NotificationNames::orvnAgentsChanged);
}

QCoro::Task<void> TeamMenuViewModel::memberAction(QString agentId, QString action)
{
    const auto alive = m_alive;
    begin();
    // A copy in the coroutine frame, so the request does not lean on the m_teams member while
    // suspended.
    const TeamService teams = m_teams;
    std::exception_ptr failure;
    try {
        auto request = teams.memberAction(m_slug, agentId, action, m_life.token());
        co_await request;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (failure) {
        fail(failure);
    } else {
        // The "d" is simply appended: "pause" gives "Member paused".
        setNotice(action == QLatin1String("remove") ? QStringLiteral("Member removed")
                                                   : QStringLiteral("Member ") + action + QLatin1Char('d'));
        setIsBusy(false);
    }
    m_hub->post(NotificationNames::orvnAgentsChanged);
}
