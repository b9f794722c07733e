#include "ViewModels/Agents/AgentDirectory.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "Models/Teams/GroupSlugTeams.h"
#include "Models/Teams/MemberDisplayName.h"
#include "ViewModels/Teams/TeamMenuViewModel.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The first `count` user-perceived characters of a text.
QString leftGraphemes(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

int graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() > 0)
        ++n;
    return n;
}

// Blanks and tabs: horizontal white space, not line breaks.
bool isHorizontalSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimHorizontal(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isHorizontalSpace(text.at(begin)))
        ++begin;
    while (end > begin && isHorizontalSpace(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: // line feed
    case 0x000B: // vertical tab
    case 0x000C: // form feed
    case 0x000D: // carriage return
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- Agent and chat operations -------------------------------------------------------------

QString AgentDirectory::chatTitle(const QString& firstMessage)
{
    QString line;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= firstMessage.size(); ++i) {
        if (i == firstMessage.size() || isLineBreak(firstMessage.at(i))) {
            if (i > start) {
                line = firstMessage.mid(start, i - start);
                break;
            }
            start = i + 1;
        }
    }
    const QString trimmed = trimHorizontal(line);
    if (trimmed.isEmpty())
        return QStringLiteral("New chat");
    if (graphemeCount(trimmed) >= 49)
        return trimHorizontal(leftGraphemes(trimmed, 48)) + QChar(0x2026);
    return trimmed;
}

QCoro::Task<std::optional<QString>> AgentDirectory::createModelChat(std::optional<BrainModel> brain,
                                                                    QString firstMessage)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.agents.createModelChat(chatTitle(firstMessage), std::move(brain), m_lifetime.token());
    const Outcome<Agent> created = co_await attempt(std::move(request));
    if (!watch)
        co_return std::nullopt;
    if (!created) {
        reportFailure(created.failure, &AgentDirectory::setError);
        co_return std::nullopt;
    }
    QList<Agent> agents = m_agents;
    agents.prepend(*created);
    setAgents(std::move(agents));
    m_agentsInOrder = false;
    rememberModelChat(created->id);
    load(); // runs on by itself; the caller goes on at once
    co_return created->id;
}

QCoro::Task<void> AgentDirectory::rename(QString id, QString newName)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const QString name = newName.trimmed();
    if (name.isEmpty())
        co_return;
    const auto found = std::find_if(m_agents.cbegin(), m_agents.cend(), [&id](const Agent& a) { return a.id == id; });
    if (found != m_agents.cend()) {
        if (found->name == name)
            co_return;
        // The renamed agent moves to where its new name belongs.
        const qsizetype index = found - m_agents.cbegin();
        QList<Agent> agents = m_agents;
        Agent renamed = agents.takeAt(index);
        renamed.name = name;
        const qsizetype at = m_agentsInOrder ? DirectorySections::placeFor(agents, renamed) : index;
        agents.insert(at, std::move(renamed));
        setAgents(std::move(agents));
        recomputeSections();
    }
    QVariantMap payload;
    payload.insert(NotificationNames::objectKey, id);
    payload.insert(NotificationNames::nameKey, name);
    m_hub->post(NotificationNames::orvnAgentRenamed, payload);

    JSONObject body;
    body.insert(QStringLiteral("name"), name);
    auto request = m_services.agents.patch(id, std::move(body), m_lifetime.token());
    const Outcome<void> renamed = co_await attempt(std::move(request));
    if (!watch || renamed)
        co_return;
    auto settled = reloadAfterChange(renamed.failure);
    co_await settled;
}

QCoro::Task<bool> AgentDirectory::reloadAfterChange(std::exception_ptr failure)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    std::optional<QString> text;
    if (failure) {
        switch (classify(failure)) {
        case Failure::Cancelled:
            co_return false;
        case Failure::Unauthorized:
            signOutOnUnauthorized();
            co_return false;
        case Failure::Other:
            text = ErrorText::message(failure);
            setError(text);
            break;
        }
    }
    auto reload = load();
    co_await reload;
    if (!watch)
        co_return false;
    // The fetch cleared the text when it started: it shows again, unless the reload
    // failed with a text of its own.
    if (text && !m_error)
        setError(text);
    co_return true;
}

QCoro::Task<void> AgentDirectory::deleteChat(QString id)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    QList<Agent> agents = m_agents;
    agents.removeIf([&id](const Agent& a) { return a.id == id; });
    setAgents(std::move(agents));
    forgetModelChat(id);
    Q_EMIT chatRemoved(id);

    JSONObject body;
    body.insert(QStringLiteral("status"), QStringLiteral("archived"));
    auto request = m_services.agents.patch(id, std::move(body), m_lifetime.token());
    const Outcome<void> archived = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    auto settled = reloadAfterChange(archived.failure);
    co_await settled;
}

QCoro::Task<void> AgentDirectory::addTeamMember(QString teamSlug, QString brief)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    auto request = m_services.teams.addMember(teamSlug, brief, m_lifetime.token());
    const Outcome<AddMemberResponse> added = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    auto settled = reloadAfterChange(added.failure);
    if (co_await settled)
        m_hub->post(NotificationNames::orvnAgentsChanged);
}

QCoro::Task<void> AgentDirectory::deleteAgent(QString id)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    if (m_deletingAgentId)
        co_return;
    const auto found = std::find_if(m_agents.cbegin(), m_agents.cend(), [&id](const Agent& a) { return a.id == id; });
    if (found == m_agents.cend() || found->isOrchestrator().value_or(false))
        co_return;
    setDeletingAgentId(id);
    setAgentActionError(std::nullopt);

    QStringList affected;
    for (auto it = m_projectRosters.cbegin(); it != m_projectRosters.cend(); ++it) {
        const bool holds = std::any_of(it.value().cbegin(), it.value().cend(), [&id](const ProjectMember& m) {
            if (m.agent && m.agent->id == id)
                return true;
            return m.team
                && std::any_of(m.team->members.cbegin(), m.team->members.cend(),
                               [&id](const ProjectMember::TeamRef::Member& x) { return x.id == id; });
        });
        if (holds)
            affected.append(it.key());
    }

    auto request = m_services.agents.remove(id, m_lifetime.token());
    const Outcome<void> removed = co_await attempt(std::move(request));
    if (!watch)
        co_return;

    if (!removed) {
        reportFailure(removed.failure, &AgentDirectory::setAgentActionError);
        setDeletingAgentId(std::nullopt);
        co_return;
    }

    QList<Agent> agents = m_agents;
    agents.removeIf([&id](const Agent& a) { return a.id == id; });
    setAgents(std::move(agents));
    if (m_unread.remove(id) > 0)
        Q_EMIT unreadChanged();
    forgetModelChat(id);

    Q_EMIT agentDeleted(id);

    for (const QString& slug : std::as_const(affected)) {
        co_await loadProjectRoster(slug, true);
        if (!watch)
            co_return;
    }
    m_hub->post(NotificationNames::orvnAgentsChanged);
    co_await load();
    if (!watch)
        co_return;
    setDeletingAgentId(std::nullopt);
}

// ---- Team members --------------------------------------------------------------------------

QCoro::Task<void> AgentDirectory::changeTeam(QString slug, std::function<QCoro::Task<void>(TeamMenuViewModel&)> change)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    {
        // The change runs to its end whether or not the directory lasts.
        const std::unique_ptr<TeamMenuViewModel> team = m_services.teamMenu(slug);
        auto changed = change(*team);
        co_await changed;
    }
    if (watch) {
        auto reload = load();
        co_await reload;
    }
}

QCoro::Task<void> AgentDirectory::teamMemberAction(QString teamSlug, QString agentId, QString action)
{
    std::function<QCoro::Task<void>(TeamMenuViewModel&)> change = [agentId, action](TeamMenuViewModel& team) {
        return team.memberAction(agentId, action);
    };
    auto task = changeTeam(teamSlug, std::move(change));
    co_await task;
}

QCoro::Task<void> AgentDirectory::renameTeamMember(QString teamSlug, QString agentId, QString handle)
{
    std::function<QCoro::Task<void>(TeamMenuViewModel&)> change = [agentId, handle](TeamMenuViewModel& team) {
        return team.renameMember(agentId, handle);
    };
    auto task = changeTeam(teamSlug, std::move(change));
    co_await task;
}

// ---- Hires ---------------------------------------------------------------------------------

QCoro::Task<void> AgentDirectory::attachHiredAgent(QString id, Target team)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    co_await load();
    if (!watch)
        co_return;

    std::optional<Agent> agent;
    for (const Agent& a : std::as_const(m_agents))
        if (a.id == id) {
            agent = a;
            break;
        }
    if (!agent)
        co_return;

    if (agent->agentGroup() && !agent->agentGroup()->isEmpty()) {
        if (GroupSlug::teamSlug(agent->agentGroup()) == team.slug)
            co_return;
        setError(memberDisplayName(agent->name, team.slug) + QStringLiteral(" already works in ") + *agent->agentGroup()
                 + QStringLiteral(" \u2014 move it out of that team first."));
        co_return;
    }

    const QString base = GroupSlug::slug(agent->name);
    if (base.isEmpty())
        co_return;
    const QString suffix = QLatin1Char('-') + team.slug;
    const QString handle = base.endsWith(suffix) && base.size() > suffix.size() ? base : base + suffix;

    JSONObject body;
    body.insert(QStringLiteral("name"), handle);
    body.insert(QStringLiteral("agent_group"), team.label);
    auto request = m_services.agents.patch(id, std::move(body), m_lifetime.token());
    // Whatever the outcome, the reload below shows the employee as the service holds it.
    co_await attempt(std::move(request));
    if (!watch)
        co_return;
    co_await load();
}
