/*
 * Reads an employee's record and then its mandate, and turns the page's actions into writes that
 * change the held tools, frozen state and mandate only once the service has accepted them. load()
 * and retry() both go through read(), which records the loaded id near its end; the writes refuse
 * to start until then. Each write takes m_pick and a lifetime watch before its await and checks
 * both afterwards to learn whether the reply may still touch the model. The private setters signal
 * changes of state, while the busy flags are set directly and announced by busyChanged().
 */
#include "ViewModels/Settings/GuardrailsSettingsModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Text/DecimalNumber.h"
#include "ViewModels/Foundation/PropertyChange.h"

#include <algorithm>
#include <cmath>

namespace {

const QString openQuote = QStringLiteral("\u201C");
const QString closeQuote = QStringLiteral("\u201D");

// The texts of the writes, made outside the coroutines (GCC 12 cannot take a literal chosen
// by ?: inside one).
QString permissionNotice(const QString& label, bool wasOn)
{
    // wasOn is the switch's state before the write, so true words a revoke.
    return openQuote + label + closeQuote + (wasOn ? QStringLiteral(" revoked.") : QStringLiteral(" granted."));
}

QString permissionFailure(const QString& label, bool wasOn, const QString& why)
{
    return (wasOn ? QStringLiteral("Could not revoke ") : QStringLiteral("Could not grant ")) + openQuote + label
        + closeQuote + QStringLiteral(" — ") + why;
}

QString killNotice(bool wasPaused)
{
    return wasPaused ? QStringLiteral("Employee resumed.") : QStringLiteral("Employee frozen — no new work starts.");
}

QString killFailure(bool wasPaused, const QString& why)
{
    return (wasPaused ? QStringLiteral("Could not resume — ") : QStringLiteral("Could not freeze — ")) + why;
}

JSONObject statusBody(bool wasPaused)
{
    // The reverse of how read() takes the status: "draft" is not "active", so a frozen employee
    // also reads back as paused.
    return {{QStringLiteral("status"), wasPaused ? QStringLiteral("active") : QStringLiteral("draft")}};
}

} // namespace

GuardrailsSettingsModel::GuardrailsSettingsModel(Services services, QObject* parent)
    : QObject(parent)
    , m_agents(services.agents)
    , m_gov(services.gov)
{
}

GuardrailsSettingsModel::~GuardrailsSettingsModel()
{
    // Reads are cancelled through their ticket; writes are left running and find their watch ended
    // instead.
    m_lifetime.end();
    m_load.cancel();
}

AgentMandate GuardrailsSettingsModel::initialDraft()
{
    AgentMandate draft;
    draft.version = 1;
    draft.afLevel = 2;
    draft.financial.maxStandardQuoteUsd = 500.0;
    draft.financial.maxDiscountPct = 0.0;
    draft.stopConditions = {QStringLiteral("policy_violation")};
    return draft;
}

bool GuardrailsSettingsModel::isOn(const PermissionGroup& group) const
{
    // One held tool is enough. With one tool of a group of two held, the switch shows on, and
    // toggle() revokes the group instead of granting the other tool.
    for (const QString& tool : group.tools)
        if (m_toolIds.contains(tool))
            return true;
    return false;
}

std::optional<QString> GuardrailsSettingsModel::toolId(const JSONValue& entry)
{
    if (auto text = entry.stringValue())
        return text;
    if (entry.objectValue()) {
        if (const std::optional<JSONValue> id = entry[QStringLiteral("id")])
            return id->stringValue();
    }
    return std::nullopt;
}

QStringList GuardrailsSettingsModel::toolIdsOf(const JSONObject& record)
{
    // Points into the record, so the list is not copied; it stays null when neither key holds a
    // list, and the result is then empty.
    const JSONValue::Array* list = nullptr;
    const auto runtime = record.constFind(QStringLiteral("runtime_tool_ids"));
    if (runtime != record.cend() && runtime->arrayValue())
        list = runtime->arrayValue();
    else if (const auto tools = record.constFind(QStringLiteral("tools")); tools != record.cend())
        list = tools->arrayValue();
    QStringList ids;
    if (!list)
        return ids;
    for (const JSONValue& entry : *list)
        if (auto id = toolId(entry))
            ids.append(*id);
    return ids;
}

JSONValue::Array GuardrailsSettingsModel::rewritten(const JSONValue::Array& tools, const PermissionGroup& group,
                                                    bool grant)
{
    // The group's own entries are dropped even when granting, so the append below cannot double
    // them. For tools [a, b] and a group of b and c, a grant gives [a, b, c] and a revoke gives
    // [a].
    JSONValue::Array out;
    for (const JSONValue& entry : tools) {
        const std::optional<QString> id = toolId(entry);
        if (!id || !group.tools.contains(*id))
            out.append(entry);
    }
    if (grant) {
        for (const QString& tool : group.tools) {
            const PermissionGroup::ToolMeta meta = PermissionGroup::meta(tool);
            out.append(JSONObject{{QStringLiteral("id"), tool},
                                  {QStringLiteral("name"), meta.name},
                                  {QStringLiteral("category"), meta.category}});
        }
    }
    return out;
}

QString GuardrailsSettingsModel::quoteTextOf(const AgentMandate& mandate)
{
    if (!mandate.financial.maxStandardQuoteUsd)
        return {};
    return DecimalNumber::text(*mandate.financial.maxStandardQuoteUsd);
}

GuardrailsSettingsModel::Quote GuardrailsSettingsModel::readQuote(const QString& text)
{
    // Narrows a window from both ends: " 500\t" ends with start 1 and end 4, which leaves "500".
    // For a text of blanks alone start meets end, and the empty result means no limit.
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    const QString trimmed = text.mid(start, end - start);
    if (trimmed.isEmpty())
        return {true, std::nullopt};
    const std::optional<JSONValue> number = DecimalNumber::read(trimmed);
    const std::optional<double> value = number ? number->numberValue() : std::nullopt;
    // Negative zero passes this test, as -0.0 < 0 is false, and the return below turns it into
    // plain 0.
    if (!value || !std::isfinite(*value) || *value < 0)
        return {false, std::nullopt};
    return {true, *value == 0 ? 0.0 : *value}; // "-0" is no limit of minus nothing
}

void GuardrailsSettingsModel::reset()
{
    // Message, error and busy flags are left alone: read() empties the first two, and a busy flag
    // belongs to a write that may still be under way.
    setTools({}, {});
    setPaused(false);
    setMandate(std::nullopt);
    setDraft(initialDraft());
    setQuote(QString());
}

QCoro::Task<void> GuardrailsSettingsModel::load(const Agent& agent)
{
    // The same employee after a failed load passes this guard and is read again, without a new
    // pick or a reset.
    if (m_agentId == agent.id && (m_loadedAgentId == agent.id || m_isLoading))
        co_return;
    if (m_agentId != agent.id) {
        // Nothing of the employee picked before may show for this one, nor be written to it.
        ++m_pick;
        m_agentId = agent.id;
        m_loadedAgentId.reset();
        reset();
    }
    co_await read(agent.id);
}

QCoro::Task<void> GuardrailsSettingsModel::retry()
{
    if (!m_agentId || isLoaded() || m_isLoading)
        co_return;
    co_await read(*m_agentId);
}

// Takes the id by value: m_agentId may change to another employee while a request is awaited.
QCoro::Task<void> GuardrailsSettingsModel::read(QString agentId)
{
    const LatestWins::Ticket ticket = m_load.begin();
    m_loadFailed = false;
    setLoading(true);
    setError(std::nullopt);
    setMessage(QString());
    Outcome<JSONObject> record = co_await attempt(m_agents.rawDetail(agentId, ticket.token()));
    // An outdated read leaves without clearing the loading flag, because the newer read has set it
    // and clears it itself.
    if (!ticket.isCurrent())
        co_return;
    // Carries the failure of whichever request failed. The mandate is asked for only after the
    // record has arrived, so at most one of them is reported.
    std::exception_ptr failure = record.failure;
    if (record) {
        const auto tools = record->constFind(QStringLiteral("tools"));
        // Kept whole, with entries that have no id, because toggle() rewrites this list and sends
        // it back.
        JSONValue::Array raw;
        if (tools != record->cend() && tools->arrayValue())
            raw = *tools->arrayValue();
        setTools(std::move(raw), toolIdsOf(*record));
        const auto status = record->constFind(QStringLiteral("status"));
        const std::optional<QString> text = status != record->cend() ? status->stringValue() : std::nullopt;
        // A status that is missing or not a text counts as active; a text other than "active"
        // shows the employee as frozen.
        setPaused(text.value_or(QStringLiteral("active")) != QLatin1String("active"));

        Outcome<std::optional<AgentMandate>> mandate = co_await attempt(m_gov.mandate(agentId, ticket.token()));
        // Checked again after the second await, since another employee may have been picked in the
        // meantime. The tools and status set above then belong to a pick that has already been
        // reset.
        if (!ticket.isCurrent())
            co_return;
        failure = mandate.failure;
        if (mandate) {
            setMandate(*mandate);
            AgentMandate draft = *mandate ? **mandate : initialDraft();
            // Without a saved mandate the starting level depends on the tools, so setTools() must
            // have run before. An id such as "team-send-email" contains "send-email" and gives
            // level 3; with no such id it is 2.
            if (!*mandate) {
                const bool reachesOut = std::any_of(m_toolIds.cbegin(), m_toolIds.cend(), [](const QString& id) {
                    return id.contains(QLatin1String("send-email")) || id.contains(QLatin1String("call-phone"));
                });
                draft.afLevel = reachesOut ? 3 : 2;
            }
            // Must come before the next line, which moves the draft away.
            setQuote(quoteTextOf(draft));
            setDraft(std::move(draft));
            // Set only when both requests succeeded. If the mandate fails, the tools and status
            // stay visible but isLoaded() is false, so the writes do nothing until a read
            // completes.
            m_loadedAgentId = agentId;
        }
    }
    // A cancelled read shows no error and does not count as failed, yet the loading flag below is
    // still cleared.
    if (failure && !isCancellation(failure)) {
        m_loadFailed = true;
        setError(ErrorText::message(failure));
    }
    setLoading(false);
    // The writing controls follow whether the employee is loaded.
    Q_EMIT busyChanged();
}

// The group is taken by value so that its label and tools outlive the await, whatever becomes of
// the caller's object.
QCoro::Task<void> GuardrailsSettingsModel::toggle(PermissionGroup group)
{
    if (!isLoaded() || m_busyPermission)
        co_return;
    // Read once, before the await: the list sent, the notice and the failure text must all speak
    // of the same direction.
    const bool wasOn = isOn(group);
    const QString agentId = *m_agentId;
    const quint64 pick = m_pick;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyPermission = group.id;
    Q_EMIT busyChanged();
    setMessage(QString());
    setError(std::nullopt);
    JSONValue::Array tools = rewritten(m_rawTools, group, !wasOn);
    // A write runs to its end: it is not cancelled with the model.
    JSONObject body;
    // Copied and not moved, because the same list becomes m_rawTools once the service accepts it.
    body.insert(QStringLiteral("tools"), tools);
    const Outcome<void> sent = co_await attempt(m_agents.patch(agentId, std::move(body)));
    // Must precede any use of a member, stillFor() included, since the model may have ended during
    // the await.
    if (!FeatureLogging::stillThere(watch, sent, orvaneSettings(), u"saving an employee's limits"))
        co_return;
    if (stillFor(watch, pick)) {
        if (sent) {
            // The reply carries no data, so the ids are taken from the list just sent.
            QStringList ids;
            for (const JSONValue& entry : tools)
                if (auto id = toolId(entry))
                    ids.append(*id);
            setTools(std::move(tools), std::move(ids));
            setMessage(permissionNotice(group.label, wasOn));
        } else {
            setError(permissionFailure(group.label, wasOn, ErrorText::message(sent.failure)));
        }
    }
    // Cleared even when another employee has been picked, as the flag is shared by all picks; left
    // set, it would block every later grant.
    m_busyPermission.reset();
    Q_EMIT busyChanged();
}

QCoro::Task<void> GuardrailsSettingsModel::toggleKillSwitch()
{
    // Has its own busy flag, so a freeze can run beside a grant or a mandate save.
    if (!isLoaded() || m_busyKill)
        co_return;
    const bool wasPaused = m_paused;
    const QString agentId = *m_agentId;
    const quint64 pick = m_pick;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_busyKill = true;
    Q_EMIT busyChanged();
    setMessage(QString());
    setError(std::nullopt);
    const Outcome<void> sent = co_await attempt(m_agents.patch(agentId, statusBody(wasPaused)));
    if (!FeatureLogging::stillThere(watch, sent, orvaneSettings(), u"pausing or resuming an employee"))
        co_return;
    if (stillFor(watch, pick)) {
        if (sent) {
            // Flipped only after the service accepted it; a failure leaves the switch as it was.
            setPaused(!wasPaused);
            setMessage(killNotice(wasPaused));
        } else {
            setError(killFailure(wasPaused, ErrorText::message(sent.failure)));
        }
    }
    m_busyKill = false;
    Q_EMIT busyChanged();
}

QCoro::Task<void> GuardrailsSettingsModel::saveMandate(bool clear)
{
    if (!isLoaded() || m_savingMandate)
        co_return;
    setMessage(QString());
    std::optional<AgentMandate> sending;
    // The typed quote is not read when clearing, so an invalid one cannot stop the mandate from
    // being removed. The value sent then stays empty.
    if (!clear) {
        const Quote quote = readQuote(m_quoteText);
        if (!quote.valid) {
            // A quote that is not a number of dollars would lift the payment-link limit.
            setError(quoteRefusal);
            // Leaves before the busy flag is set, so nothing is sent and nothing has to be undone.
            co_return;
        }
        AgentMandate draft = m_draft;
        // The typed text lives apart from the draft and is merged into it here, so draft() may
        // hold an older limit until a save.
        draft.financial.maxStandardQuoteUsd = quote.limit;
        setDraft(draft);
        sending = draft;
    }
    const QString agentId = *m_agentId;
    const quint64 pick = m_pick;
    const Lifetime::Watch watch = m_lifetime.watch();
    m_savingMandate = true;
    Q_EMIT busyChanged();
    setError(std::nullopt);
    const Outcome<std::optional<AgentMandate>> saved = co_await attempt(m_gov.saveMandate(agentId, sending));
    if (!FeatureLogging::stillThere(watch, saved, orvaneSettings(), u"saving an employee's mandate"))
        co_return;
    if (stillFor(watch, pick)) {
        if (saved && clear) {
            // The working copy and the typed quote are kept, so the page can save them again.
            setMandate(std::nullopt);
            setMessage(QStringLiteral("Mandate cleared — no limits enforced."));
        } else if (saved) {
            setMandate(*saved ? **saved : m_draft);
            setMessage(QStringLiteral("Mandate saved."));
        } else {
            setError(ErrorText::message(saved.failure));
        }
    }
    m_savingMandate = false;
    Q_EMIT busyChanged();
}

void GuardrailsSettingsModel::setAfLevel(qint64 level)
{
    // Edits a copy, so that setDraft() can compare it with the held draft and signal only a real
    // change.
    AgentMandate draft = m_draft;
    draft.afLevel = level;
    setDraft(std::move(draft));
    setMessage(QString());
}

void GuardrailsSettingsModel::toggleChannel(const QString& channel)
{
    AgentMandate draft = m_draft;
    draft.toggle(channel);
    setDraft(std::move(draft));
    setMessage(QString());
}

void GuardrailsSettingsModel::setQuoteText(const QString& text)
{
    // Kept as typed and not checked until saveMandate(), so half-written numbers are allowed.
    setQuote(text);
}

void GuardrailsSettingsModel::setMandate(std::optional<AgentMandate> mandate)
{
    if (changes(m_mandate, std::move(mandate)))
        Q_EMIT mandateChanged();
}

void GuardrailsSettingsModel::setDraft(AgentMandate draft)
{
    if (changes(m_draft, std::move(draft)))
        Q_EMIT draftChanged();
}

void GuardrailsSettingsModel::setQuote(QString text)
{
    if (changes(m_quoteText, std::move(text)))
        Q_EMIT quoteTextChanged();
}

void GuardrailsSettingsModel::setTools(JSONValue::Array raw, QStringList ids)
{
    // Both lists are compared and replaced together, so a listener never sees new ids beside an
    // old raw list.
    if (m_rawTools == raw && m_toolIds == ids)
        return;
    m_rawTools = std::move(raw);
    m_toolIds = std::move(ids);
    Q_EMIT toolsChanged();
}

void GuardrailsSettingsModel::setPaused(bool paused)
{
    if (changes(m_paused, paused))
        Q_EMIT pausedChanged();
}

void GuardrailsSettingsModel::setLoading(bool loading)
{
    if (changes(m_isLoading, loading))
        Q_EMIT loadingChanged();
}

void GuardrailsSettingsModel::setMessage(QString message)
{
    if (changes(m_message, std::move(message)))
        Q_EMIT feedbackChanged();
}

void GuardrailsSettingsModel::setError(std::optional<QString> error)
{
    // Shares its signal with setMessage(), so one operation that changes both texts emits it
    // twice.
    if (changes(m_error, std::move(error)))
        Q_EMIT feedbackChanged();
}
