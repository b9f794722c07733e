/*
 * Converts the full state of an employee's cloud computer between JSON and the record. Plain
 * members are read here, while engines, employee sessions and hand-over sites go element by
 * element through their own fromJson. Any error thrown on the way leaves the function at once, so
 * the state is complete or there is none.
 */
#include "Models/Browser/ComputerState.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

namespace {
// How error messages name this record; nested records bring their own wording.
constexpr QStringView record = u"a cloud computer";
}

ComputerState ComputerState::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ComputerState s;
    s.status = StrictJson::string(o, u"status", record);
    s.provider = StrictJson::string(o, u"provider", record);
    // Optional flags have three states: true, false and not reported. Test for a value before
    // reading one as false.
    s.hasProfile = StrictJson::optBool(o, u"has_profile", record);
    s.sessionActive = StrictJson::optBool(o, u"session_active", record);
    s.byok = StrictJson::optBool(o, u"byok", record);
    // Required, unlike the two lists further down: without it the whole state fails.
    s.providers = StrictJson::list(o.value(u"providers"), u"providers", &ComputerProvider::fromJson, record);
    // These describe the computer's own session. The entries of "agent_sessions" use some of the
    // same keys, but inside their own objects, so the two do not mix.
    s.liveViewUrl = StrictJson::optString(o, u"live_view_url", record);
    s.sessionExpiresAt = StrictJson::optString(o, u"session_expires_at", record);
    s.sessionId = StrictJson::optString(o, u"session_id", record);
    s.targetId = StrictJson::optString(o, u"target_id", record);
    s.busyBy = StrictJson::optString(o, u"busy_by", record);
    s.lastLoginAt = StrictJson::optString(o, u"last_login_at", record);
    s.useProxy = StrictJson::optBool(o, u"use_proxy", record);
    s.proxyCountry = StrictJson::optString(o, u"proxy_country", record);
    s.residentialProxySlug = StrictJson::optString(o, u"residential_proxy_slug", record);
    // An absent list stays an empty optional, which differs from a list that is present with no
    // entries.
    s.agentSessions = StrictJson::optList(o, u"agent_sessions", &AgentBrowserSession::fromJson, record);
    s.handoffSites = StrictJson::optList(o, u"handoff_sites", &BrowserHandoffSite::fromJson, record);
    return s;
}

QJsonObject ComputerState::toJson() const
{
    // The members fromJson insists on are written in every case, "providers" even with no engines,
    // so that the result can be read again.
    QJsonObject o{{QStringLiteral("status"), status},
                  {QStringLiteral("provider"), provider},
                  {QStringLiteral("providers"), JsonWrite::value(providers)}};
    JsonWrite::optional(o, QStringLiteral("has_profile"), hasProfile);
    JsonWrite::optional(o, QStringLiteral("session_active"), sessionActive);
    JsonWrite::optional(o, QStringLiteral("byok"), byok);
    JsonWrite::optional(o, QStringLiteral("live_view_url"), liveViewUrl);
    JsonWrite::optional(o, QStringLiteral("session_expires_at"), sessionExpiresAt);
    JsonWrite::optional(o, QStringLiteral("session_id"), sessionId);
    JsonWrite::optional(o, QStringLiteral("target_id"), targetId);
    JsonWrite::optional(o, QStringLiteral("busy_by"), busyBy);
    JsonWrite::optional(o, QStringLiteral("last_login_at"), lastLoginAt);
    JsonWrite::optional(o, QStringLiteral("use_proxy"), useProxy);
    JsonWrite::optional(o, QStringLiteral("proxy_country"), proxyCountry);
    JsonWrite::optional(o, QStringLiteral("residential_proxy_slug"), residentialProxySlug);
    JsonWrite::optional(o, QStringLiteral("agent_sessions"), agentSessions);
    JsonWrite::optional(o, QStringLiteral("handoff_sites"), handoffSites);
    return o;
}
