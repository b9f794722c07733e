/*
 * Defines the telephony providers with their connection forms and answers lookups on them. The
 * provider list is built on first use and shared by every function here. The set of phone channel
 * types is derived from that list, so a provider added to it is recognised as a phone line without
 * a second edit.
 */
#include "Models/Channels/ChannelCatalog.h"

#include <algorithm>

namespace {

// These two texts are shared by several forms and read while the list is built. They are globals
// of this file, so the list should not be requested from another file's static initialiser, which
// may run before they are set.
const QString bullets = QStringLiteral("\u2022\u2022\u2022");
const QString usNumber = QStringLiteral("+14155551212");

// The two flags are positional, masked first and optional second. An optional field in clear text
// therefore needs both, as in "false, true", and a field with neither is required and shown as
// typed.
ChannelField field(const char* key, const char* label, const QString& placeholder, bool secure = false,
                   bool optional = false)
{
    return {QString::fromUtf8(key), QString::fromUtf8(label), placeholder, secure, optional};
}

QList<ChannelProvider> makeCarriers()
{
    // Order matters twice: the first provider is the fallback for an unknown id, and the fields of
    // each form appear as listed. The id also forms the channel type, so "twilio" gives
    // "twilio_voice" and renaming an id changes which channels count as phone lines.
    return {
        {QStringLiteral("twilio"),
         QStringLiteral("Twilio"),
         QStringLiteral("/api/v2/user/twilio-channels"),
         QStringLiteral("Account SID, auth token and a voice-capable number."),
         {field("account_sid", "Account SID", QStringLiteral("AC\u2026")),
          field("auth_token", "Auth token", bullets, true),
          field("phone_number", "Phone number", usNumber)}},
        {QStringLiteral("telnyx"),
         QStringLiteral("Telnyx"),
         QStringLiteral("/api/v2/user/telnyx-channels"),
         QStringLiteral("API key and a number already in your Telnyx account."),
         {field("api_key", "API key", QStringLiteral("KEY\u2026"), true),
          field("public_key", "Public key", QStringLiteral("optional"), true, true),
          field("phone_number", "Phone number", usNumber)}},
        {QStringLiteral("plivo"),
         QStringLiteral("Plivo"),
         QStringLiteral("/api/v2/user/plivo-channels"),
         QStringLiteral("Auth ID, auth token and a Plivo number."),
         {field("auth_id", "Auth ID", QStringLiteral("MA\u2026")),
          field("auth_token", "Auth token", bullets, true),
          field("phone_number", "Phone number", usNumber)}},
        // Vonage's API key is an account identifier, entered in the clear; its secrets are masked.
        {QStringLiteral("vonage"),
         QStringLiteral("Vonage"),
         QStringLiteral("/api/v2/user/vonage-channels"),
         QStringLiteral("API key, secret and a Vonage number."),
         {field("api_key", "API key", bullets),
          field("api_secret", "API secret", bullets, true),
          field("signature_secret", "Signature secret", QStringLiteral("optional"), true, true),
          field("phone_number", "Phone number", QStringLiteral("+447700900000"))}},
        {QStringLiteral("voximplant"),
         QStringLiteral("Voximplant"),
         QStringLiteral("/api/v2/user/voximplant-channels"),
         QStringLiteral("Account ID, API key and a number."),
         {field("account_id", "Account ID", QStringLiteral("1234567")),
          field("api_key", "API key", bullets, true),
          field("phone_number", "Phone number", QStringLiteral("+74955551212"))}},
        // The one provider that supplies the number itself: no number field.
        {QStringLiteral("agentphone"),
         QStringLiteral("AgentPhone"),
         QStringLiteral("/api/v2/user/agentphone-channels"),
         QStringLiteral("Managed \u2014 provisions a number for you. Paste your AgentPhone API key."),
         {field("api_key", "API key", QStringLiteral("ap_\u2026"), true),
          field("country", "Country", QStringLiteral("US (optional)"), false, true),
          field("area_code", "Area code", QStringLiteral("415 (optional)"), false, true)}},
    };
}

} // namespace

namespace ChannelCatalog {

const QList<ChannelProvider>& carriers()
{
    static const QList<ChannelProvider> all = makeCarriers();
    return all;
}

// The returned reference points into the static list and stays valid for the rest of the run. An
// unknown or empty id gives no sign of failure, so a caller that must tell the difference asks
// hasCarrier first.
const ChannelProvider& carrier(const QString& id)
{
    const QList<ChannelProvider>& all = carriers();
    for (const ChannelProvider& provider : all)
        if (provider.id == id)
            return provider;
    // Relies on the list never being empty.
    return all.first();
}

bool hasCarrier(const QString& id)
{
    const QList<ChannelProvider>& all = carriers();
    return std::any_of(all.cbegin(), all.cend(), [&id](const ChannelProvider& p) { return p.id == id; });
}

const QSet<QString>& phoneChannelTypes()
{
    // The lambda runs once, on the first call, and builds the provider list if nothing has yet.
    // With six distinct ids the set holds seven types, the plain "voice" included. Lookups are
    // case-sensitive.
    static const QSet<QString> types = [] {
        QSet<QString> out{QStringLiteral("voice")};
        for (const ChannelProvider& provider : carriers())
            out.insert(provider.channelType());
        return out;
    }();
    return types;
}

} // namespace ChannelCatalog
