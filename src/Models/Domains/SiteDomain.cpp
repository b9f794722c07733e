/*
 * Reads a site domain with its DNS records and the last probe, writes it back, and condenses its
 * state into one line for the owner. Validation outranks the probe in that line, and the
 * certificate only matters once the domain is validated. The probe is optional and feeds both the
 * status line and the check for a missing record, so each has to cope without one.
 */
#include "Models/Domains/SiteDomain.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"
#include "Models/Json/WholeList.h"

QString SiteDomain::statusLine() const
{
    if (isValidated) {
        if (certStatus == QLatin1String("ready") || certStatus == QLatin1String("issued"))
            return QStringLiteral("Verified \u00B7 certificate ready");
        if (certStatus == QLatin1String("pending"))
            return QStringLiteral("Verified \u00B7 certificate on its way");
        // Reached with any certificate status other than the three tested above.
        return QStringLiteral("Verified");
    }
    if (dnsProbe) {
        // The case with both flags has to come first, because each later test looks at one flag
        // alone. Ownership true and routing false gives the line about the route; the reverse
        // gives the one about the ownership record.
        if (dnsProbe->ownership && dnsProbe->routing)
            return QStringLiteral("Both records visible \u00B7 waiting for the host");
        if (dnsProbe->ownership)
            return QStringLiteral("Ownership confirmed \u00B7 route not visible yet");
        if (dnsProbe->routing)
            return QStringLiteral("Ownership record not visible yet");
        return QStringLiteral("We see neither record yet");
    }
    return QStringLiteral("Waiting for DNS");
}

bool SiteDomain::isMissing(const SiteDnsRecord& record) const
{
    // Without a probe the answer is false, which means that no look-up reported the record
    // missing, not that it was seen.
    return dnsProbe && dnsProbe->misses(record);
}

SiteDomain SiteDomain::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a site domain");
    const std::optional<QString> id = Json::optString(o, u"id");
    if (!id)
        throw DecodeError(QStringLiteral("Expected a string for key \"id\" of a site domain."));
    SiteDomain d;
    d.id = *id;
    d.domain = Json::stringOr(o, u"domain");
    // The struct's own initial value is passed as the fallback, so the default is stated in one
    // place; certStatus below works the same way.
    d.kind = Json::stringOr(o, u"kind", d.kind);
    d.isValidated = Json::boolOr(o, u"is_validated");
    d.certStatus = Json::stringOr(o, u"cert_status", d.certStatus);
    d.certError = Json::optString(o, u"cert_error");
    d.verifiedAt = Json::optString(o, u"verified_at");
    d.createdAt = Json::optString(o, u"created_at");
    // The two record lists are read separately, so an unreadable entry in one empties that one and
    // leaves the other intact.
    d.dns = Json::wholeListOrEmpty(o, u"dns", &SiteDnsRecord::fromJson).items;
    d.dnsFallback = Json::wholeListOrEmpty(o, u"dns_fallback", &SiteDnsRecord::fromJson).items;
    d.dnsKind = Json::optString(o, u"dns_kind");
    d.dnsReason = Json::stringOr(o, u"dns_reason");
    d.dnsUnsafeForMail = Json::boolOr(o, u"dns_unsafe_for_mail");
    // SiteDnsProbe::fromJson throws for anything but an object, which would fail the whole domain.
    // Testing first lets a null or mistyped probe count as no probe.
    if (const QJsonValue probe = o.value(u"dns_probe"); probe.isObject())
        d.dnsProbe = SiteDnsProbe::fromJson(probe);
    return d;
}

QJsonObject SiteDomain::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("domain"), domain},
                  {QStringLiteral("kind"), kind},
                  {QStringLiteral("is_validated"), isValidated},
                  {QStringLiteral("cert_status"), certStatus},
                  {QStringLiteral("dns"), JsonWrite::value(dns)},
                  {QStringLiteral("dns_fallback"), JsonWrite::value(dnsFallback)},
                  {QStringLiteral("dns_reason"), dnsReason},
                  {QStringLiteral("dns_unsafe_for_mail"), dnsUnsafeForMail}};
    JsonWrite::optional(o, QStringLiteral("cert_error"), certError);
    JsonWrite::optional(o, QStringLiteral("verified_at"), verifiedAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    JsonWrite::optional(o, QStringLiteral("dns_kind"), dnsKind);
    JsonWrite::optional(o, QStringLiteral("dns_probe"), dnsProbe);
    return o;
}
